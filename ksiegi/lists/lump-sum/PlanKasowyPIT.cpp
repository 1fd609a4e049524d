// The cash-method invoice list.
#include "ksiegi/lists/lump-sum/PlanKasowyPIT.h"

#include <memory>

#include "ksiegi/dictionary/EFDPRMK.h"
#include "ksiegi/lists/PolaWiersza.h"
#include "ksiegi/lists/tax-book/WidokKsiegi.h"
#include "ksiegi/registers/tax-book/EwidencjaFakturDokumentujacychPrzychodyRozliczaneMetodaKasowa.h"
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
#include "platform/ui/XBPCUSTOMMENU.h"
#include "podstawy/settlements/BLOKPOLAR.h"

namespace ksiegi {

namespace k = kolumny::EFDPRMK;
using platform::Point;
using platform::Size;
using platform::Value;

// Lists the invoices of a chosen month or date range in a browser over EFDPRMK. init builds the
// columns, the month bar and the buttons; the bar, the custom range and the registered method then
// lead to Filtruj, which builds the register for the dates and refreshes the title and rows.
// UstawionyFiltr holds the period last built, and drukuj takes its heading from it. A window
// created hidden gets no period from init, so Filtruj must succeed before it can print.
bool PlanKasowyPIT::init(platform::Window* parent, std::optional<bool> pokaz) {
  if (!PlanDokumentuZaksiegowanego::init(parent, {795, 500}, kTytul, 55, 19)) return false;
  auto& obszar = drawingArea();
  utworzPrzegladarke({5, 57}, "EFDPRMK", 3);
  auto& p = *Przegladarka;
  p.addColumn([] { return platform::FieldGet(k::NR); }, 8, "Lp", "N");
  p.addColumn([] { return platform::FieldGet(k::DATA); }, 8, naglowek({"Data", "wystawienia", "faktury"}),
              "D");
  p.addColumn([] { return Value(tekst(k::NUMER_DOK)); }, 25, naglowek({"Numer", "faktury"}), "C");
  // The BRUTTO block is created once and kept in the column; past the last record it is not
  // evaluated and the cell stays empty.
  p.addColumn([brutto = podstawy::BLOKPOLAR("BRUTTO")] { return platform::Eof() ? Value() : brutto(); }, 25,
              naglowek({"Kwota", "należności", "wynikająca z faktury"}), "Z");
  p.addColumn([] { return platform::FieldGet(k::DATA_UN); }, 8,
              naglowek({"Data", "uregulowania", "należności"}), "D");
  p.ItemSelected = [this] { podglad(); };
  p.setLeftFrozen(1);
  pasek_.emplace(obszar, 1, [this](int miesiac) {
    Filtruj(Value(miesiac));
    setInputFocus();
  });
  auto& r = WidokKsiegi::przyciski(*this);
  klawisz(r.dodaj("Drukuj", 4, 241, [this] { drukuj(); }), 5);
  klawisz(r.dodaj("Usuń", 12, 0, [this] { usunDokument(); }), 8);
  // The button is added without an action because its handler needs the button itself, as the
  // place where the menu opens.
  platform::PrzyciskZIkona* i = &r.dodaj("Inne", 117, 0, {});
  i->activate = [this, i] { Inne(*i); };
  dodajPrzyciskEwidencji(r);
  r.rozmiesc(6);
  // Comes after the bar and the buttons exist, since the resize centres the bar only once pasek_
  // is set.
  drawingAreaResize(drawingAreaCurrentSize());
  if (pokaz.value_or(true)) {
    show();
    // An accounting month outside 1 to 12 falls back to January.
    const int m = platform::host().MiesiacKsiegowy;
    Filtruj(Value(m >= 1 && m <= 12 ? m : 1));
  }
  return true;
}

// Without a period it repeats the last one built, or takes January when there is none. A value
// that yields no dates returns before anything changes.
void PlanKasowyPIT::Filtruj(const Value& okres) {
  Value f = okres.isNil() ? UstawionyFiltr : okres;
  if (f.isNil()) f = Value(1);
  const auto dni = PasekMiesiecy::dni(f);
  if (!dni) return;
  // A build that failed leaves the period and its mark with the rows still shown.
  if (!pokazObszar(EwidencjaFakturDokumentujacychPrzychodyRozliczaneMetodaKasowa::otworz(
          dni->first, dni->second, numerEwidencji)))
    return;
  if (f.isNumber()) pasek_->zaznacz(f);
  std::string tytul = std::string(kTytul) + " na ";
  if (f.isNumber()) {
    tytul += "miesiąc " + platform::Lower(platform::MiesiacE(static_cast<int>(f.toInt())));
  } else {
    tytul += PasekMiesiecy::zakres(f);
  }
  setTitle(zEwidencja(tytul));
  // Stored only after the register was built, so the period that drukuj prints matches the rows in
  // the list.
  UstawionyFiltr = f;
  PlanDokumentuZaksiegowanego::filtruj();
}

void PlanKasowyPIT::Inne(platform::Control& przycisk) {
  platform::XBPCUSTOMMENU menu(przycisk);
  menu.create();
  menu.addItem("Niestandardowy ~zakres", [this] { NiestandardowyZakres(); });
  menu.popUp(przycisk, {0, 0});
}

void PlanKasowyPIT::NiestandardowyZakres() {
  WidokKsiegi::niestandardowyZakres(*this, [this](const Value& zakres) { Filtruj(zakres); });
}

bool PlanKasowyPIT::drukuj() {
  // Before a register was built the list holds no rows of any period.
  if (!Przegladarka || WorkSpace <= 0 || UstawionyFiltr.isNil()) {
    platform::Niepowodzenie("Nie można wydrukować ewidencji faktur: ewidencja nie została przygotowana.");
    return false;
  }
  std::string okres = PasekMiesiecy::zakres(UstawionyFiltr);
  // A month is printed by name with the accounting year, replacing the range text: filter 4 gives
  // "kwiecień" and the year.
  if (UstawionyFiltr.isNumber()) {
    okres = platform::Lower(platform::MiesiacE(static_cast<int>(UstawionyFiltr.toInt()))) + " " +
            std::to_string(platform::host().RokKsiegowy);
  }
  platform::KontekstZbioru biezacy;
  platform::Wybierz(WorkSpace);
  return platform::DrukujListe(*Przegladarka, kTytul, okres);
}

void PlanKasowyPIT::drawingAreaResize(Size size) {
  PlanDokumentuZaksiegowanego::drawingAreaResize(size);
  // pasek_ is empty until init creates it, so a resize before that point has to skip the centring.
  if (pasek_) pasek_->wysrodkuj(drawingAreaCurrentSize(), 5);
}

namespace {

// Lets the window be created and filtered by name through the class registry. Filtruj called
// without a month passes an empty value, which selects the last period built.
const platform::ClassRegistrar kRejestracja{
    platform::ClassDef("PlanKasowyPIT")
        .creates([](std::optional<bool> pokaz) -> std::shared_ptr<platform::Object> {
          return otworzOkno<PlanKasowyPIT>(nullptr, pokaz);
        })
        .method("Filtruj", [](PlanKasowyPIT& okno, std::optional<int> miesiac) {
          okno.Filtruj(miesiac ? Value(*miesiac) : Value());
        })};

}  // namespace

}  // namespace ksiegi
