// The rental records view.
#include "ksiegi/lists/tax-book/PlanNajmu.h"

#include <exception>
#include <memory>

#include "ksiegi/dictionary/PKPIR.h"
#include "ksiegi/lists/PolaWiersza.h"
#include "ksiegi/lists/tax-book/WidokKsiegi.h"
#include "ksiegi/ports/EwidencjaNajmuSumy.h"
#include "ksiegi/registers/lump-sum/EwidencjaNajmu.h"
#include "platform/core/Text.h"
#include "platform/core/Words.h"
#include "platform/data/DataLayer.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/print/Wydruki.h"
#include "platform/services/Dialogs.h"
#include "platform/services/HostContext.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/PROSTAPRZEGLADARKA.h"
#include "platform/ui/PrzyciskZIkona.h"
#include "platform/ui/RAMKA.h"
#include "platform/ui/RAMKAPRZYCISKOW.h"
#include "podstawy/documents/Ewidencje.h"
#include "podstawy/documents/FunkcjeKsiegowe.h"

namespace ksiegi {

namespace k = kolumny::PKPIR;
using platform::Point;
using platform::Size;
using platform::Value;
using podstawy::Ewidencje;
using podstawy::FunkcjeKsiegowe;

namespace {

// The row's book value under its rental kind's column, 0.00 under the other.
Value wartosc(int typ) {
  // Past the last row there is no rental kind to read, so the cell is empty rather than 0.00. On a
  // row of kind 1 worth 500.00, wartosc(1) gives 500.00 and wartosc(2) gives 0.00; a kind other
  // than these two gives 0.00 in both columns.
  if (platform::Eof()) return {};
  return platform::FieldN(k::NAJEM_TYP).toLongLong() == typ ? Value(FunkcjeKsiegowe::wartoscKsiegowa())
                                                            : Value(platform::Decimal());
}

}  // namespace

// False comes back only when the base refuses the window. A first build that fails inside Filtruj
// still ends in true: the window stands open without rows, and Drukuj refuses until a later build
// succeeds.
bool PlanNajmu::init(platform::Window* parent) {
  if (!PlanDokumentuZaksiegowanego::init(parent, {795, 500}, kTytul, 50, 14)) return false;
  nMiesiac = platform::host().MiesiacKsiegowy;
  auto& obszar = drawingArea();
  utworzPrzegladarke({5, 57}, "PKPiR", 2);
  auto& p = *Przegladarka;
  p.addColumn([] { return platform::FieldGet(k::NR); }, 8, "Lp", "N");
  // The column exists only while sub-registers are in use, so the positions of the columns after
  // it differ by one between companies.
  if (Ewidencje::EwidencjeAktywne)
    p.addColumn([] { return platform::FieldGet(k::NR_EWID); }, 5, "Numer\rewidencji", "N");
  p.addColumn([] { return platform::Eof() ? Value() : Value(FunkcjeKsiegowe::dataZdarzeniaGospodarczego()); },
              10, "Data zdarzenia\rgospodarczego", "D", Value(), 10);
  p.addColumn([] { return platform::FieldGet(k::DATA); }, 10, "Data\rdokumentu", "D");
  p.addColumn([] { return Value(tekst(k::NUMER_DOK)); }, 25, "Numer\rdokumentu", "C");
  p.addColumn([] { return Value(tekst(k::NAZWA_SKR)); }, 25, "Kontrahent", "C");
  p.addColumn([] { return Value(tekst(k::OPIS)); }, 40, "Opis\rzdarzenia gospodarczego", "C");
  p.addColumn([] { return wartosc(1); }, 14, "Przychód", "Z");
  p.addColumn([] { return wartosc(2); }, 14, "Koszt", "Z");
  WidokKsiegi::zakonczKolumny(*this, p);
  // The bar has to exist before the resize below, which centres it, and before Filtruj, which
  // marks the month on it.
  pasek_.emplace(obszar, 1, [this](int miesiac) { Filtruj(miesiac); });

  auto& r = WidokKsiegi::przyciski(*this);
  klawisz(r.dodaj("Drukuj", 4, 601, [this] { Drukuj(); }), 5);
  klawisz(r.dodaj("Sumy", 17, 602, [this] { Sumy(); }), 6);
  WidokKsiegi::usunIEwidencja(*this, r);
  r.rozmiesc(6);
  drawingAreaResize(drawingAreaCurrentSize());
  // Shown, the window takes the focus: the records are built once, by the Filtruj below.
  cDataOdswiezenia = podstawy::FunkcjeKsiegowe::dataOstatniejModyfikacji();
  show();
  Filtruj(nMiesiac);
  return true;
}

// The order carries the rule: the register is built first, and only then do the mark, the title
// and nMiesiac change. Asking for May with a failed build therefore leaves March in all three.
void PlanNajmu::Filtruj(std::optional<int> miesiac) {
  const int m = miesiac.value_or(nMiesiac);
  // A month outside the year (an accounting month of 0) shows January.
  const Value filtr(m >= 1 && m <= 12 ? m : 1);
  // The result is dereferenced unchecked, which relies on the line above having brought the month
  // into 1 to 12.
  const auto dni = PasekMiesiecy::dni(filtr);
  // A build that failed leaves the month and its mark with the rows still shown.
  if (!pokazObszar(EwidencjaNajmu::otworz(dni->first, dni->second, numerEwidencji))) return;
  pasek_->zaznacz(filtr);
  setTitle(PasekMiesiecy::tytul(kTytul, filtr, numerEwidencji));
  // Sumy and Drukuj read nMiesiac, so it follows the rows shown and not the month last asked for.
  nMiesiac = static_cast<int>(filtr.toInt());
  // The qualified name matters: a plain filtruj() would reach this class's override, which calls
  // Filtruj again without end.
  PlanDokumentuZaksiegowanego::filtruj();
}

// A factory that gives no window, or one already destroyed, shows nothing; a thrown error is told
// in a message.
void PlanNajmu::Sumy() {
  try {
    auto okno = ports::EwidencjaNajmuSumy::nowy(nMiesiac, numerEwidencji);
    if (okno && !okno->isDestroyed()) okno->show();
  } catch (const std::exception& blad) {
    platform::Niepowodzenie(blad.what());
  }
}

bool PlanNajmu::Drukuj() {
  // Before a register was built the list holds no rows of any month.
  if (!Przegladarka || !obszarZbudowany()) {
    platform::Niepowodzenie("Nie można wydrukować ewidencji najmu: ewidencja nie została przygotowana.");
    return false;
  }
  // The period is named from the month listed, for example month 3 of 2024 as "marzec 2024".
  return platform::DrukujListe(
      *Przegladarka, kTytul,
      platform::Lower(platform::MiesiacE(nMiesiac)) + " " + std::to_string(platform::host().RokKsiegowy));
}

void PlanNajmu::drawingAreaResize(Size size) {
  PlanDokumentuZaksiegowanego::drawingAreaResize(size);
  // Until init has made the bar, a resize has nothing to centre.
  if (pasek_) pasek_->wysrodkuj(drawingAreaCurrentSize(), 5);
}

namespace {

const platform::ClassRegistrar kRejestracja{
    platform::ClassDef("PlanNajmu").creates([]() -> std::shared_ptr<platform::Object> {
      return otworzOkno<PlanNajmu>();
    })};

}  // namespace

}  // namespace ksiegi
