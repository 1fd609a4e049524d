// The business-trip print object and the trip form printout.
#include "ksiegi/trips/PodrozSluzbowa.h"

#include <utility>

#include "ksiegi/trips/EdycjaPodrozySluzbowej.h"
#include "ksiegi/trips/PrzegladarkaPodrozySluzbowej.h"
#include "ksiegi/trips/dictionary/PODROZ.h"
#include "ksiegi/trips/dictionary/PODROZT.h"
#include "platform/core/RoznicaCzasu.h"
#include "platform/core/Text.h"
#include "platform/core/Words.h"
#include "platform/data/DataLayer.h"
#include "platform/print/Wydruki.h"
#include "platform/services/Dialogs.h"
#include "platform/services/HostContext.h"
#include "platform/ui/POLEKURSU.h"
#include "platform/ui/POLEWSPOLNIKADOWYBORU.h"
#include "podstawy/rates/Kursy.h"
#include "podstawy/rates/Waluta.h"

namespace ksiegi {

using platform::Decimal;
using platform::Value;
namespace p = kolumny::PODROZ;

namespace {

std::string tekst(const platform::Column& c) { return platform::AllTrim(platform::FieldC(c)); }
int liczba(const platform::Column& c) { return static_cast<int>(platform::FieldN(c).toLongLong()); }

}  // namespace

void PodrozSluzbowa::wczytaj() {
  nNumer = liczba(p::NUMER);
  dDataRozliczenia = platform::FieldD(p::DATA_ROZ);
  cOsoba = platform::AllTrim(tekst(p::IMIE) + " " + tekst(p::NAZWISKO));
  cKraj = tekst(p::KRAJ);
  cWaluta = tekst(p::WALUTA);
  nKurs = platform::FieldN(p::KURS);
  dTabela = platform::FieldD(p::TABELA_D);
  cTabela = tekst(p::TABELA);
  nDietaNaDobe = platform::FieldN(p::DIETAD);
  dDataRozpoczecia = platform::FieldD(p::DATA_OD);
  cCzasRozpoczecia = tekst(p::CZAS_OD);
  dDataZakonczenia = platform::FieldD(p::DATA_DO);
  cCzasZakonczenia = tekst(p::CZAS_DO);
  nSniadania = liczba(p::SNIADANIA);
  nObiady = liczba(p::OBIADY);
  nKolacje = liczba(p::KOLACJE);
  nDieta = platform::FieldN(p::DIETA);
  nRazem = platform::FieldN(p::RAZEM);
  cUwagi = platform::AllTrim(platform::FieldC(p::UWAGI));
  cMiejscowoscDocelowa = tekst(p::MIEJSCOWOS);
  cCelPodrozy = tekst(p::CEL);
  cMiejsceWyjazdu = tekst(p::M_WYJAZDU);
  cSrodekTransportu = tekst(p::SR_TRANS);
  aPozycje.clear();
  const bool deleg = cPlik == "DELEG";
  platform::KontekstZbioru q;
  if (!q.zapytanie(
          deleg ? "FROM DELEGT WHERE ROK={1} AND NUMER={2}" : "FROM PODROZT WHERE ROK={1} AND NUMER={2}",
          {platform::host().RokKsiegowy, nNumer}))
    return;
  namespace t = kolumny::PODROZT;
  while (q.nastepny()) {
    PozycjaPodrozy poz{platform::AllTrim(platform::FieldC(t::NAZWA)),
                       platform::FieldN(t::WARTOSC_W),
                       platform::AllTrim(platform::FieldC(t::WALUTA)),
                       platform::FieldN(t::KURS),
                       {},
                       {}};
    poz.wartoscPln = podstawy::Kursy::przelicz(poz.wartosc, poz.kurs, poz.waluta);
    if (!deleg) poz.procentKup = Decimal(100) - platform::FieldN(t::BEZKUP_P);
    aPozycje.push_back(std::move(poz));
  }
}

PodrozSluzbowa PodrozSluzbowa::utworzZOkna(const std::string& plik, const EdycjaPodrozySluzbowej& okno) {
  using E = EdycjaPodrozySluzbowej;
  using P = PrzegladarkaPodrozySluzbowej;
  auto pole = [&okno](int n) { return okno.Pole[n]->PobierzDana(); };
  auto tekst = [&okno](int n) { return platform::AllTrim(okno.Pole.get<platform::Field>(n).text()); };
  PodrozSluzbowa p(plik);
  p.nNumer = static_cast<int>(pole(E::Numer).toInt());
  p.dDataRozliczenia = pole(E::DataRozliczenia).toDate();
  const auto& osoba = okno.Pole.get<platform::POLEWSPOLNIKADOWYBORU>(E::Osoba);
  p.cOsoba = platform::AllTrim(osoba.cImie() + " " + osoba.cNazwisko());
  p.cStanowisko = platform::AllTrim(osoba.cStanowisko());
  p.cKraj = platform::AllTrim(pole(E::Kraj).toText());
  const std::string waluta = platform::AllTrim(pole(E::Waluta).toText());
  const auto& kurs = okno.Pole.get<platform::POLEKURSU>(E::Kurs);
  if (podstawy::Waluta::krajowa(waluta)) {
    p.cWaluta = "PLN";
    p.nKurs = Decimal(1);
  } else {
    p.cWaluta = waluta;
    p.nKurs = kurs.PobierzDana().toNumber();
    p.dTabela = kurs.dataTabeli;
    p.cTabela = kurs.tabela;
  }
  p.nDietaNaDobe = pole(E::DietaNaDobe).toNumber();
  p.dDataRozpoczecia = pole(E::DataRozpoczecia).toDate();
  p.cCzasRozpoczecia = tekst(E::CzasRozpoczecia);
  p.dDataZakonczenia = pole(E::DataZakonczenia).toDate();
  p.cCzasZakonczenia = tekst(E::CzasZakonczenia);
  p.nSniadania = static_cast<int>(pole(E::Sniadania).toInt());
  p.nObiady = static_cast<int>(pole(E::Obiady).toInt());
  p.nKolacje = static_cast<int>(pole(E::Kolacje).toInt());
  p.nDieta = pole(E::Dieta).toNumber();
  p.nRazem = pole(E::Razem).toNumber();
  p.cUwagi = platform::AllTrim(pole(E::Uwagi).toText());
  p.cMiejscowoscDocelowa = platform::AllTrim(pole(E::Miejscowosc).toText());
  p.cCelPodrozy = platform::AllTrim(pole(E::Cel).toText());
  p.cMiejsceWyjazdu = platform::AllTrim(pole(E::MiejsceWyjazdu).toText());
  p.cSrodekTransportu = platform::AllTrim(pole(E::SrodekTransportu).toText());
  const auto& wiersze = okno.przegladarka().aArray;
  for (size_t i = 0; i + 1 < wiersze.size(); ++i) {
    const platform::Value& w = wiersze[i];
    const std::string walutaPozycji = platform::AllTrim(P::element(w, P::eWaluta).toText());
    PozycjaPodrozy poz{platform::AllTrim(P::element(w, P::eOpis).toText()),
                       P::element(w, P::eWartosc).toNumber(),
                       podstawy::Waluta::krajowa(walutaPozycji) ? std::string("PLN") : walutaPozycji,
                       P::element(w, P::eKurs).toNumber(),
                       {},
                       P::element(w, P::eProcent).toNumber()};
    if (poz.kurs.isZero()) poz.kurs = Decimal(1);
    poz.wartoscPln = podstawy::Kursy::przelicz(poz.wartosc, poz.kurs, poz.waluta);
    p.aPozycje.push_back(std::move(poz));
  }
  return p;
}

std::string PodrozSluzbowa::cPosilki() const {
  std::string wynik;
  auto dodaj = [&wynik](int ile, const char* jeden, const char* kilka, const char* wiele) {
    if (ile == 0) return;
    if (!wynik.empty()) wynik += ", ";
    wynik += platform::CountedNoun(ile, jeden, kilka, wiele);
  };
  dodaj(nSniadania, "śniadanie", "śniadania", "śniadań");
  dodaj(nObiady, "obiad", "obiady", "obiadów");
  dodaj(nKolacje, "kolacja", "kolacje", "kolacji");
  return wynik;
}

std::string PodrozSluzbowa::cCzasPodrozy() const {
  return platform::RoznicaCzasuSlownie(
      platform::RoznicaCzasu(dDataRozpoczecia, cCzasRozpoczecia, dDataZakonczenia, cCzasZakonczenia));
}

namespace {

// Each trip's values under names of its own (its index after them), so one template holds them all.
class SzablonPodrozy {
 public:
  void pole(const std::string& etykieta, const std::string& nazwa, Value wartosc) {
    const std::string klucz = nazwa + std::to_string(indeks_);
    k_.UstawWartosc(klucz, std::move(wartosc));
    xml_ += "<pole etykieta=\"" + etykieta + "\">{" + klucz + "}</pole>";
  }
  void tekst(const std::string& nazwa, Value wartosc, const std::string& wzor, const std::string& styl = {}) {
    const std::string klucz = nazwa + std::to_string(indeks_);
    k_.UstawWartosc(klucz, std::move(wartosc));
    std::string t = wzor;
    for (size_t i = t.find("{}"); i != std::string::npos; i = t.find("{}", i + klucz.size()))
      t.replace(i, 2, "{" + klucz + "}");
    xml_ += "<tekst" + (styl.empty() ? std::string() : " styl=\"" + styl + "\"") + ">" + t + "</tekst>";
  }
  void dodaj(const PodrozSluzbowa& podroz);
  std::string xml() const { return xml_ + "</wydruk>"; }
  const platform::KontekstWydruku& kontekst() const { return k_; }

 private:
  platform::KontekstWydruku k_;
  std::string xml_ = "<wydruk tytul=\"Rozliczenie podróży służbowej\" orientacja=\"pionowa\">";
  int indeks_ = 0;
};

void SzablonPodrozy::dodaj(const PodrozSluzbowa& podroz) {
  ++indeks_;
  const std::string nr = std::to_string(podroz.nNumer) + "/" + std::to_string(platform::host().RokKsiegowy);
  if (indeks_ > 1) xml_ += "<odstep wysokosc=\"24\"/><linia/>";
  tekst("Tytul", Value("Rozliczenie podróży służbowej nr " + nr), "{}", "pogrubiony");
  pole("Data rozliczenia", "Data", Value(podroz.dDataRozliczenia));
  pole("Osoba", "Osoba", Value(podroz.cOsoba));
  if (!podroz.cStanowisko.empty()) pole("Stanowisko", "Stanowisko", Value(podroz.cStanowisko));
  pole("Kraj", "Kraj", Value(podroz.cKraj.empty() ? std::string("Polska") : podroz.cKraj));
  pole("Miejsce wyjazdu", "Wyjazd", Value(podroz.cMiejsceWyjazdu));
  pole("Miejscowość docelowa", "Cel", Value(podroz.cMiejscowoscDocelowa));
  pole("Cel podróży", "CelPodrozy", Value(podroz.cCelPodrozy));
  pole("Środek transportu", "Srodek", Value(podroz.cSrodekTransportu));
  pole("Rozpoczęcie", "Od",
       Value(platform::FormatujDate(podroz.dDataRozpoczecia, "DD.MM.RRRR") + " " + podroz.cCzasRozpoczecia));
  pole("Zakończenie", "Do",
       Value(platform::FormatujDate(podroz.dDataZakonczenia, "DD.MM.RRRR") + " " + podroz.cCzasZakonczenia));
  pole("Czas podróży", "Czas", Value(podroz.cCzasPodrozy()));
  const std::string posilki = podroz.cPosilki();
  pole("Posiłki zapewnione", "Posilki", Value(posilki.empty() ? std::string("brak") : posilki));
  const bool krajowa = podstawy::Waluta::krajowa(podroz.cWaluta);
  const std::string waluta = krajowa ? "PLN" : podroz.cWaluta;
  pole("Dieta za dobę", "DietaNaDobe", Value(platform::FormatujKwote(podroz.nDietaNaDobe) + " " + waluta));
  if (!krajowa) {
    std::string kurs = podroz.nKurs.toString(4, ',');
    if (!podroz.cTabela.empty())
      kurs +=
          ", tabela " + podroz.cTabela + " z dnia " + platform::FormatujDate(podroz.dTabela, "DD.MM.RRRR");
    pole("Kurs " + waluta, "Kurs", Value(kurs));
  }
  pole("Dieta", "Dieta", Value(platform::FormatujKwote(podroz.nDieta) + " " + waluta));

  std::vector<platform::KontekstWydruku> wiersze;
  int lp = 0;
  for (const PozycjaPodrozy& poz : podroz.aPozycje) {
    if (platform::AllTrim(poz.opis).empty()) continue;
    const bool pln = podstawy::Waluta::krajowa(poz.waluta);
    platform::KontekstWydruku w;
    w.UstawWartosc("Lp", Value(++lp));
    w.UstawWartosc("Opis", Value(poz.opis));
    w.UstawWartosc("Wartosc", Value(platform::FormatujKwote(poz.wartosc)));
    w.UstawWartosc("Waluta", Value(pln ? std::string("PLN") : poz.waluta));
    w.UstawWartosc("Kurs",
                   Value(pln || poz.kurs.isZero() ? std::string("1,0000") : poz.kurs.toString(4, ',')));
    w.UstawWartosc("Pln", Value(platform::FormatujKwote(poz.wartoscPln)));
    w.UstawWartosc("Kup", Value(poz.procentKup ? poz.procentKup->toString(2, ',') + "%" : std::string()));
    wiersze.push_back(std::move(w));
  }
  if (!wiersze.empty()) {
    const std::string lista = "Pozycja" + std::to_string(indeks_);
    k_.UstawWartosc(lista, std::move(wiersze));
    xml_ += "<odstep/><tabela lista=\"" + lista +
            "\"><kolumna naglowek=\"Lp.\" szerokosc=\"4\" wyrownanie=\"prawo\">{Lp}</kolumna>"
            "<kolumna naglowek=\"Opis wydatku\" szerokosc=\"36\">{Opis}</kolumna>"
            "<kolumna naglowek=\"Wartość\" szerokosc=\"12\" wyrownanie=\"prawo\">{Wartosc}</kolumna>"
            "<kolumna naglowek=\"Waluta\" szerokosc=\"6\">{Waluta}</kolumna>"
            "<kolumna naglowek=\"Kurs\" szerokosc=\"8\" wyrownanie=\"prawo\">{Kurs}</kolumna>"
            "<kolumna naglowek=\"Wartość w PLN\" szerokosc=\"12\" wyrownanie=\"prawo\">{Pln}</kolumna>"
            "<kolumna naglowek=\"KUP\" szerokosc=\"8\" wyrownanie=\"prawo\">{Kup}</kolumna></tabela>";
  }
  xml_ += "<odstep/>";
  tekst("Razem", Value(platform::FormatujKwote(podroz.nRazem)), "Razem do rozliczenia: {} zł", "pogrubiony");
  tekst("Slownie", Value(platform::KwotaSlownie(podroz.nRazem, "PLN")), "Słownie: {}");
  if (!podroz.cUwagi.empty()) pole("Uwagi", "Uwagi", Value(podroz.cUwagi));
}

}  // namespace

bool DrukujPodrozSluzbowa(const std::vector<PodrozSluzbowa>& podroze, const std::string& plikPdf) {
  if (podroze.empty()) {
    platform::Niepowodzenie("Nie wybrano podróży służbowej do wydruku.");
    return false;
  }
  SzablonPodrozy szablon;
  for (const PodrozSluzbowa& p : podroze) szablon.dodaj(p);
  platform::WygladWydruku wyglad;
  if (!wyglad.WczytajZTekstu(szablon.xml(), "wydruk podróży służbowej")) {
    platform::Niepowodzenie(wyglad.blad());
    return false;
  }
  const std::string nazwa = podroze.size() == 1
                                ? "Podróż służbowa nr " + std::to_string(podroze.front().nNumer) + "-" +
                                      std::to_string(platform::host().RokKsiegowy)
                                : "Podróże służbowe";
  return plikPdf.empty() ? wyglad.drukuj(szablon.kontekst(), nazwa)
                         : wyglad.zapisz(szablon.kontekst(), plikPdf);
}

}  // namespace ksiegi
