// The compact tax-book totals window and its printout.
#include "ksiegi/registers/tax-book/PodatkowaKsiegaPrzychodowIRozchodowSumyKompaktowe.h"

#include <algorithm>

#include "platform/core/Words.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/print/WydrukRaportu.h"
#include "platform/services/HostContext.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/POLEZAZNACZENIA.h"
#include "platform/ui/Przegladarka.h"
#include "platform/ui/PrzyciskZIkona.h"
#include "platform/ui/XbpStaticScalable.h"
#include "podstawy/documents/Ewidencje.h"

namespace ksiegi {

using platform::Point;
using platform::Size;
using platform::Value;
using Okno = PodatkowaKsiegaPrzychodowIRozchodowSumyKompaktowe;

namespace {

// Shows one set of month records as a table with two tick boxes and prints the same records. The
// constructor computes them once; afterwards the boxes just change how they are read. array()
// decides which rows exist, komorka() turns a row and a book column into a value, and zmiana()
// rebuilds the rows after a tick. drukuj() hands the records, not the browser's rows, to
// DRUKUJSUMYKOMPAKTOWE, which lays out its own lines.
constexpr int kSzerokosc = 1295;
constexpr int kWysokosc = 570;

// A zero amount shows as a blank cell.
Value format(const platform::Decimal& d) { return d.isZero() ? Value() : Value(d); }

}  // namespace

// The order of the steps matters: the sums come first because the book kind in the first record
// chooses the columns, and the boxes come before the browser because array() reads their state.
Okno::PodatkowaKsiegaPrzychodowIRozchodowSumyKompaktowe(OkresSum okres, std::optional<int> numerEwidencji,
                                                        std::optional<bool> pokaz)
    : OknoModalne(Size{kSzerokosc, kWysokosc}, "Sumy"), numerEwidencji_(numerEwidencji) {
  // A local is enough here: the records are held by shared pointers and the opening stocktaking is
  // copied into the window.
  PodatkowaKsiegaPrzychodowIRozchodowSumyKompaktoweObliczenia obliczenia;
  // Two days win over a month when both are given; with neither, the period is January.
  aSumy_ = okres.dni ? obliczenia.przygotuj(okres.dni->first, okres.dni->second, numerEwidencji)
                     : obliczenia.przygotuj(okres.miesiac.value_or(1), numerEwidencji);
  inwentaryzacjaPoczatkowa_ = obliczenia.nInwentaryzacjaPoczatkowa;
  if (podstawy::Ewidencje::CzyPowinienPokazacNumer(numerEwidencji_))
    setTitle("Sumy - " + podstawy::Ewidencje::PelenNumer(numerEwidencji_));
  create();
  auto& obszar = drawingArea();
  auto& ramka = obszar.add<platform::XbpStaticScalable>(Point{10, 10}, Size{300, 35});
  ramka.create();
  oPoszczegolnychMiesiecy_ = &ramka.add<platform::POLEZAZNACZENIA>(Point{10, 10}, "Poszczególnych miesięcy");
  oNarastajaco_ = &ramka.add<platform::POLEZAZNACZENIA>(Point{200, 10}, "Narastająco");
  for (auto* pole : {oPoszczegolnychMiesiecy_, oNarastajaco_}) {
    pole->selected = [this, pole] { zmiana(*pole); };
    pole->create();
  }
  oPoszczegolnychMiesiecy_->UstawDana(true);

  // A throwaway January record, asked just for the visible columns and their headings; kind 1
  // stands in when there are no records.
  const Miesiac wzor(1, aSumy_.empty() ? 1 : aSumy_.front()->nRodzajPKPiR);
  for (int n = 1; n <= 20; ++n)
    if (wzor.pokazKolumne(n)) kolumny_.push_back(n);
  przegladarka_ = &obszar.add<platform::Przegladarka>(Point{10, 45}, Size{kSzerokosc - 20, 360});
  auto& p = *przegladarka_;
  p.create();
  p.nWiersze = 4;
  p.aArray = array();
  p.addColumn(
      [this, &p] {
        // With both boxes ticked, row 1 is January, row 2 its cumulative row, row 3 February. The
        // even rows hold no object, so they must be captioned before the record is read.
        const bool oba = oPoszczegolnychMiesiecy_->checked() && oNarastajaco_->checked();
        if (oba && p.nPos % 2 == 0) return Value("- narastająco");
        const Value w = p.wiersz();
        return w.isObject() ? Value(platform::MiesiacE(dynamic_cast<const Miesiac&>(*w.asObject()).nMiesiac))
                            : Value();
      },
      13, "Miesiąc", "C");
  // n is captured by value, so each column keeps its own book column number after the loop ends.
  for (int n : kolumny_)
    p.addColumn([this, &p, n] { return komorka(p.nPos, n); }, 13, wzor.kolumna(n), "Z").kolumnaSumowana();
  p.addColumn(
      [this, &p] {
        // A closing stocktaking is a state at the month's end, not a flow that adds up, so the
        // cumulative row of a pair stays blank and the column is not summed.
        const bool oba = oPoszczegolnychMiesiecy_->checked() && oNarastajaco_->checked();
        if (oba && p.nPos % 2 == 0) return Value();
        const Value w = p.wiersz();
        if (!w.isObject()) return Value();
        const auto& m = dynamic_cast<const Miesiac&>(*w.asObject());
        return m.nInwentaryzacja ? Value(*m.nInwentaryzacja) : Value();
      },
      13, "Inwentaryzacja\rkońcowa", "Z");
  p.addColumn([this, &p] { return komorka(p.nPos, 0); }, 13, "Dochód", "Z").kolumnaSumowana();
  p.setLeftFrozen(1);
  p.refreshAll();

  // Centres two buttons of 100 with a gap of 10: (1295 - 210) / 2 gives 542, and the second one
  // starts at 652.
  const int x = (kSzerokosc - 210) / 2;
  auto& ok = obszar.add<platform::PrzyciskZIkona>(Point{x, 10}, Size{100, 25}, "OK", 9);
  ok.skrotKlawiszowy(27);
  ok.activate = [this] { destroy(); };
  ok.create(603);
  auto& druk = obszar.add<platform::PrzyciskZIkona>(Point{x + 110, 10}, Size{100, 25}, "Drukuj", 4);
  druk.skrotKlawiszowy(platform::KlawiszF(5));
  druk.activate = [this] { drukuj(); };
  druk.create(210);
  if (pokaz.value_or(true)) show();
}

// Three months give three rows, or six with both boxes ticked. The rows share the records of
// aSumy_ instead of copying them, and komorka() relies on this same month-then-blank order.
platform::Array Okno::array() const {
  const bool oba = oPoszczegolnychMiesiecy_->checked() && oNarastajaco_->checked();
  platform::Array a;
  for (const auto& m : aSumy_) {
    a.push_back(Value(std::static_pointer_cast<platform::Object>(m)));
    if (oba) a.emplace_back();
  }
  return a;
}

// Takes the amounts from aSumy_ by row number, which is how a blank cumulative row still gets its
// figures.
Value Okno::komorka(int wiersz, int kolumna) const {
  const bool miesiace = oPoszczegolnychMiesiecy_->checked();
  const bool narastajaco = oNarastajaco_->checked();
  const bool oba = miesiace && narastajaco;
  // With both boxes ticked, rows 5 and 6 both lead to record 3: (5 + 1) / 2 and (6 + 1) / 2 in
  // whole numbers. Row 0 gives 0 and is turned away by the next check.
  const size_t i = oba ? static_cast<size_t>((wiersz + 1) / 2) : static_cast<size_t>(wiersz);
  if (i < 1 || i > aSumy_.size()) return {};
  const Miesiac& m = *aSumy_[i - 1];
  const bool wNarastajaco = oba ? wiersz % 2 == 0 : narastajaco;
  if (kolumna == 0) return format(wNarastajaco ? m.nDochodNarastajaco : m.nDochod);
  // Must stand before the arrays are indexed: a column past the last one of the book kind yields
  // an empty cell.
  if (kolumna < 0 || kolumna > m.ostatniaKolumna()) return {};
  return format(wNarastajaco ? m.aKolumnyNarastajaco[kolumna] : m.aKolumny[kolumna]);
}

// Unticking the last ticked box ticks the other one, so the table never ends up without figures.
// The rows are then rebuilt, because their number depends on both boxes.
void Okno::zmiana(platform::POLEZAZNACZENIA& pole) {
  if (!oPoszczegolnychMiesiecy_->checked() && !oNarastajaco_->checked())
    (&pole == oPoszczegolnychMiesiecy_ ? oNarastajaco_ : oPoszczegolnychMiesiecy_)->UstawDana(true);
  przegladarka_->aArray = array();
  przegladarka_->refreshAll();
}

std::vector<Value> Okno::stopka() const {
  // Under both boxes the cumulative rows would count every month again: only month rows add up.
  const bool oba = oPoszczegolnychMiesiecy_->checked() && oNarastajaco_->checked();
  // The places follow the browser's columns: month, book columns, stocktaking, income. With 8 book
  // columns there are 11 places; the sums go to 1 to 8 and 10, while 0 and 9 stay Nil.
  std::vector<Value> s(kolumny_.size() + 3);
  const int wierszy = static_cast<int>(przegladarka_->aArray.size());
  for (size_t c = 0; c < kolumny_.size() + 1; ++c) {
    platform::Decimal suma;
    for (int w = 1; w <= wierszy; ++w) {
      if (oba && w % 2 == 0) continue;
      const Value v = komorka(w, c < kolumny_.size() ? kolumny_[c] : 0);
      // komorka() returns Nil for a zero amount, so blanks are passed over here; a column of
      // blanks still gets a zero sum.
      if (v.isNumber()) suma += v.asNumber();
    }
    s[c < kolumny_.size() ? c + 1 : kolumny_.size() + 2] = Value(suma);
  }
  return s;
}

void Okno::drukuj() {
  DRUKUJSUMYKOMPAKTOWE(aSumy_, oPoszczegolnychMiesiecy_->checked(), oNarastajaco_->checked(),
                       inwentaryzacjaPoczatkowa_, numerEwidencji_, true);
}

bool DRUKUJSUMYKOMPAKTOWE(
    const std::vector<std::shared_ptr<PodatkowaKsiegaPrzychodowIRozchodowSumaKompaktowaMiesiaca>>& sumy,
    bool miesiace, bool narastajaco, std::optional<platform::Decimal> inwentaryzacjaPoczatkowa,
    std::optional<int> numerEwidencji, bool stopka) {
  using platform::FormatKomorki;
  // The first and last records are read below, so an empty list has to leave here.
  if (sumy.empty()) return false;
  const auto& wzor = *sumy.front();
  std::vector<int> kolumny;
  // The printout tries columns 7 to 17, a narrower range than the window's 1 to 20. Their amounts
  // are later read by number without a range check.
  for (int n = 7; n <= 17; ++n)
    if (wzor.pokazKolumne(n)) kolumny.push_back(n);
  platform::Raport raport;
  raport.tytul = "Sumy Podatkowej Księgi Przychodów i Rozchodów";
  raport.okres = platform::MiesiacE(1) + " - " + platform::MiesiacE(sumy.back()->nMiesiac) + " " +
                 std::to_string(platform::host().RokKsiegowy);
  if (podstawy::Ewidencje::CzyPowinienPokazacNumer(numerEwidencji))
    raport.filtr = "Ewidencja: " + podstawy::Ewidencje::PelenNumer(numerEwidencji);
  raport.orientacja = platform::Orientacja::Pozioma;
  // The columns are declared as month, book columns, stocktaking, income; the rows built below
  // must supply their cells in the same order.
  raport.kolumny.emplace_back("Miesiąc", 14);
  // Totals of month rows only: with the cumulative rows among them the last of those is the total.
  const bool sumuj = stopka && miesiace && !narastajaco;
  for (int n : kolumny) raport.kolumny.emplace_back(wzor.kolumna(n), 10, FormatKomorki::Kwota, sumuj);
  raport.kolumny.emplace_back("Inwentaryzacja\rkońcowa", 10, FormatKomorki::Kwota);
  raport.kolumny.emplace_back("Dochód", 10, FormatKomorki::Kwota, sumuj);
  platform::WydrukRaportu wydruk(raport);
  if (inwentaryzacjaPoczatkowa)
    wydruk.grupa("Inwentaryzacja początkowa: " + platform::FormatujKwote(*inwentaryzacjaPoczatkowa));
  for (const auto& m : sumy) {
    if (miesiace) {
      std::vector<Value> w{Value(platform::MiesiacE(m->nMiesiac))};
      for (int n : kolumny) w.emplace_back(m->aKolumny[n]);
      w.push_back(m->nInwentaryzacja ? Value(*m->nInwentaryzacja) : Value());
      w.emplace_back(m->nDochod);
      wydruk.wiersz(w);
    }
    if (narastajaco) {
      // Under its month's row the line is a continuation; printed alone it has to name the month
      // itself.
      std::vector<Value> w{Value(miesiace ? "- narastająco" : platform::MiesiacE(m->nMiesiac))};
      for (int n : kolumny) w.emplace_back(m->aKolumnyNarastajaco[n]);
      // An empty cell for the stocktaking keeps the cumulative income under its own heading.
      w.emplace_back();
      w.emplace_back(m->nDochodNarastajaco);
      wydruk.wiersz(w);
    }
  }
  return wydruk.zakoncz();
}

namespace {
// Constructing this static object registers the class under its name; the period arrives as a
// script value and is converted by OkresSum::z.
const platform::ClassRegistrar kRejestracja{
    platform::ClassDef("PodatkowaKsiegaPrzychodowIRozchodowSumyKompaktowe")
        .creates([](const Value& okres, std::optional<int> ewidencja, std::optional<bool> pokaz) {
          return std::make_shared<Okno>(OkresSum::z(okres), ewidencja, pokaz);
        })};
}  // namespace

}  // namespace ksiegi
