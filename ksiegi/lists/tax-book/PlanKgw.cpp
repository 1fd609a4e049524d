// The KGW statement view.
#include "ksiegi/lists/tax-book/PlanKgw.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ksiegi/dictionary/PKPIR.h"
#include "ksiegi/lists/PolaWiersza.h"
#include "ksiegi/lists/tax-book/WidokKsiegi.h"
#include "ksiegi/registers/tax-book/PodatkowaKsiegaPrzychodowIRozchodow.h"
#include "platform/core/Text.h"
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
#include "podstawy/documents/FunkcjeKsiegowe.h"
#include "podstawy/documents/KontoKsiegowe.h"

namespace ksiegi {

namespace k = kolumny::PKPIR;
using platform::Date;
using platform::Point;
using platform::Size;
using platform::Value;
using podstawy::FunkcjeKsiegowe;

// Shows the tax book of a period as a statement whose revenue is split by account letter, and
// prints it. init needs the base window first, then the browser and its columns, then the month
// bar and buttons, and only then the first filtruj. From there each change of period goes through
// filtruj, which rebuilds the rows and records the period in UstawionyFiltr, where drukuj finds
// it. drukujCalosc builds a separate area for the year and leaves that field alone.
bool PlanKgw::init(platform::Window* parent, std::optional<bool> pokaz) {
  if (!PlanDokumentuZaksiegowanego::init(parent, {795, 500}, kTytul, 57, 24)) return false;
  auto& obszar = drawingArea();
  utworzPrzegladarke({5, 57}, "PKPiR", 4);
  auto& p = *Przegladarka;
  // Makes the block that computes a cell from the record current at the time of the call; past the
  // last record the cell is empty. The letter is kept as a bare pointer, so pass string literals
  // only.
  const auto kgw = [](int kolumna, const char* litera) {
    return [kolumna, litera] {
      return platform::Eof() ? Value() : Value(FunkcjeKsiegowe::WartoscKsiegowaKgw(kolumna, litera));
    };
  };
  p.addColumn([] { return platform::FieldGet(k::NR); }, 8, "Lp", "N");
  p.addColumn([] { return platform::Eof() ? Value() : Value(FunkcjeKsiegowe::dataZdarzeniaGospodarczego()); },
              10, naglowek({"Data zdarzenia", "lub operacji"}), "D");
  p.addColumn([] { return Value(platform::AllTrim(platform::FieldC(k::NUMER_DOK))); }, 25,
              naglowek({"Numer", "dowodu", "księgowego"}), "C");
  p.addColumn([] { return Value(platform::AllTrim(platform::FieldC(k::OPIS))); }, 40,
              naglowek({"Opis", "zdarzenia"}), "C");
  // Revenue by its account's letter: the account says which letters its rows' column 7 counts in.
  stopka_.emplace(p);
  // Tells the footer how many of the chosen letters an account belongs to. An account under b
  // alone gives 0 for the list {a}, and 1 both for {b} and for {a, b, c, d}.
  const auto litery = [](const std::vector<std::string>& wybrane) {
    return [wybrane](int konto) {
      int ile = 0;
      for (const std::string& l : wybrane)
        ile += podstawy::KontoKsiegowe::przychodyOKtorychMowaWArt24Ust1Pkt1Lit(konto, l) ? 1 : 0;
      return ile;
    };
  };
  for (const char* litera : {"a", "b", "c", "d"}) {
    const std::string ostatnia = std::string("pkt 1 lit. ") + litera + ".";
    p.addColumn(kgw(7, litera), 14, "Przychody\rart. 24 ust. 1\r" + ostatnia, "Z").kolumnaSumowana();
    // The cell and the footer total are computed separately, so a change to the column's code or
    // letter must be made in both calls.
    stopka_->sumuj(StopkaKsiegi::wartosc(7), litery({litera}));
  }
  p.addColumn(kgw(7, "a-d"), 14, naglowek({"RAZEM", "PRZYCHODY"}), "Z").kolumnaSumowana();
  stopka_->sumuj(StopkaKsiegi::wartosc(7), litery({"a", "b", "c", "d"}));
  p.addColumn(kgw(10, ""), 14, naglowek({"Koszty uzyskania", "przychodów"}), "Z").kolumnaSumowana();
  // The column block asks for code 10 alone, whereas its footer total is spelled out as the sum of
  // 10, 11, 13 and 14.
  stopka_->sumuj(StopkaKsiegi::wartosc(10) + "+" + StopkaKsiegi::wartosc(11) + "+" +
                 StopkaKsiegi::wartosc(13) + "+" + StopkaKsiegi::wartosc(14));
  p.addColumn(kgw(16, ""), 14, naglowek({"Koszty", "niestanowiące", "kosztów uzyskania", "przychodów"}), "Z")
      .kolumnaSumowana();
  stopka_->sumuj(StopkaKsiegi::wartosc(16, false));
  WidokKsiegi::zakonczKolumny(*this, p);
  pasek_.emplace(obszar, 1, [this](int miesiac) { filtruj(Value(miesiac)); });

  auto& r = WidokKsiegi::przyciski(*this, 130);
  klawisz(r.dodaj("Drukuj", 4, 600, [this] { drukuj(); }), 5);
  klawisz(r.dodaj("Drukuj całość", 4, 0, [this] { drukujCalosc(); }), 6);
  WidokKsiegi::usunIEwidencja(*this, r);
  r.rozmiesc(5);
  // Repeated here because drawingAreaResize passes over the bar until pasek_ exists; without this
  // call the new bar would stay uncentred.
  drawingAreaResize(drawingAreaCurrentSize());
  if (pokaz.value_or(true)) {
    show();
    filtruj(Value(std::max(platform::host().MiesiacKsiegowy, 1)));
  }
  return true;
}

void PlanKgw::filtruj(const Value& filtr) {
  // Nil stands for the period already shown. Before the first successful build that is nil too,
  // dni finds no period and the call ends without effect.
  const Value f = filtr.isNil() ? UstawionyFiltr : filtr;
  const auto dni = PasekMiesiecy::dni(f);
  if (!dni) return;
  // A build that failed leaves the period and its mark with the rows still shown.
  if (!pokazObszar(PodatkowaKsiegaPrzychodowIRozchodow::otworz(dni->first, dni->second, numerEwidencji)))
    return;
  pasek_->zaznacz(f);
  setTitle(PasekMiesiecy::tytul(kTytul, f, numerEwidencji));
  // Stored only after the build succeeded, so the printed period matches the rows in the browser.
  UstawionyFiltr = f;
  // The qualified call matters: a plain filtruj() is this class's override, which calls back into
  // this method and would never end.
  PlanDokumentuZaksiegowanego::filtruj();
}

void PlanKgw::drawingAreaResize(Size size) {
  PlanDokumentuZaksiegowanego::drawingAreaResize(size);
  if (pasek_) pasek_->wysrodkuj(drawingAreaCurrentSize(), 5);
}

bool PlanKgw::drukuj() {
  // Before a list was built it holds no rows of any period.
  if (!Przegladarka || !obszarZbudowany()) {
    platform::Niepowodzenie("Nie można wydrukować zestawienia: zestawienie nie zostało przygotowane.");
    return false;
  }
  // dni resolves a month as well, so filter 3 in the year 2024 prints as 01.03.2024 - 31.03.2024.
  const auto dni = PasekMiesiecy::dni(UstawionyFiltr);
  return platform::DrukujListe(*Przegladarka, kTytul,
                               dni ? platform::FormatujDate(dni->first, "DD.MM.RRRR") + " - " +
                                         platform::FormatujDate(dni->second, "DD.MM.RRRR")
                                   : std::string());
}

void PlanKgw::drukujCalosc() {
  const int rok = platform::host().RokKsiegowy;
  platform::KontekstZbioru biezacy;
  const int obszar = PodatkowaKsiegaPrzychodowIRozchodow::otworz(Date::fromYmd(rok, 1, 1),
                                                                 Date::fromYmd(rok, 12, 31), numerEwidencji);
  // A result of zero or less means no area was opened, so there is nothing to print or close.
  if (obszar <= 0) return;
  platform::DrukujListe(*Przegladarka, obszar, kTytul, "Rok " + std::to_string(rok), std::string());
  // ZamknijZbior takes no argument and works on the selected area, hence the year's area is
  // selected first, and only after printing is done with it.
  platform::Wybierz(obszar);
  platform::ZamknijZbior();
}

namespace {

// Constructing this constant registers the class, so the window can be created by name; it then
// has no parent.
const platform::ClassRegistrar kRejestracja{
    platform::ClassDef("PlanKgw").creates([](std::optional<bool> pokaz) -> std::shared_ptr<platform::Object> {
      return otworzOkno<PlanKgw>(nullptr, pokaz);
    })};

}  // namespace

}  // namespace ksiegi
