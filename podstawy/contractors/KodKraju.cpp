// Country codes and names from the built-in list and the country table.
#include "podstawy/contractors/KodKraju.h"

#include <set>

#include "platform/core/Text.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/ui/PoleZwijane.h"
#include "podstawy/contractors/WierszeDanych.h"
#include "podstawy/contractors/Znaki.h"

namespace podstawy {

namespace {

constexpr std::string_view kKrajeWbudowane =
#include "podstawy/contractors/data/kraje_wbudowane.inc"
    ;
constexpr std::string_view kUniaEuropejska =
#include "podstawy/contractors/data/unia_europejska.inc"
    ;
constexpr std::string_view kKrajeDodatkowe =
#include "podstawy/contractors/data/kraje_dodatkowe.inc"
    ;
constexpr std::string_view kRegionyVat =
#include "podstawy/contractors/data/regiony_vat.inc"
    ;

constexpr std::string_view kPolska = "Polska";
constexpr std::string_view kKodPolski = "PL";
// How Poland is written besides its Polish name, upper-cased.
constexpr std::string_view kNazwyPolski[] = {"PL", "POLSKA", "POLAND"};

// A name other programs write for a country, beyond the country table.
struct NazwaDodatkowa {
  std::string kod;
  KrajRekord rekord;  // only NAZWA (the books' name) and EN (the other name)
};

const std::vector<NazwaDodatkowa>& nazwyDodatkowe() {
  static const std::vector<NazwaDodatkowa> kNazwy = [] {
    std::vector<NazwaDodatkowa> nazwy;
    for (const auto& w : WierszeDanych(kKrajeDodatkowe))
      nazwy.push_back({w.at(0), {"", "", w.at(1), w.at(2)}});
    return nazwy;
  }();
  return kNazwy;
}

const std::set<std::string>& czlonkowieUnii() {
  static const std::set<std::string> kKody = [] {
    std::set<std::string> kody;
    for (const auto& w : WierszeDanych(kUniaEuropejska)) kody.insert(w.at(0));
    return kody;
  }();
  return kKody;
}

bool pusty(std::string_view tekst) { return platform::AllTrim(tekst).empty(); }

std::string trimUpper(std::string_view tekst) { return platform::Upper(platform::AllTrim(tekst)); }

// The four-way row test against a text already trimmed and upper-cased. Codes are compared as stored:
// a code held in small letters is never recognised.
bool pasuje(const KrajRekord& r, const std::string& tekst) {
  auto rowny = [&](const std::string& wartosc) { return !wartosc.empty() && wartosc == tekst; };
  return rowny(platform::AllTrim(r.ALPHA3)) || rowny(platform::AllTrim(r.KRAJ)) ||
         rowny(trimUpper(r.NAZWA)) || rowny(trimUpper(r.EN));
}

const KodKraju::Wpis* wpisKodu(std::string_view kod) {
  const std::string szukany = trimUpper(kod);
  for (const auto& wpis : KodKraju::aKod()) {
    if (wpis.kod == szukany) return &wpis;
  }
  return nullptr;
}

// The loaded country table followed by the extra names, for the address and text searches.
std::vector<KrajRekord> rekordyZDodatkowymi() {
  KodKraju::ensureKraj();
  std::vector<KrajRekord> rekordy = KodKraju::aKraj();
  for (const auto& nazwa : nazwyDodatkowe()) rekordy.push_back(nazwa.rekord);
  return rekordy;
}

}  // namespace

const std::vector<KodKraju::Wpis>& KodKraju::aKod() {
  static const std::vector<Wpis> kLista = [] {
    std::vector<Wpis> lista;
    for (const auto& w : WierszeDanych(kKrajeWbudowane))
      lista.push_back({w.at(0), w.at(1), w.at(2), w.at(3)});
    return lista;
  }();
  return kLista;
}

std::vector<KrajRekord>& KodKraju::aKraj() {
  static std::vector<KrajRekord> rekordy;
  return rekordy;
}

void KodKraju::ensureKraj() {
  if (aKraj().empty()) aKraj() = KrajRekord::inicjalizujRepozytorium();
}

std::string KodKraju::kod(std::string_view kraj) {
  if (ZnakiUtf8(kraj).size() == 2) return std::string(kraj);
  std::string szukany = trimUpper(kraj);
  std::string wynik = "  ";
  for (const auto& wpis : aKod()) {
    if (platform::Upper(wpis.nazwa) == szukany) {
      wynik = wpis.kod;
      break;
    }
  }
  for (const auto& nazwa : nazwyDodatkowe()) {
    if (platform::Upper(nazwa.rekord.NAZWA) == szukany || platform::Upper(nazwa.rekord.EN) == szukany) {
      return nazwa.kod;
    }
  }
  if (pusty(wynik)) {
    ensureKraj();
    // The last record that fits wins.
    for (const auto& rekord : aKraj()) {
      if (pasuje(rekord, szukany)) wynik = rekord.KRAJ;
    }
  }
  return wynik;
}

std::string KodKraju::kraj(std::string_view kod) {
  if (kod.empty()) return {};
  const Wpis* wpis = wpisKodu(kod);
  return wpis ? wpis->nazwa : std::string();
}

std::string KodKraju::wKraju(std::string_view kod) {
  const Wpis* wpis = wpisKodu(kod);
  return wpis ? wpis->przyimek + " " + wpis->miejscownik : std::string();
}

std::string KodKraju::kraju(std::string_view kod) {
  const Wpis* wpis = wpisKodu(kod);
  return wpis ? wpis->miejscownik : std::string();
}

std::vector<std::string> KodKraju::pobierz() {
  std::vector<std::string> kody;
  for (const auto& wpis : aKod()) kody.push_back(wpis.kod);
  return kody;
}

platform::PoleZwijane& KodKraju::dodajDoPolaZwijanego(platform::PoleZwijane& pole) {
  for (const auto& wpis : aKod()) pole.addItem(wpis.kod);
  pole.UstawDana(1);
  return pole;
}

bool KodKraju::uniaEuropejska(std::string_view kodLubNazwa) {
  if (pusty(kodLubNazwa)) return false;
  std::string tekst = BezZnakow(kodLubNazwa, "\"");
  if (ZnakiUtf8(tekst).size() != 2) tekst = kod(tekst);
  // Membership of a whole code, never a part of the list's text: "E|" or "|B" is no country.
  const std::string kodKraju = trimUpper(tekst);
  return kodKraju != kKodPolski && czlonkowieUnii().count(kodKraju) > 0;
}

bool KodKraju::toPolska(std::string_view kodLubNazwa) {
  return pusty(kodLubNazwa) || NormalizujNazweKraju(kodLubNazwa) == kPolska;
}

std::string KodKraju::NormalizujNazweKraju(std::string_view kraj) {
  if (pusty(kraj)) return {};
  std::string szukany = trimUpper(kraj);
  for (std::string_view nazwa : kNazwyPolski) {
    if (szukany == nazwa) return std::string(kPolska);
  }
  for (const auto& nazwa : nazwyDodatkowe()) {
    if (platform::Upper(nazwa.rekord.EN) == szukany) return nazwa.rekord.NAZWA;
  }
  ensureKraj();
  for (const auto& rekord : aKraj()) {
    if (pasuje(rekord, szukany)) return rekord.NAZWA;
  }
  return szukany;
}

std::string KodKraju::Alpha3Nazwa(std::string_view alpha3) {
  if (pusty(alpha3)) return {};
  if (platform::AllTrim(alpha3) == "POL") return std::string(kPolska);
  std::string kod3 = platform::Fill(platform::AllTrim(alpha3), 3);
  ensureKraj();
  for (const auto& rekord : aKraj()) {
    if (!rekord.ALPHA3.empty() && rekord.ALPHA3 == kod3) return rekord.NAZWA;
  }
  return kod3;
}

std::array<std::string, 2> KodKraju::parsujKraj(std::string_view adres) {
  const std::vector<KrajRekord> rekordy = rekordyZDodatkowymi();
  const std::string przyciety = platform::AllTrim(adres);
  const std::string duzymi = platform::Upper(przyciety);
  for (const auto& rekord : rekordy) {
    for (const std::string* pole : {&rekord.NAZWA, &rekord.EN}) {
      std::string nazwa = platform::AllTrim(*pole);
      if (nazwa.empty()) continue;  // an empty name names no country
      const std::string nazwaDuzymi = platform::Upper(nazwa);
      if (duzymi != nazwaDuzymi && !platform::EndsWith(duzymi, " " + nazwaDuzymi) &&
          !platform::EndsWith(duzymi, "," + nazwaDuzymi)) {
        continue;
      }
      const size_t n = platform::Utf8Length(nazwa);
      const size_t dlugosc = platform::Utf8Length(przyciety);
      std::string reszta = platform::AllTrim(platform::Utf8Substr(przyciety, 0, dlugosc - n));
      if (platform::EndsWith(reszta, ",")) reszta = platform::AllTrim(reszta.substr(0, reszta.size() - 1));
      return {reszta, NormalizujNazweKraju(platform::Utf8Substr(przyciety, dlugosc - n))};
    }
  }
  return {przyciety, ""};
}

std::string KodKraju::znajdzKraj(std::string_view tekst) {
  const std::vector<KrajRekord> rekordy = rekordyZDodatkowymi();
  const std::string szukany = platform::Upper(BezPolskichZnakow(platform::AllTrim(tekst)));
  for (const auto& rekord : rekordy) {
    for (const std::string* pole : {&rekord.NAZWA, &rekord.EN}) {
      std::string nazwa = platform::AllTrim(*pole);
      if (!nazwa.empty() && szukany.find(platform::Upper(BezPolskichZnakow(nazwa))) != std::string::npos) {
        return nazwa;
      }
    }
  }
  return {};
}

std::string KodKraju::prawdziwyKodKraju(std::string_view kod) {
  static const std::vector<std::vector<std::string>> kRegiony = WierszeDanych(kRegionyVat);
  for (const auto& region : kRegiony) {
    if (region.at(0) == kod) return region.at(1);
  }
  return std::string(kod);
}

namespace {
const platform::ClassRegistrar kRejestracja{
    platform::ClassDef("KodKraju")
        .classMethod("kod", &KodKraju::kod)
        .classMethod("kraj", &KodKraju::kraj)
        .classMethod("wKraju", &KodKraju::wKraju)
        .classMethod("kraju", &KodKraju::kraju)
        .classMethod("pobierz", &KodKraju::pobierz)
        .classMethod("dodajDoPolaZwijanego",
                     [](std::shared_ptr<platform::PoleZwijane> pole) {
                       if (pole) KodKraju::dodajDoPolaZwijanego(*pole);
                       return pole;
                     })
        .classMethod("uniaEuropejska", &KodKraju::uniaEuropejska)
        .classMethod("toPolska", &KodKraju::toPolska)
        .classMethod("NormalizujNazweKraju", &KodKraju::NormalizujNazweKraju)
        .classMethod("Alpha3Nazwa", &KodKraju::Alpha3Nazwa)
        .classMethod("parsujKraj", &KodKraju::parsujKraj)
        .classMethod("znajdzKraj", &KodKraju::znajdzKraj)
        .classMethod("prawdziwyKodKraju", &KodKraju::prawdziwyKodKraju)
        .classMethod("ensureKraj", &KodKraju::ensureKraj)};
}  // namespace

}  // namespace podstawy
