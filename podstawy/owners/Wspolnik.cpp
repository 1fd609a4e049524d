// An owner's row read into a record, the social-insurance and tax-form data of the current row, and the
// partner found by identifier in a year's table.
#include "podstawy/owners/Wspolnik.h"

#include <filesystem>

#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/DataSession.h"
#include "platform/data/dictionary/WSPOLNIK.h"
#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"
#include "podstawy/contractors/IBAN.h"
#include "podstawy/contractors/MikroRachunek.h"
#include "podstawy/contractors/NRS.h"
#include "podstawy/contractors/Znaki.h"

namespace podstawy {

using platform::Value;
namespace W = kolumny::WSPOLNIK;

namespace {

// A column older tables may lack counts as empty.
std::string opcjonalny(const platform::Column& kolumna) {
  return platform::IsFieldVar(kolumna) ? platform::FieldC(kolumna) : std::string();
}

// Texts come padded to their columns: blanks alone are no value.
std::string typIdentyfikatora(const std::string& zusPesel, int typ, const std::string& dokument) {
  if (!platform::AllTrim(zusPesel).empty()) return "P";
  const bool jestDokument = !platform::AllTrim(dokument).empty();
  if (typ == 1 && jestDokument) return "1";
  if (typ == 2 && jestDokument) return "2";
  return "P";
}

bool bezDanychZus() {
  return platform::AllTrim(platform::FieldC(W::Z_NAZWISKO)).empty() &&
         platform::AllTrim(platform::FieldC(W::Z_IMIE)).empty();
}

std::string forma(const platform::Column& kolumna) {
  std::string zapisana = platform::FieldC(kolumna);
  if (!platform::AllTrim(zapisana).empty()) return zapisana;
  const auto& firma = platform::host().oFirma;
  if (firma && firma->kartaPodatkowa) return "KARTA";
  if (firma && firma->ryczalt) return "RYCZALT";
  if (firma && firma->pkpir && platform::FieldN(W::PIT5L) == platform::Decimal(2)) return "PIT5L";
  return "PIT5";
}

std::string peselJedenastki(std::string_view pesel) {
  std::string p = platform::AllTrim(pesel);
  return p.size() == 11 ? p : std::string();
}

}  // namespace

Wspolnik& Wspolnik::init() { return *this = Wspolnik(); }

Wspolnik& Wspolnik::wczytaj() {
  imie = platform::FieldC(W::IMIE);
  nazwisko = platform::FieldC(W::NAZWISKO);
  dataUrodzenia = platform::FieldD(W::DATAURODZE);
  kodTytuluUbezpieczen = platform::FieldC(W::KOD_T_UB);
  nip = platform::FieldC(W::NIP);
  pesel = platform::FieldC(W::PESEL);
  zusPesel = platform::FieldC(W::Z_PESEL);
  zusTypIdentyfikatora = static_cast<int>(platform::FieldN(W::Z_RDOK).toLongLong());
  zusIdentyfikator = platform::FieldC(W::Z_DOKUMENT);
  urzadSkarbowy = platform::FieldC(W::URZADSKARB);
  ulica = platform::FieldC(W::ULICA);
  nrDomu = platform::FieldC(W::NRDOMU);
  nrLokalu = platform::FieldC(W::NRLOKALU);
  kod = platform::FieldC(W::KOD);
  miejscowosc = platform::FieldC(W::MIEJSCOWOS);
  lUlgaDlaPracujacychSeniorow = platform::FieldL(W::ULGA_PEME);
  lUlgaDlaRodzin4plus = platform::FieldL(W::ULGA_R4P);
  lUlgaNaPowrot = platform::FieldL(W::ULGA_POW);
  mikroRachunek = IBAN::format(MikroRachunek::pobierz(opcjonalny(W::MIKRO_R), nip));
  numerRachunkuSkladkowego = IBAN::format(NRS::pobierz(opcjonalny(W::NRS), nip));
  podOkres = static_cast<int>(platform::FieldN(W::POD_OKRES).toLongLong());
  return *this;
}

std::string Wspolnik::ZusTypIdentyfikatora() const {
  return typIdentyfikatora(zusPesel, zusTypIdentyfikatora, zusIdentyfikator);
}

std::string Wspolnik::ZusIdentyfikator() const {
  return ZusTypIdentyfikatora() == "P" ? zusPesel : zusIdentyfikator;
}

std::string Wspolnik::Z_NAZWISKO() {
  return bezDanychZus() ? platform::FieldC(W::NAZWISKO) : platform::FieldC(W::Z_NAZWISKO);
}

std::string Wspolnik::Z_IMIE() {
  return bezDanychZus() ? platform::FieldC(W::IMIE) : platform::FieldC(W::Z_IMIE);
}

std::string Wspolnik::Z_PESEL() {
  return bezDanychZus() ? platform::FieldC(W::PESEL) : platform::FieldC(W::Z_PESEL);
}

std::string Wspolnik::Z_RDOK() {
  return typIdentyfikatora(platform::AllTrim(Z_PESEL()),
                           static_cast<int>(platform::FieldN(W::Z_RDOK).toLongLong()),
                           platform::AllTrim(platform::FieldC(W::Z_DOKUMENT)));
}

std::string Wspolnik::Z_DOKUMENT() { return Z_RDOK() == "P" ? Z_PESEL() : platform::FieldC(W::Z_DOKUMENT); }

std::string Wspolnik::D1FORMA() { return forma(W::D1FORMA); }

std::string Wspolnik::D2FORMA() { return forma(W::D2FORMA); }

platform::Array Wspolnik::IdentyfikatorWspolnika() {
  const std::string nazwa =
      platform::AllTrim(platform::AllTrim(BezPolskichZnakow(platform::FieldC(W::NAZWISKO))) + " " +
                        platform::AllTrim(BezPolskichZnakow(platform::FieldC(W::IMIE))));
  return {Value(platform::AllTrim(BezZnakow(platform::FieldC(W::NIP), "- "))),
          Value(platform::AllTrim(platform::FieldC(W::PESEL))), Value(platform::Upper(nazwa))};
}

bool Wspolnik::otworzZbiorWspolnikaPoIdentyfikatorze(const std::optional<std::string>& katalog,
                                                     std::optional<int> rok,
                                                     const platform::Array& identyfikator,
                                                     std::optional<bool> jedyny) {
  const auto& h = platform::host();
  const int r = rok.value_or(h.RokKsiegowy);
  std::string prefiks;
  if (katalog && !katalog->empty()) {
    prefiks = *katalog + "\\" + std::to_string(r) + "\\";
  } else if (r != h.RokKsiegowy) {
    prefiks = h.KatalogKorzenia + std::to_string(r) + "\\";
  }
  // Opening a table makes its year's folder: a year without one has no partners to look for.
  std::error_code blad;
  if (!prefiks.empty() && !std::filesystem::is_directory(platform::NormalizeFolder(prefiks), blad))
    return false;
  const int poprzedni = platform::Wybrany();
  if (platform::OtworzZbior(prefiks + "WSPOLNIK") < 0) {
    platform::Wybierz(poprzedni);
    return false;
  }
  auto element = [&](size_t i) {
    return i < identyfikator.size() && identyfikator[i].isText() ? identyfikator[i].asText() : std::string();
  };
  const std::string nip = element(0);
  const std::string pesel = element(1).size() == 11 ? element(1) : std::string();
  const std::string nazwa = element(2);
  try {
    // The table found stays open and selected on the row: the caller closes it.
    for (platform::GoTop(); !platform::Eof(); platform::Skip(1)) {
      const platform::Array wiersz = IdentyfikatorWspolnika();
      if (wiersz[0].asText() == nip && peselJedenastki(wiersz[1].asText()) == pesel &&
          wiersz[2].asText() == nazwa)
        return true;
    }
    if (jedyny.value_or(false) && platform::LastRec() == 1) {
      platform::GoTop();
      return true;
    }
  } catch (...) {
    platform::ZamknijZbior();
    platform::Wybierz(poprzedni);
    throw;
  }
  platform::ZamknijZbior();
  platform::Wybierz(poprzedni);
  return false;
}

Value Wspolnik::znajdzNumerWspolnikaPoIdentyfikatorze(const std::optional<std::string>& katalog,
                                                      std::optional<int> rok,
                                                      const platform::Array& identyfikator, const Value& brak,
                                                      std::optional<bool> jedyny) {
  const int poprzedni = platform::Wybrany();
  Value wynik = brak;
  if (otworzZbiorWspolnikaPoIdentyfikatorze(katalog, rok, identyfikator, jedyny)) {
    wynik = Value(platform::Decimal(platform::RecNo()));
    platform::ZamknijZbior();
  }
  platform::Wybierz(poprzedni);
  return wynik;
}

}  // namespace podstawy
