// Contractor lookups: the accessors, the own-copy rule, the held contractor and the data block.
#include "podstawy/contractors/Kontrahent.h"

#include <functional>
#include <initializer_list>
#include <memory>

#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/KLIENT.h"
#include "platform/services/Dialogs.h"
#include "platform/services/HostContext.h"
#include "platform/services/KluczeUstawienFirmy.h"
#include "platform/services/UstawieniaFirmy.h"
#include "platform/ui/OknoPostepu.h"
#include "podstawy/contractors/AdresKontrahenta.h"
#include "podstawy/contractors/KatalogKontrahentow.h"
#include "podstawy/contractors/KodKraju.h"
#include "podstawy/contractors/PrzeniesienieKontrahenta.h"
#include "podstawy/dictionary/OBROTYD.h"

namespace podstawy {

using platform::AllTrim;
using platform::FieldC;
using platform::IsFieldVar;

namespace {

// The held contractor: the query over KLIENT kept open for a run of accessor calls.
struct Trzymany {
  std::unique_ptr<platform::KontekstZbioru> zapytanie;  // the open query
  std::string cNazwaSkr;
  int wolajacy = 0;  // the area the lookup in hand was called with, selected again after it
};

Trzymany& trzymany() {
  static Trzymany stan;
  return stan;
}

// The company setting that sends a row with a blank copy of the contractor's data to the catalogue.
bool pustaKopiaZKatalogu() {
  const auto& ustawienia = platform::host().oUstawieniaFirmy;
  return ustawienia && !ustawienia->pobierz(platform::ustawienia::PNIDAKJN).isEmpty();
}

namespace K = kolumny::KLIENT;
using Kolumny = std::initializer_list<const platform::Column*>;

std::string pole(const platform::Column& kolumna) { return AllTrim(FieldC(kolumna)); }

bool jestPole(Kolumny kolumny) {
  if (!IsFieldVar(K::NAZWA_SKR)) return false;
  for (auto kolumna : kolumny) {
    if (!IsFieldVar(*kolumna)) return false;
  }
  return true;
}

bool mozePobrac(Kolumny kolumny) {
  if (!IsFieldVar(K::NAZWA_SKR)) return false;
  const bool zKatalogu = pustaKopiaZKatalogu();
  bool wszystkiePuste = true;
  for (auto kolumna : kolumny) {
    if (!IsFieldVar(*kolumna)) return false;
    if (!zKatalogu || !platform::FieldGet(*kolumna).isEmpty()) wszystkiePuste = false;
  }
  return !wszystkiePuste;
}

bool otworzKatalog(const std::string& skrot) {
  auto& stan = trzymany();
  if (skrot != stan.cNazwaSkr) Kontrahent::zakoncz();
  if (skrot.empty()) return false;
  stan.wolajacy = platform::Wybrany();
  if (!stan.zapytanie) {
    auto zapytanie = std::make_unique<platform::KontekstZbioru>();
    if (!zapytanie->zapytanie("FROM KLIENT WHERE NAZWA_SKR={1}", {skrot})) return false;
    stan.zapytanie = std::move(zapytanie);
    return true;
  }
  stan.zapytanie->wybierz();
  return true;
}

// Done with the catalogue's row: the query closes unless the contractor is held.
void odlozKatalog() {
  auto& stan = trzymany();
  if (stan.cNazwaSkr.empty()) {
    stan.zapytanie.reset();
  } else {
    platform::Wybierz(stan.wolajacy);
  }
}

std::string domyslnySkrot(const Kontrahent::Skrot& skrot) {
  if (skrot) return *skrot;
  if (!trzymany().cNazwaSkr.empty()) return trzymany().cNazwaSkr;
  return IsFieldVar(K::NAZWA_SKR) ? FieldC(K::NAZWA_SKR) : std::string();
}

// One accessor: the placeholder test, the own copy, the catalogue.
struct Pytanie {
  Kolumny kolumny;            // none: always the catalogue
  bool brakDajePusty = true;  // the placeholder for no contractor gives ""
  Kolumny takzeKolumny = {};  // further columns the own copy must have
};

platform::Value zapytaj(const Kontrahent::Skrot& argument, bool zKatalogu, const Pytanie& pytanie,
                        const std::function<platform::Value(bool zKopii)>& czytaj,
                        const platform::Value& nieZnaleziony) {
  const std::string skrot = domyslnySkrot(argument);
  if (pytanie.brakDajePusty && Kontrahent::czyBrak(skrot)) return std::string();
  if (!zKatalogu && pytanie.kolumny.size() > 0 && mozePobrac(pytanie.kolumny) &&
      jestPole(pytanie.takzeKolumny) && FieldC(K::NAZWA_SKR) == skrot) {
    return czytaj(true);
  }
  if (!otworzKatalog(skrot)) return nieZnaleziony;
  platform::Value wartosc;
  try {
    wartosc = czytaj(false);
  } catch (...) {
    odlozKatalog();
    throw;
  }
  odlozKatalog();
  return wartosc;
}

std::string tekst(const Kontrahent::Skrot& skrot, bool zKatalogu, const Pytanie& pytanie,
                  const std::function<std::string(bool zKopii)>& czytaj) {
  return zapytaj(
             skrot, zKatalogu, pytanie, [&](bool zKopii) { return platform::Value(czytaj(zKopii)); },
             std::string())
      .toText();
}

// The readers of one value of the current row.
std::string pobierzNazwePelna(bool zHaszami) {
  const std::string nazwa = pole(K::NAZWA_PEL);
  return zHaszami ? nazwa : Kontrahent::usunHashe(nazwa);
}
std::string pobierzNazwe(bool zHaszami) {
  const std::string nazwa = pobierzNazwePelna(zHaszami);
  return nazwa.empty() ? pole(K::NAZWA_SKR) : nazwa;
}
std::string pobierzKodIMiejscowosc() { return AllTrim(pole(K::KOD) + " " + pole(K::MIASTO)); }
std::string pobierzNip() { return AllTrim(pole(K::NIP_KOD) + " " + pole(K::NIP)); }
// A column the own copy gives as stored and the catalogue trimmed.
std::string pobierzSurowe(const platform::Column& kolumna, bool zKopii) {
  return zKopii ? FieldC(kolumna) : pole(kolumna);
}

bool zastrzezony(const std::string& zmienna, std::string_view skrot) {
  return !AllTrim(zmienna).empty() && AllTrim(zmienna) == AllTrim(skrot);
}

}  // namespace

std::string Kontrahent::nazwa(const Skrot& skrot, bool zKatalogu, bool zHaszami) {
  return tekst(skrot, zKatalogu, {{&K::NAZWA_PEL}}, [&](bool) { return pobierzNazwe(zHaszami); });
}

std::string Kontrahent::nazwaPelna(const Skrot& skrot, bool zKatalogu, bool zHaszami) {
  return tekst(skrot, zKatalogu, {{&K::NAZWA_PEL}}, [&](bool) { return pobierzNazwePelna(zHaszami); });
}

std::optional<std::string> Kontrahent::nazwaIAdres(const Skrot& skrot, bool zKatalogu, bool zHaszami) {
  const platform::Value wynik = zapytaj(
      skrot, zKatalogu, {{&K::NAZWA_PEL, &K::ADRES, &K::KOD, &K::MIASTO}},
      [&](bool) {
        return platform::Value(
            AllTrim(pobierzNazwe(zHaszami) + " " + pole(K::ADRES) + " " + pobierzKodIMiejscowosc()));
      },
      skrot ? platform::Value(*skrot) : platform::Value());
  if (wynik.isNil()) return std::nullopt;
  return wynik.toText();
}

std::string Kontrahent::NIPnazwaIAdres(const Skrot& skrot, bool zKatalogu, bool zHaszami) {
  return AllTrim(nip(skrot, zKatalogu) + " " + nazwaIAdres(skrot, zKatalogu, zHaszami).value_or(""));
}

std::string Kontrahent::nazwaMozliwieKrotka(const Skrot& skrot, bool zKatalogu, bool zHaszami) {
  const std::string krotka = domyslnySkrot(skrot);
  return czyIncydentalny(krotka) ? nazwa(krotka, zKatalogu, zHaszami) : krotka;
}

std::string Kontrahent::adres(const Skrot& skrot, bool zKatalogu) {
  return tekst(skrot, zKatalogu, {{&K::ADRES, &K::KOD, &K::MIASTO, &K::KRAJ}}, [](bool) {
    const std::string kodKraju = pole(K::KRAJ);
    return AllTrim(pole(K::ADRES) + " " + pobierzKodIMiejscowosc() + " " +
                   (KodKraju::toPolska(kodKraju) ? std::string() : kodKraju));
  });
}

std::string Kontrahent::ulica(const Skrot& skrot, bool zKatalogu) {
  return tekst(skrot, zKatalogu, {{&K::ADRES}}, [](bool) { return pole(K::ADRES); });
}

std::string Kontrahent::kodIMiejscowosc(const Skrot& skrot, bool zKatalogu) {
  return tekst(skrot, zKatalogu, {{&K::KOD, &K::MIASTO}}, [](bool) { return pobierzKodIMiejscowosc(); });
}

std::string Kontrahent::kod(const Skrot& skrot, bool zKatalogu) {
  return tekst(skrot, zKatalogu, {{&K::KOD}}, [](bool) { return pole(K::KOD); });
}

std::string Kontrahent::miejscowosc(const Skrot& skrot, bool zKatalogu) {
  return tekst(skrot, zKatalogu, {{&K::MIASTO}}, [](bool) { return pole(K::MIASTO); });
}

std::string Kontrahent::kraj(const Skrot& skrot, bool zKatalogu) {
  return tekst(skrot, zKatalogu, {{&K::KRAJ}, false}, [](bool) { return pole(K::KRAJ); });
}

std::string Kontrahent::identyfikatorWewnetrzny(const Skrot& skrot, bool zKatalogu) {
  return tekst(skrot, zKatalogu, {{&K::ID_WEW}, false},
               [](bool) { return IsFieldVar(K::ID_WEW) ? pole(K::ID_WEW) : std::string(); });
}

// A row with NIP but without NIP_KOD cannot say the country of its number: the catalogue answers.
std::string Kontrahent::nip(const Skrot& skrot, bool zKatalogu) {
  return tekst(skrot, zKatalogu, {{&K::NIP}, false, {&K::NIP_KOD}}, [](bool) { return pobierzNip(); });
}

std::string Kontrahent::nipBezKodu(const Skrot& skrot, bool zKatalogu) {
  return tekst(skrot, zKatalogu, {{&K::NIP}, false},
               [](bool zKopii) { return pobierzSurowe(K::NIP, zKopii); });
}

std::string Kontrahent::nipKod(const Skrot& skrot, bool zKatalogu) {
  return tekst(skrot, zKatalogu, {{&K::NIP}, false, {&K::NIP_KOD}},
               [](bool zKopii) { return pobierzSurowe(K::NIP_KOD, zKopii); });
}

std::string Kontrahent::pesel(const Skrot& skrot, bool zKatalogu) {
  return tekst(skrot, zKatalogu, {{&K::PESEL}, false},
               [](bool zKopii) { return pobierzSurowe(K::PESEL, zKopii); });
}

std::string Kontrahent::iln(const Skrot& skrot) {
  return tekst(skrot, true, {{}}, [](bool) { return pole(K::ILN); });
}

std::string Kontrahent::dln(const Skrot& skrot) {
  return tekst(skrot, true, {{}}, [](bool) {
    const std::string dln = pole(K::DLN);
    return dln.empty() ? pole(K::ILN) : dln;
  });
}

bool Kontrahent::powiazany(const Skrot& skrot) {
  return zapytaj(
             skrot, true, {{}, false}, [](bool) { return platform::Value(platform::FieldL(K::TP)); }, false)
      .toLogical();
}

bool Kontrahent::czyIncydentalny(std::string_view skrot) {
  return zastrzezony(platform::host().cKontrahentIncydentalny, skrot);
}
bool Kontrahent::czyAnonimowy(std::string_view skrot) {
  return zastrzezony(platform::host().cKontrahentAnonimowy, skrot);
}
bool Kontrahent::czyBrak(std::string_view skrot) {
  return zastrzezony(platform::host().cKontrahentBrak, skrot);
}

void Kontrahent::wczytaj(std::string_view skrot) { trzymany().cNazwaSkr = std::string(skrot); }

void Kontrahent::zakoncz() {
  auto& stan = trzymany();
  stan.cNazwaSkr.clear();
  // The held query's own area is closed, not the query opened last: the caller may have opened
  // others since, and keeps the one it has selected.
  const int wybrany = platform::Wybrany();
  const int wlasny = stan.zapytanie ? stan.zapytanie->obszar() : 0;
  stan.zapytanie.reset();
  if (wlasny != 0 && wybrany != wlasny) platform::Wybierz(wybrany);
}

namespace {
const platform::Column* const kKolumnyDanych[] = {&K::NAZWA_PEL, &K::ADRES, &K::KOD, &K::MIASTO,
                                                  &K::NIP_KOD,   &K::NIP,   &K::KRAJ};
}

std::vector<std::string> Kontrahent::kopiuj(ObiektDanychKontrahenta* zrodlo) {
  if (zrodlo) return zrodlo->pobierzDaneKontrahenta();
  std::vector<std::string> dane;
  for (auto kolumna : kKolumnyDanych) dane.push_back(FieldC(*kolumna));
  dane.push_back(IsFieldVar(K::ID_WEW) ? FieldC(K::ID_WEW) : std::string());
  return dane;
}

void Kontrahent::wklej(const std::vector<std::string>& dane, ObiektDanychKontrahenta* cel) {
  if (cel) {
    cel->ustawDaneKontrahenta(dane);
    return;
  }
  // A block shorter than the columns writes what it has.
  for (size_t i = 0; i < std::size(kKolumnyDanych) && i < dane.size(); ++i)
    platform::FieldPut(*kKolumnyDanych[i], dane[i]);
  if (dane.size() > 7 && IsFieldVar(K::ID_WEW)) platform::FieldPut(K::ID_WEW, dane[7]);
}

std::vector<std::string> Kontrahent::pusteDane() { return std::vector<std::string>(6); }

void Kontrahent::wstawDane(const Skrot& skrot, std::optional<bool> incydentalny) {
  const int obszar = platform::Wybrany();
  const std::string krotka = skrot ? *skrot : FieldC(K::NAZWA_SKR);
  const bool zNumerami = incydentalny.value_or(czyIncydentalny(krotka));
  const bool zIdentyfikatorem = IsFieldVar(K::ID_WEW);
  wczytaj(krotka);
  // Read everything first: the lookups move between work areas, the writes go to the caller's row.
  std::vector<std::pair<const platform::Column*, std::string>> wartosci = {
      {&K::NAZWA_PEL, nazwa({}, true, true)},
      {&K::ADRES, ulica({}, true)},
      {&K::KOD, kod({}, true)},
      {&K::MIASTO, miejscowosc({}, true)},
      {&K::KRAJ, kraj({}, true)}};
  if (zIdentyfikatorem) wartosci.emplace_back(&K::ID_WEW, identyfikatorWewnetrzny({}, true));
  if (zNumerami) {
    wartosci.emplace_back(&K::NIP_KOD, nipKod({}, true));
    wartosci.emplace_back(&K::NIP, nipBezKodu({}, true));
  }
  zakoncz();
  platform::Wybierz(obszar);
  for (const auto& [kolumna, wartosc] : wartosci) platform::FieldPut(*kolumna, wartosc);
}

std::string Kontrahent::usunHashe(std::string_view tekst) {
  if (AllTrim(tekst).empty()) return std::string(tekst);
  std::string wynik = platform::Replace(tekst, "&#", "&amp;&hash;");
  wynik = AllTrim(platform::Replace(wynik, "#", " "));
  wynik = platform::Replace(wynik, "&amp;&hash;", "&#");
  return platform::Replace(wynik, "&hash;", "#");
}

}  // namespace podstawy

// --- Whole contractor rows, address lines, moving records: the work is done by their own classes. ---

namespace podstawy {

Kontrahent::Adres Kontrahent::odczytaj() { return KatalogKontrahentow::odczytaj(); }

std::string Kontrahent::znajdz(std::string_view nip, std::string_view nazwaPelna, std::string_view email,
                               std::string_view iln) {
  return KatalogKontrahentow::znajdz(nip, nazwaPelna, email, iln);
}

bool Kontrahent::czySprawdzacCzyCzynnyPodatnikVAT(const Skrot& skrot) {
  return KatalogKontrahentow::czySprawdzacCzyCzynnyPodatnikVAT(skrot ? *skrot : FieldC(K::NAZWA_SKR));
}

std::string Kontrahent::grupaVAT(const Skrot& skrot, bool wyczysc) {
  return KatalogKontrahentow::grupaVAT(skrot ? *skrot : FieldC(K::NAZWA_SKR), wyczysc);
}

bool Kontrahent::wstawPodmiotyDoDokumentuMagazynowego(const Skrot& skrot,
                                                      const std::optional<platform::Value>& rok,
                                                      const std::optional<platform::Value>& symbol,
                                                      const std::optional<platform::Value>& miesiac,
                                                      const std::optional<platform::Value>& numer) {
  auto zWiersza = [](const std::optional<platform::Value>& wartosc, const platform::Column& kolumna) {
    return wartosc ? *wartosc : platform::FieldGet(kolumna);
  };
  try {
    const KatalogKontrahentow::Dokument dokument{
        zWiersza(rok, kolumny::OBROTYD::ROK), zWiersza(symbol, kolumny::OBROTYD::SYMBOL),
        zWiersza(miesiac, kolumny::OBROTYD::MIESIAC), zWiersza(numer, kolumny::OBROTYD::NUMER)};
    KatalogKontrahentow::wstawPodmioty(skrot ? *skrot : FieldC(K::NAZWA_SKR), dokument);
    return true;
  } catch (const platform::DataError& blad) {
    platform::Niepowodzenie(std::string("Nie można dopisać podmiotów kontrahenta do dokumentu.\n") +
                            blad.what());
    return false;
  }
}

std::string Kontrahent::zbudujAdres(std::string_view ulica, std::string_view dom, std::string_view lokal,
                                    std::string_view kod, std::string_view miejscowosc,
                                    std::string_view kraj) {
  return AdresKontrahenta::zbuduj(ulica, dom, lokal, kod, miejscowosc, kraj);
}

std::array<std::string, 3> Kontrahent::parsujAdres(std::string_view ulica) {
  return AdresKontrahenta::parsuj(ulica);
}

std::string Kontrahent::uproscNazweSkrocona(std::string_view nazwa) {
  return AdresKontrahenta::uproscNazweSkrocona(nazwa);
}

std::vector<std::string> Kontrahent::tabele() { return PrzeniesienieKontrahenta::tabele(); }
std::vector<std::string> Kontrahent::tabeleTylkoNazwaSkr() {
  return PrzeniesienieKontrahenta::tabeleTylkoNazwaSkr();
}
std::vector<std::string> Kontrahent::tabeleNieTylkoNazwaSkr() {
  return PrzeniesienieKontrahenta::tabeleNieTylkoNazwaSkr();
}

bool Kontrahent::zmienNaZastrzezonego(std::string_view stary, std::string_view nowy, bool wyczysc,
                                      bool postep) {
  std::unique_ptr<platform::OknoPostepu> okno;
  if (postep) {
    okno = std::make_unique<platform::OknoPostepu>(
        PrzeniesienieKontrahenta::tabele().size(),
        "Trwa zmiana nazwy skróconej kontrahenta w zależnych tabelach.");
  }
  // Closing the progress window is the user's cancel.
  auto krok = [&] {
    if (!okno) return true;
    okno->zrob();
    return okno->isOpen();
  };
  bool przeniesiono = false;
  try {
    przeniesiono = PrzeniesienieKontrahenta::przenies(stary, nowy, wyczysc, krok) ==
                   PrzeniesienieKontrahenta::Wynik::Przeniesiono;
  } catch (const platform::DataError& blad) {
    platform::Niepowodzenie(
        std::string("Nie zmieniono nazwy skróconej kontrahenta: żaden zapis nie został przeniesiony.\n") +
        blad.what());
  }
  if (okno) okno->destroy();
  return przeniesiono;
}

}  // namespace podstawy
