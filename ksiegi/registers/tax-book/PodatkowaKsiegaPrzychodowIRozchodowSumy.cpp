// The detailed tax-book totals window.
#include "ksiegi/registers/tax-book/PodatkowaKsiegaPrzychodowIRozchodowSumy.h"

#include <memory>

#include "ksiegi/registers/tax-book/PodatkowaKsiegaPrzychodowIRozchodow.h"
#include "platform/core/Words.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/GRUPAZAKLADEK.h"
#include "platform/ui/Przegladarka.h"
#include "platform/ui/PrzyciskZIkona.h"
#include "podstawy/documents/Ewidencje.h"

namespace ksiegi {

using platform::Array;
using platform::Point;
using platform::Size;
using platform::Value;
using Obliczenia = PodatkowaKsiegaPrzychodowIRozchodowSumyObliczenia;

namespace {

// Shows the tax-book totals of a period in a modal window, one tab per table, and prints the same
// tables. The constructor computes everything once, packs it into an array of seven tables and
// builds the tabs from that array, which drukuj later passes on unchanged. A table's position in
// the array is its slot number, and this ties together the data, the tab caption and the column
// layout. The class registration at the end creates the window from a generic value, which
// OkresSum::z turns into a date range or a month.
constexpr int kEsc = 27;

// Each row becomes a pair, description then amount, which the tabs read as element(1) and
// element(2).
Array wiersze(const std::vector<Obliczenia::Pozycja>& p) {
  Array a;
  for (const auto& x : p) a.push_back(Value(Array{Value(x.opis), Value(x.kwota)}));
  return a;
}
// The name comes first and the amounts follow in their own order, so element e of a row is kwoty[e
// - 2].
Array wiersze(const std::vector<Obliczenia::Miesiac>& m) {
  Array a;
  for (const auto& x : m) {
    Array w{Value(x.nazwa)};
    for (const auto& k : x.kwoty) w.push_back(Value(k));
    a.push_back(Value(std::move(w)));
  }
  return a;
}

// The headings of the columns of the monthly sums (element 1 the month), "" for a column the kind
// leaves out; lines joined by a carriage return.
std::vector<std::string> naglowkiSum(int rodzaj) {
  // All twelve places are kept for every kind, because the position of a heading is also the
  // element number in the row. For kind 2 element 7 is blank and wages stay at element 8; dropping
  // the blank would put later headings over the wrong amounts.
  return {"Miesiąc",
          "Sprzedaż\rtowarów\ri usług",
          "Pozostałe\rprzychody",
          "Razem\rprzychód",
          rodzaj == 4 ? "Zakup\rmateriałów\r(surowców) i\rtowarów\rhandlowych"
                      : "Zakup\rtowarów\rhandlowych\ri materiałów",
          "Koszty\ruboczne\rzakupu",
          rodzaj == 1 ? "Koszty\rreprezentacji\ri reklamy" : "",
          "Wynagrodzenia\rw gotówce\ri naturze",
          "Pozostałe\rwydatki",
          "Razem\rwydatki",
          "Inne",
          rodzaj >= 3 ? "Koszty\rdziałalności\rbadawczo-\rrozwojowej" : ""};
}

}  // namespace

Array PodatkowaKsiegaPrzychodowIRozchodowSumy::tablice(const Obliczenia& o) {
  // The order here must match the slots 1 to 7 of the constructor, which takes table slot - 1 for
  // each tab.
  return {Value(wiersze(o.aSumaMiesiaca)),    Value(wiersze(o.aSumaPoszczegolnychMiesiecy)),
          Value(wiersze(o.aSumaNarastajaco)), Value(wiersze(o.aKosztyReprezentacjiIReklamy)),
          Value(wiersze(o.aDochodBiezaco)),   Value(wiersze(o.aDochodNarastajaco)),
          Value(wiersze(o.aDochodRoczny))};
}

PodatkowaKsiegaPrzychodowIRozchodowSumy::PodatkowaKsiegaPrzychodowIRozchodowSumy(
    OkresSum okres, std::optional<int> numerEwidencji, std::optional<bool> pokaz)
    : OknoModalne(Size{780, 520}, "Sumy"), okres_(std::move(okres)), numerEwidencji_(numerEwidencji) {
  Obliczenia o;
  // A date range takes precedence over a month, and with neither given the month is 1.
  if (okres_.dni)
    o.przygotuj(okres_.dni->first, okres_.dni->second, numerEwidencji_);
  else
    o.przygotuj(okres_.miesiac.value_or(1), numerEwidencji_);
  aArray_ = tablice(o);
  const int miesiac = okres_.miesiacOkna();
  std::string tytul = "Sumy";
  if (podstawy::Ewidencje::CzyPowinienPokazacNumer(numerEwidencji_))
    tytul += " - " + podstawy::Ewidencje::PelenNumer(numerEwidencji_);
  setTitle(tytul);
  create();
  const int rodzaj = PodatkowaKsiegaPrzychodowIRozchodow::rodzajKsiegi();
  auto& obszar = drawingArea();
  zakladki_ = &obszar.add<platform::GRUPAZAKLADEK>(Point{5, 40}, Size{770, 470});
  const char* podpisy[] = {
      "Suma miesiąca",  "Sumy bieżąco",       "Sumy narastająco", "Koszty reprezentacji i reklamy",
      "Dochód bieżąco", "Dochód narastająco", "Dochód roczny"};
  for (int slot = 1; slot <= 7; ++slot) {
    // Skipping leaves the numbering alone, so slot 5 still takes the fifth caption and the fifth
    // table when the fourth tab is absent.
    if (slot == 4 && rodzaj != 1) continue;
    auto& zakladka = zakladki_->dodaj(podpisy[slot - 1]);
    auto& p = zakladka.add<platform::Przegladarka>(Point{10, 10}, Size{750, 430});
    p.aArray = aArray_.at(slot - 1).asArray();
    p.nWiersze = 5;
    // The inner function looks up the row each time it is called, not when the column is added. It
    // keeps e by value, since the loop variables passed in are gone by then, and refers to the
    // browser itself, which must outlive its columns. Elements count from 1, so element(2) reads
    // index 1.
    auto element = [&p](int e) { return [&p, e] { return p.wiersz().asArray().at(e - 1); }; };
    switch (slot) {
      case 1:
        p.addColumn(element(1), 40, "Opis", "C");
        p.addColumn(element(2), 15, platform::MiesiacE(miesiac), "Z");
        break;
      case 2:
      case 3: {
        const auto naglowki = naglowkiSum(rodzaj);
        p.addColumn(element(1), 13, naglowki[0], "C");
        for (int e = 2; e <= static_cast<int>(naglowki.size()); ++e) {
          // Leaves out the column but still advances e, keeping heading and element in step.
          if (naglowki[e - 1].empty()) continue;
          auto& k = p.addColumn(element(e), 13, naglowki[e - 1], "Z");
          // Rows of slot 3 already include the earlier months, so a sum over them would count
          // those again: months of 100 and 50 run as 100 and 150, which would add up to 250.
          if (slot == 2) k.kolumnaSumowana();
        }
        break;
      }
      case 4:
        p.addColumn(element(1), 40, "Opis", "C");
        p.addColumn(element(2), 15, "Kwota", "Z").kolumnaSumowana();
        break;
      case 5:
      case 6: {
        p.addColumn(element(1), 20, "Miesiąc", "C");
        const char* n[] = {"Przychód", "Koszty", "Dochód"};
        for (int e = 2; e <= 4; ++e) {
          auto& k = p.addColumn(element(e), 15, n[e - 2], "Z");
          // The same distinction as between slots 2 and 3: only the current amounts are summed,
          // not the running ones.
          if (slot == 5) k.kolumnaSumowana();
        }
        break;
      }
      case 7:
        p.addColumn(element(1), 75, "Wyliczenia dla " + platform::MiesiacE(miesiac), "C");
        p.addColumn(element(2), 15, "Kwota", "Z");
        break;
    }
    if (slot != 4) p.setLeftFrozen(1);
    p.create();
    przegladarki_[slot - 1] = &p;
  }
  for (auto* p : przegladarki_)
    if (p) p->refreshAll();
  // Centres the two buttons: two widths of 100 and a gap of 10 make 210, so the first starts at
  // 285 and the second at 395.
  const int x = (780 - 210) / 2;
  auto& ok = obszar.add<platform::PrzyciskZIkona>(Point{x, 10}, Size{100, 25}, "OK", 9);
  ok.skrotKlawiszowy(kEsc);
  ok.activate = [this] { destroy(); };
  ok.create(603);
  auto& druk = obszar.add<platform::PrzyciskZIkona>(Point{x + 110, 10}, Size{100, 25}, "Drukuj", 4);
  druk.skrotKlawiszowy(platform::KlawiszF(5));
  druk.activate = [this] { drukuj(); };
  druk.create(210);
  // A missing value counts as true. With false the window is built but not shown here, and its
  // tables are still ready for drukuj.
  if (pokaz.value_or(true)) show();
}

PodatkowaKsiegaPrzychodowIRozchodowSumy& PodatkowaKsiegaPrzychodowIRozchodowSumy::drukuj() {
  // Prints the tables computed in the constructor without recalculating them, while the book kind
  // is read anew at each call.
  DRUKUJSUMY(okres_, aArray_, numerEwidencji_, PodatkowaKsiegaPrzychodowIRozchodow::rodzajKsiegi());
  return *this;
}

OkresSum OkresSum::z(const platform::Value& v) {
  OkresSum o;
  // An array of two or more elements is a range, first date then last, and further elements are
  // ignored. Any other value is read as a month number.
  if (v.isArray() && v.asArray().size() >= 2)
    o.dni = {v.asArray()[0].asDate(), v.asArray()[1].asDate()};
  else
    o.miesiac = static_cast<int>(v.toInt());
  return o;
}

namespace {

// Registration happens as this static object is initialised, so no explicit call is needed.
const platform::ClassRegistrar kRejestracja{
    platform::ClassDef("PodatkowaKsiegaPrzychodowIRozchodowSumy")
        .creates([](const platform::Value& okres, std::optional<int> ewidencja, std::optional<bool> pokaz) {
          return std::make_shared<PodatkowaKsiegaPrzychodowIRozchodowSumy>(OkresSum::z(okres), ewidencja,
                                                                           pokaz);
        })};

}  // namespace
}  // namespace ksiegi
