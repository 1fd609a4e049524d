// Account numbers built from a NIP, shared by the micro-account and the contribution account.
#include "podstawy/contractors/RachunekPodatnika.h"

#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/WSPOLNIK.h"
#include "podstawy/contractors/IBAN.h"
#include "podstawy/contractors/Znaki.h"

namespace podstawy {

namespace {
constexpr size_t kDlugoscNrb = 26;
}

std::string RachunekPodatnika::generuj(std::string_view nip) const {
  const std::string oczyszczony = BezZnakow(nip, "- ");
  if (ZnakiUtf8(oczyszczony).size() != 10) return {};
  std::string numer = poczatek_ + oczyszczony;
  if (numer.size() < kDlugoscNrb) numer.append(kDlugoscNrb - numer.size(), '0');
  return IBAN::calculateCRC(numer);
}

std::string RachunekPodatnika::pobierz(std::optional<std::string> zapisany,
                                       std::optional<std::string> nip) const {
  std::string numer = zapisany ? *zapisany : zWiersza(*kolumna_);
  if (numer.find_first_not_of(' ') != std::string::npos) return numer;
  return generuj(nip ? *nip : zWiersza(kolumny::WSPOLNIK::NIP));
}

std::string RachunekPodatnika::doZapisu(std::optional<std::string> wpisany,
                                        std::optional<std::string> nip) const {
  const std::string numer = wpisany ? *wpisany : zWiersza(*kolumna_);
  return numer == generuj(nip ? *nip : zWiersza(kolumny::WSPOLNIK::NIP)) ? std::string() : numer;
}

std::string RachunekPodatnika::zWiersza(const platform::Column& kolumna) const {
  // A row without the column stores nothing: the number follows from the NIP.
  return platform::IsFieldVar(kolumna) ? platform::FieldC(kolumna) : std::string();
}

}  // namespace podstawy
