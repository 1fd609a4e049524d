// The trip list of the mileage logs.
#include "ksiegi/vehicles/PlanPrzejazdow.h"

#include <utility>

#include "ksiegi/vehicles/EdycjaEwidencjiPrzejazdow.h"
#include "ksiegi/vehicles/EdycjaPrzejazdu.h"
#include "ksiegi/vehicles/EdycjaPrzejazduDlaPotrzebVAT.h"
#include "ksiegi/vehicles/EdycjaPrzejazduOgolnego.h"
#include "ksiegi/vehicles/PoleEwidencjiPrzejazdow.h"
#include "ksiegi/vehicles/RozliczKosztyPojazdow.h"
#include "ksiegi/vehicles/dictionary/PRZEJAZ.h"
#include "ksiegi/vehicles/dictionary/PRZEJAZEW.h"
#include "platform/core/Text.h"
#include "platform/core/Words.h"
#include "platform/data/DataLayer.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/expr/Literal.h"
#include "platform/print/WydrukRaportu.h"
#include "platform/services/Dialogs.h"
#include "platform/services/HostContext.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/MainWindow.h"
#include "platform/ui/PROSTAPRZEGLADARKA.h"
#include "platform/ui/PrzyciskZIkona.h"
#include "platform/ui/RAMKAPRZYCISKOW.h"

namespace ksiegi {

using platform::Decimal;
using platform::Point;
using platform::Value;
namespace k = kolumny::PRZEJAZ;

namespace {
Value pole(const platform::Column& c) { return platform::Eof() ? Value() : platform::FieldGet(c); }
int rok() { return platform::host().RokKsiegowy; }
}  // namespace

bool PlanPrzejazdow::init(platform::Window* parent) {
  const auto otworzPoZapisie = [parent](const std::shared_ptr<EdycjaEwidencjiPrzejazdow>& e, bool dolacz) {
    EdycjaEwidencjiPrzejazdow* okno = e.get();
    e->bNaOk = [parent, okno, dolacz] {
      if (dolacz) AktualizujEwidencje(okno->zapisanyNumer());
      auto lista = std::make_shared<PlanPrzejazdow>();
      if (lista->init(parent)) platform::GOkno().adopt(lista);
    };
    platform::GOkno().adopt(e).show();
  };
  const std::string pojazd = PoleEwidencjiPrzejazdow::PojazdBezEwidencji();
  if (!pojazd.empty()) {
    auto e = std::make_shared<EdycjaEwidencjiPrzejazdow>("Nowa ewidencja przejazdów dla pojazdu " + pojazd);
    if (e->isDestroyed()) return false;
    e->wymus(pojazd);
    nowaEwidencja = e;
    otworzPoZapisie(e, true);
    return false;
  }
  if (!PoleEwidencjiPrzejazdow::IstniejeEwidencja()) {
    auto e = std::make_shared<EdycjaEwidencjiPrzejazdow>("Nowa ewidencja przejazdów");
    if (e->isDestroyed()) return false;
    nowaEwidencja = e;
    otworzPoZapisie(e, false);
    return false;
  }
  if (!PlanEwidencjiPrzejazdow::init(parent, {795, 500}, "Ewidencja przebiegu pojazdów", std::nullopt, 15))
    return false;
  Przegladarka =
      &drawingArea().add<platform::PROSTAPRZEGLADARKA>(this, Point{5, 92}, std::nullopt, "PRZEJAZ");
  Przegladarka->create();
  Przegladarka->Wiersze = 2;
  nMiesiac = std::max(1, platform::host().MiesiacKsiegowy);
  nRodzaj = 0;
  WorkSpace = Przegladarka->workArea();
  auto& p = *Przegladarka;
  p.addColumn(
      [this] {
        const std::optional<long long> numer = numerWiersza();
        return numer && *numer != 0 ? Value(std::to_string(*numer)) : Value("");
      },
      8, "Lp", "N");
  p.addColumn([] { return pole(k::DATA_PRZ); }, 10, "Data\rprzejazdu", "D");
  p.addColumn([] { return pole(k::TRASA); }, 43, "Opis trasy przejazdu\r(skąd - dokąd)", "C");
  p.addColumn([] { return pole(k::CEL); }, 30, "Cel\rprzejazdu", "C");
  p.addColumn([] { return pole(k::ODLEGLOSC); }, 10, "Liczba faktycznie\rprzejechanych km", "N");
  ustawKolumnyRodzaju();
  p.setLeftFrozen(1);
  p.ItemSelected = [this] { Podglad(); };
  Ramka = &drawingArea().add<platform::RAMKAPRZYCISKOW>(Point{5, 5});
  auto& r = *Ramka;
  r.dodaj("Nowy", 6, 214, [this] { Nowy(); }).skrotKlawiszowy(platform::KlawiszF(2));
  r.dodaj("Klonuj", 119, 1599, [this] { Klonuj(); }).skrotKlawiszowy(platform::KlawiszF(6));
  r.dodaj("Podgląd", 15, 215, [this] { Podglad(); }).skrotKlawiszowy(platform::KlawiszF(3));
  r.dodaj("Edytuj", 8, 307, [this] { Edycja(); }).skrotKlawiszowy(platform::KlawiszF(4));
  r.dodaj("Drukuj", 4, 216, [this] { Drukuj(); }).skrotKlawiszowy(platform::KlawiszF(5));
  r.dodaj("Rozlicz", 21, 218, [this] { Rozlicz(); });
  r.dodaj("Storno", 162, 220, [this] { Storno(); });
  r.dodaj("Usuń", 12, 376, [this] { Usun(); }).skrotKlawiszowy(platform::KlawiszF(8));
  r.rozmiesc(4);
  drawingAreaResize(drawingAreaCurrentSize());
  show();
  setInputFocus();
  return true;
}

void PlanPrzejazdow::Filtruj(std::optional<int> miesiac) {
  const int m = std::clamp(miesiac.value_or(nMiesiac), 1, 12);
  zaznaczMiesiac(m);
  nMiesiac = m;
  // One condition twice, an expression on year folders and SQL on the server; the month is its days
  // in the accounting year on both, as the editors keep the trips' dates.
  const platform::Params parametry{Value(platform::AllTrim(cNumerEwidencji)),
                                   Value(platform::PierwszyDzienMiesiaca(rok(), m)),
                                   Value(platform::OstatniDzienMiesiaca(rok(), m)), Value(rok())};
  const std::string sql =
      platform::XqlParse("[ROK]={4} AND [NR_EW]={1} AND [DATA_PRZ]>={2} AND [DATA_PRZ]<={3}", parametry);
  platform::KontekstZbioru wybrany;
  platform::Wybierz(WorkSpace);
  // In the order of the trips' dates, which the month's bounds let the index answer.
  platform::UstawPorzadek(3);
  const bool naSerwerze = platform::XdlIsSqlTable("PRZEJAZ");
  platform::UstawFiltr(
      naSerwerze
          ? sql
          : platform::XqlDbfParse(
                "AllTrim(FIELD->NR_EW)=={1}.AND.FIELD->DATA_PRZ>={2}.AND.FIELD->DATA_PRZ<={3}", parametry));
  platform::GoTop();
  ponumeruj(sql);
  setTitle("Ewidencja przebiegu pojazdów na " + platform::Lower(platform::MiesiacE(m)) + " [" +
           cNumerEwidencji + "]");
  Przegladarka->RefreshAll(naSerwerze ? sql : std::string());
  Przegladarka->skoczNaPoczatek();
}

bool PlanPrzejazdow::zakonczona(const char* czynnosc) const {
  if (!lZakonczono) return false;
  platform::Niepowodzenie(std::string("Nie można ") + czynnosc + " ponieważ ewidencja została zakończona");
  return true;
}

std::shared_ptr<EdycjaPrzejazdu> PlanPrzejazdow::edytor(const std::string& tytul, long long rekord) {
  platform::Wybierz(WorkSpace);
  auto e = EdycjaPrzejazdu::Rodzaj(nRodzaj)(tytul, WorkSpace, rekord, Przegladarka);
  if (!e || e->isDestroyed()) return nullptr;
  e->NumerEwidencji(cNumerEwidencji);
  platform::GOkno().adopt(e).show();
  return e;
}

std::shared_ptr<EdycjaPrzejazdu> PlanPrzejazdow::Nowy() {
  platform::Wybierz(WorkSpace);
  if (zakonczona("dodać zapisu")) return nullptr;
  return edytor("Nowy przejazd", 0);
}

std::shared_ptr<EdycjaPrzejazdu> PlanPrzejazdow::Edycja() {
  platform::Wybierz(WorkSpace);
  if (platform::Eof() || zakonczona("edytować zapisu")) return nullptr;
  return edytor("Edycja wprowadzonego przejazdu", platform::RecNo());
}

std::shared_ptr<EdycjaPrzejazdu> PlanPrzejazdow::Podglad() {
  platform::Wybierz(WorkSpace);
  if (platform::Eof()) return nullptr;
  return edytor("Podgląd wprowadzonego przejazdu", -platform::RecNo());
}

std::shared_ptr<EdycjaPrzejazdu> PlanPrzejazdow::Klonuj() {
  if (zakonczona("sklonować zapisu")) return nullptr;
  platform::Wybierz(WorkSpace);
  if (platform::Eof()) return nullptr;
  auto e = edytor("Klonowanie przejazdu", 0);
  if (!e) return nullptr;
  platform::KontekstZbioru wybrany;
  platform::Wybierz(WorkSpace);
  if (auto* v = dynamic_cast<EdycjaPrzejazduDlaPotrzebVAT*>(e.get())) v->WstawDane(true);
  if (auto* o = dynamic_cast<EdycjaPrzejazduOgolnego*>(e.get())) o->WstawDane(true);
  return e;
}

void PlanPrzejazdow::Usun() {
  platform::Wybierz(WorkSpace);
  if (zakonczona("usunąć zapisu") || platform::Eof()) return;
  if (!platform::Pytanie("Czy na pewno chcesz usunąć przejazd pojazdem z dnia " +
                         platform::FormatujDate(platform::FieldD(k::DATA_PRZ), "DD.MM.RRRR") + " na trasie " +
                         platform::AllTrim(platform::FieldC(k::TRASA)) + "?"))
    return;
  {
    // The trip goes with its log's readings recomputed, or not at all.
    platform::Transakcja transakcja;
    if (!platform::UsunRekord()) {
      platform::Niepowodzenie(platform::PowodOdmowy() == platform::Odmowa::Usuniety
                                  ? "Przejazd został w międzyczasie usunięty przez innego użytkownika."
                                  : "Przejazd jest w tej chwili edytowany przez innego użytkownika.");
      return;
    }
    if (nRodzaj == 1 && !EdycjaPrzejazduDlaPotrzebVAT::przelicz(cNumerEwidencji)) return;
    transakcja.commit();
  }
  Przegladarka->RefreshAll();
}

void PlanPrzejazdow::Storno() {
  if (nRodzaj != 0) {
    platform::Niepowodzenie("Wykonanie operacji storno nie jest dostępne dla tego rodzaju ewidencji.");
    return;
  }
  if (zakonczona("wykonać operacji storno zapisu")) return;
  platform::Wybierz(WorkSpace);
  if (platform::Eof() || !platform::Pytanie("Czy na pewno chcesz dokonać storna tego wpisu?")) return;
  const platform::Date data = platform::FieldD(k::DATA_PRZ);
  const std::string cel = platform::FieldC(k::CEL);
  const std::string trasa = platform::FieldC(k::TRASA);
  const Decimal odleglosc = -platform::FieldN(k::ODLEGLOSC);
  const Decimal wartosc = -platform::FieldN(k::WARTOSC);
  const Decimal stawka = platform::FieldN(k::STAWKA);
  const std::string numer = platform::FieldC(k::NR_EW);
  if (!(Decimal(-999999) < wartosc)) {
    platform::Niepowodzenie(
        "Nie można wykonać operacji storno: wartość przejazdu wynosi 999 999,00 zł lub więcej.");
    return;
  }
  platform::Transakcja transakcja;
  if (!platform::RecAppend()) {
    platform::Niepowodzenie("Nie można wykonać operacji storno: " + platform::OstatniBladDanych());
    return;
  }
  platform::FieldPut(k::NR_EW, Value(numer));
  platform::FieldPut(k::DATA_PRZ, Value(data));
  platform::FieldPut(k::CEL, Value(cel));
  platform::FieldPut(k::TRASA, Value(trasa));
  platform::FieldPut(k::ODLEGLOSC, Value(odleglosc));
  platform::FieldPut(k::WARTOSC, Value(wartosc));
  platform::FieldPut(k::STAWKA, Value(stawka));
  platform::RecUnlock();
  transakcja.commit();
  platform::Powiadomienie("Pozycja została poddana operacji storno.");
  Przegladarka->RefreshAll();
}

void PlanPrzejazdow::Rozlicz() {
  if (nRodzaj != 0) {
    platform::Niepowodzenie("Rozliczanie ewidencji przejazdu nie jest dostępne dla tego rodzaju ewidencji.");
    return;
  }
  RozliczKosztyPojazdow(cNumerRejestracyjny, cNumerEwidencji).init();
}

void PlanPrzejazdow::Drukuj() {
  platform::KontekstZbioru wybrany;
  platform::Wybierz(WorkSpace);
  if (nRodzaj != 0 && nRodzaj != 1) return;
  const bool vat = nRodzaj == 1;
  using platform::FormatKomorki;
  platform::Raport raport;
  raport.tytul = EdycjaEwidencjiPrzejazdow::Rodzaj(nRodzaj) + " nr " + platform::AllTrim(cNumerEwidencji);
  raport.okres = platform::Lower(platform::MiesiacE(nMiesiac)) + " " + std::to_string(rok());
  raport.filtr = "Pojazd " + platform::AllTrim(cNumerRejestracyjny);
  {
    platform::KontekstZbioru q;
    if (vat && q.zapytanie("FROM PRZEJAZEW WHERE ROK={1} AND NR_EW={2}",
                           {rok(), platform::AllTrim(cNumerEwidencji)}))
      raport.filtr += ", stan licznika na dzień rozpoczęcia ewidencji " +
                      platform::FormatujKwote(platform::FieldN(kolumny::PRZEJAZEW::LICZNIK_S)) + " km";
  }
  raport.orientacja = platform::Orientacja::Pozioma;
  raport.kolumny.emplace_back("Lp", 4, FormatKomorki::Liczba);
  raport.kolumny.emplace_back("Data\rprzejazdu", 10, FormatKomorki::Data);
  raport.kolumny.emplace_back("Opis trasy przejazdu\r(skąd - dokąd)", 30);
  raport.kolumny.emplace_back("Cel przejazdu", 22);
  raport.kolumny.emplace_back("Liczba faktycznie\rprzejechanych km", 12, FormatKomorki::Kwota, true);
  if (vat) {
    raport.kolumny.emplace_back("Stan licznika\rna koniec przejazdu", 12, FormatKomorki::Kwota);
    raport.kolumny.emplace_back("Kierowca", 20);
  } else {
    raport.kolumny.emplace_back("Stawka za\r1 km przebiegu", 10, FormatKomorki::Liczba);
    raport.kolumny.emplace_back("Wartość", 12, FormatKomorki::Kwota, true);
  }
  raport.kolumny.emplace_back("Uwagi", 20);
  platform::WydrukRaportu wydruk(raport);
  const long long rekord = platform::RecNo();
  long long lp = 0;
  for (platform::GoTop(); !platform::Eof(); platform::Skip(1)) {
    std::vector<Value> w{Value(++lp), Value(platform::FieldD(k::DATA_PRZ)),
                         Value(platform::AllTrim(platform::FieldC(k::TRASA))),
                         Value(platform::AllTrim(platform::FieldC(k::CEL))),
                         Value(platform::FieldN(k::ODLEGLOSC))};
    if (vat) {
      w.emplace_back(platform::FieldN(k::LICZNIK_K));
      w.emplace_back(platform::AllTrim(platform::FieldC(k::KIEROWCA)));
    } else {
      w.emplace_back(platform::FieldN(k::STAWKA));
      w.emplace_back(platform::Zaokraglij(platform::FieldN(k::WARTOSC), EdycjaPrzejazduOgolnego::eppIMPP()));
    }
    w.emplace_back(platform::AllTrim(platform::FieldC(k::UWAGI)));
    wydruk.wiersz(w);
  }
  if (rekord != 0) platform::GoTo(rekord);
  wydruk.zakoncz();
}

bool PlanPrzejazdow::AktualizujEwidencje(const std::string& numerEwidencji) {
  std::string numer;
  std::string pojazd;
  {
    platform::KontekstZbioru q;
    if (!q.zapytanie("FROM PRZEJAZEW WHERE ROK={1} AND NR_EW={2}",
                     {rok(), platform::AllTrim(numerEwidencji)}))
      return false;
    numer = platform::AllTrim(platform::FieldC(kolumny::PRZEJAZEW::NR_EW));
    pojazd = platform::AllTrim(platform::FieldC(kolumny::PRZEJAZEW::NUMER_REJ));
  }
  if (pojazd.empty()) return false;
  platform::Transakcja transakcja;
  platform::KontekstZbioru q;
  if (q.zapytanie("FROM PRZEJAZ WHERE ROK={1} AND NUMER_REJ={2} AND NR_EW=''", {rok(), pojazd})) {
    while (q.nastepny()) {
      if (!platform::RecLock()) {
        std::string powod = "Przejazdy pojazdu " + pojazd;
        powod += " nie zostały dołączone do ewidencji " + numer;
        powod += ": przejazd jest w tej chwili edytowany przez innego użytkownika.";
        platform::Niepowodzenie(powod);
        return false;
      }
      platform::FieldPut(k::NR_EW, Value(numer));
      platform::FieldPut(k::NUMER_REJ, Value(""));
      platform::RecUnlock();
    }
  }
  transakcja.commit();
  return true;
}

namespace {
const platform::ClassRegistrar kRejestracja{
    platform::ClassDef("PlanPrzejazdow")
        .creates([]() -> std::shared_ptr<platform::Object> {
          auto okno = std::make_shared<PlanPrzejazdow>();
          if (!okno->init(nullptr)) return okno->nowaEwidencja;
          return okno;
        })
        .classMethod("AktualizujEwidencje",
                     [](const std::string& numer) { PlanPrzejazdow::AktualizujEwidencje(numer); })};
}  // namespace

}  // namespace ksiegi
