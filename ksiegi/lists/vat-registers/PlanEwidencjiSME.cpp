// The SME register view: its window, the period built from 1 January, the limit notice, the SME-IK
// information, and the registration by name.
#include "ksiegi/lists/vat-registers/PlanEwidencjiSME.h"

#include <memory>

#include "ksiegi/lists/PolaWiersza.h"
#include "ksiegi/lists/vat-registers/OkresRejestru.h"
#include "ksiegi/lists/vat-registers/WarunekRejestru.h"
#include "ksiegi/registers/vat/EwidencjaSme.h"
#include "ksiegi/registers/vat/EwidencjaVat.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/DZIENNIK.h"
#include "platform/expr/BlokPola.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/expr/Expression.h"
#include "platform/expr/FunctionRegistry.h"
#include "platform/services/Dialogs.h"
#include "platform/services/HostContext.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/LayoutManager.h"
#include "platform/ui/Napis.h"
#include "platform/ui/PROSTAPRZEGLADARKA.h"
#include "platform/ui/PrzyciskInfo.h"
#include "platform/ui/PrzyciskZIkona.h"
#include "platform/ui/RAMKA.h"
#include "platform/ui/RAMKAPRZYCISKOW.h"
#include "platform/ui/XBPCUSTOMMENU.h"
#include "platform/ui/XbpStaticScalable.h"
#include "podstawy/documents/FunkcjeKsiegowe.h"

namespace ksiegi {

namespace K = kolumny::DZIENNIK;
using platform::Point;
using platform::Size;
using platform::Value;
using podstawy::FunkcjeKsiegowe;

namespace {
// Shows a register table that is rebuilt whenever a period is chosen, with a notice that appears
// once the year's limit is passed. init lays out the window and ends in filtruj, which does the
// work: build the rows, complete their event dates, narrow them to the period, number them and
// refresh the notice. That order matters, since the filter reads the dates just completed and the
// notice reads the result left by the build. The registrar at the end lets the window be created
// by its class name.
constexpr const char* kLimit = "Przekroczono limit podmiotowego zwolnienia z VAT";
}

bool PlanEwidencjiSME::init(platform::Window* parent) {
  const auto& h = platform::host();
  cTyp = EwidencjaVat::kSME;
  // The month comes first and the quarter second. Both must be set before filtruj, which falls
  // back on Filtr[0] when it gets no month.
  Filtr = {h.MiesiacKsiegowy, 1};
  Zaznacznik = {true, false};
  if (!PlanDokumentuZaksiegowanego::init(parent, {795, 500}, cTyp, 75, 318)) return false;
  cOpcje = "Ewidencja VAT";
  utworzPrzegladarke({5, 58}, "EWIDSME", 3);
  // Without a work area there is nothing for the columns to read, so opening stops here.
  if (WorkSpace <= 0) return false;
  oInfo = &drawingArea().add<platform::XbpStaticScalable>(Point{5, 57}, Size{400, 20});
  oInfo->create();
  oInfo->disable();
  oInfo->hide();
  // The letters stand in for a date until aktualizujInfo writes the real one.
  oNapis = &oInfo->add<platform::Napis>(Point{0, 0}, std::string(kLimit) + " w dniu DD-MM-RR");
  oPrzycisk = &oInfo->add<platform::PrzyciskInfo>(platform::flowPos(*oNapis), kLimit);
  oPrzycisk->create();
  auto& p = *Przegladarka;
  p.addColumn([this] { return lp(); }, 8, "Lp", "N");
  // At the end of the area there is no row to take a date from, so the cell stays empty.
  p.addColumn(
      [this] { return naKoncuObszaru() ? Value() : Value(FunkcjeKsiegowe::dataZdarzeniaGospodarczego()); },
      10, naglowek({"Data", "zdarzenia", "gospodarczego"}), "D");
  p.addColumn(platform::BlokPola("NAZWA_SKR", "C"), 25, "Kontrahent", "C");
  p.addColumn(platform::BlokPola("NUMER_DOK", "C"), 25, naglowek({"Numer", "dokumentu"}), "C");
  p.addColumn(platform::BlokPola("DATA", "D"), 10, naglowek({"Data", "dokumentu"}), "D", Value(), 1);
  p.addColumn(platform::BlokPola("KRAJ", "C"), 25, "Kraj", "C");
  p.addColumn(platform::BlokPola("KWOTA", "UN"), 13, "Kwota", "Z");
  p.addColumn(platform::BlokPola("WALUTA", "C"), 3, "Waluta", "C");
  p.addColumn(platform::BlokPola("KURS_EUR", "N"), 13, "Kurs EUR", "N");
  p.addColumn(platform::BlokPola("KWOTA_EUR", "UN"), 13, "Wartość EUR", "Z").kolumnaSumowana();
  p.addColumn(platform::BlokPola("NARAST", "UN"), 13, naglowek({"Narastająco", "od początku", "roku"}), "Z");
  p.setLeftFrozen(1);
  // Re-sorting changes each row's place in the list, so the stored numbers are dropped.
  p.bOnReIndex = [this] { przenumeruj(); };
  p.ItemSelected = [this] { podglad(); };
  nIloscKolumn = p.colCount();
  utworzPasek(true, true);

  auto& r = utworzPrzyciski(15);
  platform::PrzyciskZIkona* przycisk = &r.dodaj("Inne", 117, 0, {});
  // The button pointer is captured by value because the local variable ends with init, long before
  // a click.
  przycisk->activate = [this, przycisk] { inne(*przycisk); };
  dodajPrzyciskEwidencji(r);
  r.rozmiesc(r.przyciski.size());
  drawingAreaResize(drawingAreaCurrentSize());
  cDataOdswiezenia = FunkcjeKsiegowe::dataOstatniejModyfikacji();
  show();
  filtruj(h.MiesiacKsiegowy, std::nullopt);
  return true;
}

void PlanEwidencjiSME::filtruj(std::optional<int> miesiac, std::optional<bool> kwartal) {
  const auto& h = platform::host();
  // A missing argument means the month kept in Filtr and a whole quarter: with 5 in Filtr[0] and
  // no arguments, April to June is shown.
  const OkresRejestru okres(miesiac.value_or(static_cast<int>(Filtr[0].toInt())), kwartal.value_or(true));
  // A lower bound is enough, because the build already stopped at the period's last day.
  WarunekRejestru w("(DATA_ZDAR>={1})", "[DATA_ZDAR]>={1}");
  w.dodajEwidencje(numerEwidencji);
  // Built from 1 January: the running total and the limit count the whole year up to the period's end.
  // A build that failed leaves the period shown: its rows reach only that period's end.
  if (!przebuduj([doDnia = okres.doDnia, &h] {
        return EwidencjaSme::otworz(platform::PierwszyDzienRoku(h.RokKsiegowy), doDnia, std::nullopt,
                                    std::nullopt);
      }))
    return;
  ustawOkres(okres, cTyp + " na ");
  uzupelnijDatyZdarzen();
  // Filtering to the period does not recompute NARAST, so a row from May still carries the total
  // counted from January.
  if (Przegladarka) ponumeruj(w.zastosuj(*Przegladarka, {okres.od}));
  if (Przegladarka) Przegladarka->skoczNaPoczatek();
  aktualizujInfo();
  zakonczFiltrowanie();
}

// Walks the whole table, not just the period, and must run before the filter: a row with an empty
// date could not be compared with the period's first day.
void PlanEwidencjiSME::uzupelnijDatyZdarzen() {
  platform::KontekstZbioru obszar;
  platform::Wybierz(WorkSpace);
  platform::Transakcja transakcja;
  for (platform::GoTop(); !platform::Eof(); platform::Skip(1)) {
    if (!platform::FieldD(K::DATA_ZDAR).isEmpty()) continue;
    const platform::Date data = FunkcjeKsiegowe::dataZdarzeniaGospodarczego();
    // The table is selected again before writing, so that the lock and the field go to this table
    // even if the date call selected another.
    platform::Wybierz(WorkSpace);
    // The table is this window's own: nobody else holds its rows.
    platform::ForceRecLock();
    platform::FieldPut(K::DATA_ZDAR, data);
    platform::RecUnlock();
  }
  // The commit comes after the walk, so the dates are stored together.
  transakcja.commit();
  platform::GoTop();
}

// The limit flag and date are static members of EwidencjaSme, not of this window, so they are read
// straight after this window's own build.
void PlanEwidencjiSME::aktualizujInfo() {
  const bool przekroczono = EwidencjaSme::lPrzekroczonoLimit;
  if (przekroczono) {
    oNapis->setCaption(std::string(kLimit) + " w dniu " +
                       platform::FormatujDate(EwidencjaSme::dDataPrzekroczeniaLimitu, "DD.MM.RRRR"));
    // The new caption can differ in width from the old one, so the button is moved to follow it.
    oPrzycisk->setPos(platform::flowPos(*oNapis));
  }
  pokazInformacje(*oInfo, przekroczono);
}

// Being enabled stands for being shown: init disables the notice and hides it together.
bool PlanEwidencjiSME::infoWidoczne() const { return oInfo && oInfo->isEnabled(); }

std::string PlanEwidencjiSME::napisInfo() const { return oNapis ? oNapis->caption() : std::string(); }

void PlanEwidencjiSME::drawingAreaResize(Size size) {
  PlanRejestru::drawingAreaResize(size);
  // The notice is placed relative to the bar, so the base class lays out first. The check covers
  // resizes that arrive before init has made the notice.
  if (oInfo) pasek.umiescNad(*oInfo, drawingAreaCurrentSize());
}

void PlanEwidencjiSME::inne(platform::Control& przycisk) {
  platform::XBPCUSTOMMENU menu(przycisk);
  menu.addItem("Utwórz informację SME-IK", [this] { edeklaracja(); });
  menu.popUp(przycisk, {0, 0});
}

void PlanEwidencjiSME::edeklaracja() {
  // The SME-IK information lies outside the books: a function of the suite, reached by its name.
  if (!platform::FunctionRegistry::hasFunction("UruchomSMEIKv1ED")) {
    platform::Niepowodzenie(
        "Nie można utworzyć informacji SME-IK: moduł informacji SME-IK nie jest zainstalowany.");
    return;
  }
  // The quarter is passed as text in the call: 2 in Filtr[1] gives UruchomSMEIKv1ED(2).
  platform::EvaluateText("UruchomSMEIKv1ED(" + std::to_string(Filtr[1].toInt()) + ")");
}

namespace {

// Constructed during static initialisation, this only registers the factory; a window is made when
// the factory is called.
const platform::ClassRegistrar kRejestracja{
    platform::ClassDef("PlanEwidencjiSME").creates([]() -> std::shared_ptr<platform::Plan> {
      return otworzOkno<PlanEwidencjiSME>();
    })};

}  // namespace

}  // namespace ksiegi
