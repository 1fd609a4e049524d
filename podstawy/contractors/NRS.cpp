// The contribution account: 60000002026001 and the NIP, after the check digits.
#include "podstawy/contractors/NRS.h"

#include "platform/data/dictionary/WSPOLNIK.h"
#include "platform/expr/ClassRegistry.h"
#include "podstawy/contractors/RachunekPodatnika.h"

namespace podstawy {

namespace {
const RachunekPodatnika& rodzaj() {
  static const RachunekPodatnika kRodzaj("0060000002026001", kolumny::WSPOLNIK::NRS);
  return kRodzaj;
}
}  // namespace

std::string NRS::generuj(std::string_view nip) { return rodzaj().generuj(nip); }
std::string NRS::pobierz(std::optional<std::string> zapisany, std::optional<std::string> nip) {
  return rodzaj().pobierz(std::move(zapisany), std::move(nip));
}
std::string NRS::doZapisu(std::optional<std::string> wpisany, std::optional<std::string> nip) {
  return rodzaj().doZapisu(std::move(wpisany), std::move(nip));
}

namespace {
const platform::ClassRegistrar kRejestracja{platform::ClassDef("NRS")
                                                .classMethod("generuj", &NRS::generuj)
                                                .classMethod("pobierz", &NRS::pobierz)
                                                .classMethod("doZapisu", &NRS::doZapisu)};
}  // namespace

}  // namespace podstawy
