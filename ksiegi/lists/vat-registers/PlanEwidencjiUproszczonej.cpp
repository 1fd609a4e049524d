// The simplified records for VAT purposes: the build from the journal, the period, the limit notice,
// printing, and the registration by name.
#include "ksiegi/lists/vat-registers/PlanEwidencjiUproszczonej.h"

#include <memory>
#include <vector>

#include "ksiegi/dictionary/EWIDENC.h"
#include "ksiegi/lists/PolaWiersza.h"
#include "ksiegi/lists/vat-registers/OkresRejestru.h"
#include "ksiegi/lists/vat-registers/PlanRejestru.h"
#include "ksiegi/lists/vat-registers/WarunekRejestru.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/DZIENNIK.h"
#include "platform/expr/BlokPola.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/services/Dialogs.h"
#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/Napis.h"
#include "platform/ui/OknoPostepu.h"
#include "platform/ui/PROSTAPRZEGLADARKA.h"
#include "platform/ui/PrzyciskInfo.h"
#include "platform/ui/PrzyciskZIkona.h"
#include "platform/ui/RAMKA.h"
#include "platform/ui/RAMKAPRZYCISKOW.h"
#include "platform/ui/XbpStaticScalable.h"
#include "podstawy/documents/FunkcjeKsiegowe.h"
#include "podstawy/stock/FunkcjeMagazynu.h"

namespace ksiegi {

namespace D = kolumny::DZIENNIK;
namespace E = kolumny::EWIDENC;
using platform::Decimal;
using platform::Point;
using platform::Size;
using platform::Value;
using podstawy::FunkcjeKsiegowe;

namespace {

// Copies the year's counted journal rows into a work table with a running gross total, then shows
// one month or quarter of it. init builds the window and calls przygotuj, which reads the journal,
// fills a fresh table and passes on to filtruj. Changing the period only filters that table again;
// the journal is read anew when the window regains focus after the books have changed and
// refreshing is switched on. The totals are stored in booking order, and both the list and the
// limit check depend on that.
constexpr const char* kTytul = "Ewidencja uproszczona dla celów podatku VAT";
constexpr const char* kLimit = "Przekroczono limit podmiotowego zwolnienia z VAT";

}  // namespace

bool PlanEwidencjiUproszczonej::init(platform::Window* parent) {
  const auto& h = platform::host();
  // filtruj reads the month from Filtr[0] when none is given, and zapisz later writes to both
  // places of each vector, so two elements must exist beforehand.
  Filtr = {h.MiesiacKsiegowy, 1};
  Zaznacznik = {true, false};
  // The larger height makes room for a bar with two rows, which utworz builds under the same
  // condition.
  if (!PlanDokumentuZaksiegowanego::init(parent, {795, 500}, kTytul,
                                         PasekOkresow::potrzebnyWiekszy() ? 75 : 45, 20))
    return false;
  utworzPrzegladarke({5, 58}, "EWIDENC", 3);
  if (WorkSpace <= 0) return false;
  oInfo = &drawingArea().add<platform::XbpStaticScalable>(Point{5, 57}, Size{360, 20});
  oInfo->create();
  oInfo->disable();
  oInfo->hide();
  auto& napis = oInfo->add<platform::Napis>(Point{0, 0}, kLimit);
  // The button starts where the label ends. This caption never changes, so the button need not be
  // moved later.
  oInfo->add<platform::PrzyciskInfo>(Point{napis.currentSize().width, 0}, kLimit).create();
  auto& p = *Przegladarka;
  p.addColumn([this] { return lp(); }, 8, "Lp", "N");
  p.addColumn(
      [this] { return naKoncuObszaru() ? Value() : Value(FunkcjeKsiegowe::dataZdarzeniaGospodarczego()); },
      10, naglowek({"Data", "zdarzenia", "gospodarczego"}), "D", Value(), 1);
  p.addColumn(platform::BlokPola("NAZWA_SKR", "C"), 25, "Kontrahent", "C");
  p.addColumn(platform::BlokPola("NUMER_DOK", "C"), 25, naglowek({"Numer", "dokumentu"}), "C");
  p.addColumn(platform::BlokPola("DATA", "D"), 10, naglowek({"Data", "dokumentu"}), "D", Value(), 2);
  p.addColumn(platform::BlokPola("BRUTTO", "UN"), 13, "Kwota", "Z");
  p.addColumn(platform::BlokPola("NARAST", "UN"), 13, naglowek({"Narastająco", "od początku", "roku"}), "Z");
  p.setLeftFrozen(1);
  p.bOnReIndex = [this] { przenumeruj(); };
  // Quarter buttons appear only for quarters settled quarterly; the callback passes the month and
  // the quarter flag straight to filtruj.
  pasek.utworz(drawingArea(), true, false, [this](int m, bool kw) { filtruj(m, kw); });

  Ramka = &drawingArea().add<platform::RAMKAPRZYCISKOW>(Point{5, 5});
  auto& r = *Ramka;
  r.create();
  r.dodaj("Drukuj", 4, 138, [this] { drukuj(); }).skrotKlawiszowy(platform::KlawiszF(5));
  dodajPrzyciskEwidencji(r);
  r.rozmiesc(r.przyciski.size());
  drawingAreaResize(drawingAreaCurrentSize());
  cDataOdswiezenia = FunkcjeKsiegowe::dataOstatniejModyfikacji();
  show();
  // The table is filled last, because przygotuj needs the browser, the bar and the notice to
  // exist.
  przygotuj();
  return true;
}

// Judges the current row of the selected area, so it may be called only while the journal stands
// on a record.
bool PlanEwidencjiUproszczonej::uwzglednij(bool kolumna8) {
  using M = podstawy::FunkcjeMagazynu;
  const int typ = liczba(D::TYP_FAKT);
  // Supplies taxed outside the country never count towards the exemption.
  if (typ == 1 || M::wewnatrzwspolnotowaSprzedazTowarowNaOdleglosc(typ) ||
      M::sprzedazNaOdlegloscTowarowImportowanych(typ) ||
      M::wewnatrzwspolnotoweSwiadczenieUslugNaOdleglosc(typ) || M::pozaTerytoriumKraju(typ)) {
    return false;
  }
  const int ksiega = liczba(D::KSIEGA);
  const auto& firma = platform::host().oFirma;
  // The rule is chosen for each row by its own booking month, so one year can mix both. Where
  // ryczaltWMiesiacu holds, 3 counts but 0 and 5 do not.
  if (firma && firma->ryczaltWMiesiacu(liczba(D::MIES_KS))) return ksiega > 0 && ksiega != 5;
  // Otherwise, or without a company object, 7 counts, 8 counts only with kolumna8, and the rest
  // are left out.
  return ksiega == 7 || (ksiega == 8 && kolumna8);
}

void PlanEwidencjiUproszczonej::przygotuj() {
  const int rok = platform::host().RokKsiegowy;
  // Read once before the walk, since the setting belongs to the year and not to a row.
  const bool kolumna8 = platform::XqlValue("SELECT EUDCV_D FROM FIRMA WHERE ROK={1}", {rok}).toInt() == 1;
  struct Wiersz {
    platform::Date zdarzenie, data;
    std::string kontrahent, numer;
    Decimal brutto;
    int miesiac = 0, dzien = 0, ewidencja = 0;
  };
  // The rows are gathered in memory so that the journal is closed before the work table is opened
  // and written.
  std::vector<Wiersz> wiersze;
  {
    platform::KontekstZbioru obszar;
    platform::EnumeratorRekordow dziennik("DZIENNIK", 10);
    dziennik.OdRoku = rok;
    dziennik.DoRoku = rok;
    // In booking order on both backends: the server by the query, the year folders by the order.
    dziennik.sql = platform::XqlParse(
        "SELECT * FROM DZIENNIK WHERE ROK={1} ORDER BY [ROK], [MIES_KS], [DZIEN], [ID]", {rok});
    if (dziennik.Otworz()) {
      while (dziennik.Nastepny()) {
        if (!uwzglednij(kolumna8)) continue;
        // The values follow the member order of Wiersz. Two dates and two strings stand side by
        // side, so swapping them would still compile.
        wiersze.push_back({FunkcjeKsiegowe::dataZdarzeniaGospodarczego(), platform::FieldD(D::DATA),
                           platform::FieldC(D::NAZWA_SKR), platform::FieldC(D::NUMER_DOK),
                           platform::FieldN(D::BRUTTO), liczba(D::MIES_KS), liczba(D::DZIEN),
                           liczba(D::NR_EWID)});
      }
      dziennik.Zamknij();
    }
  }
  // A new open of the work table is a new empty one: the rows go in in booking order, each with the
  // year's total so far.
  const int nowy = platform::OtworzZbior("EWIDENC");
  // On failure the method leaves before the browser or WorkSpace is changed, so both keep the area
  // they had.
  if (nowy <= 0) {
    platform::Niepowodzenie("Nie można przygotować ewidencji uproszczonej: " + platform::OstatniBladDanych());
    return;
  }
  // The browser and WorkSpace must name the same area, because the rows are shown through one and
  // written or checked through the other.
  Przegladarka->ustawObszar(nowy);
  WorkSpace = nowy;
  {
    platform::KontekstZbioru obszar;
    platform::Wybierz(WorkSpace);
    platform::OknoPostepu postep(static_cast<long long>(wiersze.size()));
    platform::Transakcja transakcja;
    Decimal narastajaco;
    for (const Wiersz& w : wiersze) {
      // The total is raised before the row is written, so it includes that row: gross amounts 100,
      // 250 and -50 store 100, 350 and 300.
      narastajaco += w.brutto;
      platform::RecAppend(true);
      platform::FieldPut(E::DATA_ZDAR, w.zdarzenie);
      platform::FieldPut(E::NAZWA_SKR, w.kontrahent);
      platform::FieldPut(E::NUMER_DOK, w.numer);
      platform::FieldPut(E::DATA, w.data);
      platform::FieldPut(E::BRUTTO, w.brutto);
      platform::FieldPut(E::MIES_KS, w.miesiac);
      platform::FieldPut(E::DZIEN, w.dzien);
      platform::FieldPut(E::NR_EWID, w.ewidencja);
      platform::FieldPut(E::NARAST, narastajaco);
      platform::RecUnlock();
      postep.Zrob();
    }
    transakcja.commit();
    postep.destroy();
  }
  // Filtered, the rows are numbered anew and the last one is current.
  filtruj(platform::host().MiesiacKsiegowy, std::nullopt);
}

// The amount depends on the year of the books: 2025 gives 200000, 2026 and later give 240000.
Decimal PlanEwidencjiUproszczonej::limit(int rok) { return Decimal(rok >= 2026 ? 240000 : 200000); }

void PlanEwidencjiUproszczonej::filtruj(std::optional<int> miesiac, std::optional<bool> kwartal) {
  const auto& h = platform::host();
  // An explicit choice is remembered, so a later call without one keeps it; before the first
  // choice, quarters are preferred.
  if (kwartal) lFiltrKwartaly = kwartal;
  const bool naKwartal = lFiltrKwartaly.value_or(true);
  // The preference holds only for a quarter settled quarterly. May then becomes the quarter
  // starting in month 4; otherwise May stays a single month.
  const OkresRejestru okres =
      OkresRejestru::rozliczeniowy(miesiac.value_or(static_cast<int>(Filtr[0].toInt())), naKwartal);
  pasek.oznacz(okres.miesiac, naKwartal);
  okres.zapisz(Filtr, Zaznacznik);
  setTitle(zEwidencja(std::string(kTytul) + " na " + okres.nazwa));
  // Both bounds are needed, as the table holds the whole year. Hidden earlier rows still count in
  // the stored totals, so a March row shows the sum since January.
  WarunekRejestru w("(DATA_ZDAR>={1}).AND.(DATA_ZDAR<={2})", "[DATA_ZDAR]>={1} AND [DATA_ZDAR]<={2}");
  w.dodajEwidencje(numerEwidencji);
  ponumeruj(w.zastosuj(*Przegladarka, {okres.od, okres.doDnia}));
  // The limit is judged on the period's last document in booking order (the order of the rows'
  // running totals), whatever order the user sorted the list by.
  bool przekroczono = false;
  {
    platform::KontekstZbioru obszar;
    platform::Wybierz(WorkSpace);
    // The user's sort order is saved here and put back after the check, so that the list keeps it.
    const int porzadek = platform::Porzadek();
    // Order 0 is the natural record order, which is booking order because przygotuj appended the
    // rows that way.
    platform::UstawPorzadek(0);
    platform::GoBottom();
    // An empty period has no last row and counts as not exceeded. The comparison is strict: a
    // total of exactly 200000 in 2025 is still within the limit.
    przekroczono = !platform::Eof() && platform::FieldN(E::NARAST) > limit(h.RokKsiegowy);
    platform::UstawPorzadek(porzadek);
  }
  // The base goes to the last row: the first page is not read before it.
  if (!lOdswiezPrzyZmianieDokumentowKsiegowych) Przegladarka->skoczNaPoczatek();
  pokazInformacje(*oInfo, przekroczono);
  PlanDokumentuZaksiegowanego::filtruj();
}

// The answer is the state of the notice itself, so it holds for the period last filtered, and is
// false before the notice exists.
bool PlanEwidencjiUproszczonej::limitPrzekroczony() const { return oInfo && oInfo->isEnabled(); }

void PlanEwidencjiUproszczonej::setInputFocus() {
  // Both conditions must hold, which spares a full read of the journal each time the window merely
  // gets the focus.
  if (lOdswiezPrzyZmianieDokumentowKsiegowych &&
      FunkcjeKsiegowe::dataOstatniejModyfikacji() != cDataOdswiezenia) {
    przygotuj();
  }
  PlanDokumentuZaksiegowanego::setInputFocus();
}

// The steps build on each other: the base class settles the area, the bar is centred in it, and
// the notice is placed from the bar's new position.
void PlanEwidencjiUproszczonej::drawingAreaResize(Size size) {
  PlanDokumentuZaksiegowanego::drawingAreaResize(size);
  const Size obszar = drawingAreaCurrentSize();
  pasek.wysrodkuj(obszar);
  if (oInfo) pasek.umiescNad(*oInfo, obszar);
}

void PlanEwidencjiUproszczonej::drukuj() {
  if (!Przegladarka) return;
  // Numbering comes before printing, so that the rows have their numbers when the printout walks
  // them.
  ponumerujWszystkie();
  drukujOkres(*Przegladarka, title());
}

namespace {

// Registers the class under its name during static initialisation; the window itself is opened
// only when the factory runs.
const platform::ClassRegistrar kRejestracja{
    platform::ClassDef("PlanEwidencjiUproszczonej").creates([]() -> std::shared_ptr<platform::Plan> {
      return otworzOkno<PlanEwidencjiUproszczonej>();
    })};

}  // namespace

}  // namespace ksiegi
