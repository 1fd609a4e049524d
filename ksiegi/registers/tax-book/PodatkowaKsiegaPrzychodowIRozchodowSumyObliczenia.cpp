// The detailed tax-book totals: one walk of the year's book, then the month, cumulative, income and
// statement tables from its monthly sums.
#include "ksiegi/registers/tax-book/PodatkowaKsiegaPrzychodowIRozchodowSumyObliczenia.h"

#include <algorithm>

#include "ksiegi/dictionary/INWENT.h"
#include "ksiegi/registers/tax-book/PodatkowaKsiegaPrzychodowIRozchodow.h"
#include "platform/core/Words.h"
#include "platform/data/DataLayer.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"
#include "platform/ui/OknoPostepu.h"
#include "podstawy/documents/FunkcjeKsiegowe.h"

namespace ksiegi {

using platform::Date;
using platform::Decimal;
using Obliczenia = PodatkowaKsiegaPrzychodowIRozchodowSumyObliczenia;

// Computes the tables of the detailed totals from one walk of the year's book. The captions
// returned here fix the number and order of the sum rows, and oblicz addresses amounts by those
// positions, so a change of order here must be carried through there. The przygotuj variants
// settle the dates and the last month M, and oblicz leaves its results in public members, which
// are meaningful once one of them has run.
std::vector<std::string> Obliczenia::opisySum(int rodzaj) {
  std::vector<std::string> o = {"Sprzedaż towarów handlowych i usług",
                                "Pozostałe przychody",
                                "Razem sprzedaż",
                                rodzaj == 4
                                    ? "Zakup materiałów (surowców) i towarów handlowych wg. cen zakupu"
                                    : "Zakup towarów handlowych i materiałów wg. cen zakupu",
                                "Koszty uboczne zakupów",
                                "Koszty reprezentacji i reklamy objęte limitem",
                                "Wynagrodzenia w gotówce i naturze",
                                "Pozostałe wydatki",
                                "Razem wydatki",
                                "Inne"};
  if (rodzaj == 3 || rodzaj == 4) o.push_back("Koszty działalności badawczo-rozwojowej");
  return o;
}

// The period runs from the first day of the year to the end of the month; a month outside 1 to 12
// is pulled to the nearer end, so 0 means January.
void Obliczenia::przygotuj(int miesiac, std::optional<int> numerEwidencji) {
  const int rok = platform::host().RokKsiegowy;
  miesiac = std::clamp(miesiac, 1, 12);
  oblicz(platform::PierwszyDzienRoku(rok), platform::OstatniDzienMiesiaca(rok, miesiac), miesiac,
         numerEwidencji);
}

void Obliczenia::przygotuj(const Date& od, const Date& doDnia, std::optional<int> numerEwidencji) {
  oblicz(od, doDnia, doDnia.month(), numerEwidencji);
}

// M must be 1 to 12, as it indexes the month tables. The steps build on each other: monthly sums,
// subtotals, cumulative sums, limit, stocktakings, statement, and finally the trimming of the
// tables.
void Obliczenia::oblicz(const Date& od, const Date& doDnia, int M, std::optional<int> numerEwidencji) {
  const int obszar = platform::Wybrany();
  rodzaj = PodatkowaKsiegaPrzychodowIRozchodow::rodzajKsiegi();
  const std::vector<std::string> opisy = opisySum(rodzaj);
  const size_t N = opisy.size();

  aSumaMiesiaca.clear();
  for (const auto& o : opisy) aSumaMiesiaca.push_back({o, {}});
  // Twelve rows are prepared whatever M is, then cut to M at the end.
  aSumaPoszczegolnychMiesiecy.assign(12, {});
  aDochodBiezaco.assign(12, {});
  for (int m = 1; m <= 12; ++m) {
    aSumaPoszczegolnychMiesiecy[m - 1] = {platform::MiesiacE(m), std::vector<Decimal>(N)};
    aDochodBiezaco[m - 1] = {platform::MiesiacE(m), std::vector<Decimal>(3)};
  }
  // The copies are taken while the amounts are still zero, to get month names and rows of the same
  // size.
  aSumaNarastajaco = aSumaPoszczegolnychMiesiecy;
  aDochodNarastajaco = aDochodBiezaco;

  // The year's whole book; the period works on the booking dates.
  PodatkowaKsiegaPrzychodowIRozchodow::przegladajRok(
      od, doDnia, M, numerEwidencji,
      [&](int miesiac, const PodatkowaKsiegaPrzychodowIRozchodow::Wartosci& w) {
        auto& kwoty = aSumaPoszczegolnychMiesiecy[miesiac - 1].kwoty;
        for (size_t j = 0; j < N; ++j) kwoty[j] += w[j];  // columns 7 onwards
      });

  for (int m = 1; m <= M; ++m) {
    auto& s = aSumaPoszczegolnychMiesiecy[m - 1].kwoty;
    // The two subtotals are recomputed from their parts, replacing what the walk added there:
    // sales of 1000 and other revenue of 200 give 1200.
    s[2] = s[0] + s[1];
    // Representation costs belong to the expenses for kind 1 alone: with 50, wages 300 and other
    // 100 the total is 450, for another kind 400.
    s[8] = (rodzaj == 1 ? s[5] : Decimal()) + s[6] + s[7];
    auto& d = aDochodBiezaco[m - 1].kwoty;
    // Revenue, costs, income. Purchases and their side costs are outside the expenses total, so
    // they are added here: 1200 against 500 + 20 + 450 gives costs 970 and income 230.
    // Stocktakings play no part in these monthly figures.
    d = {s[2], s[3] + s[4] + s[8], s[2] - (s[3] + s[4] + s[8])};
  }
  // The single-month table shows month M, the last of the period, and is copied after the
  // subtotals are in place.
  for (size_t j = 0; j < N; ++j) aSumaMiesiaca[j].kwota = aSumaPoszczegolnychMiesiecy[M - 1].kwoty[j];
  // Months go upwards because each row adds to the finished row before it.
  for (int m = 1; m <= M; ++m) {
    for (size_t c = 0; c < N; ++c)
      aSumaNarastajaco[m - 1].kwoty[c] = (m == 1 ? Decimal() : aSumaNarastajaco[m - 2].kwoty[c]) +
                                         aSumaPoszczegolnychMiesiecy[m - 1].kwoty[c];
    for (size_t c = 0; c < 3; ++c)
      aDochodNarastajaco[m - 1].kwoty[c] =
          (m == 1 ? Decimal() : aDochodNarastajaco[m - 2].kwoty[c]) + aDochodBiezaco[m - 1].kwoty[c];
  }
  const auto& C = aSumaNarastajaco[M - 1].kwoty;
  // A quarter of one percent of the cumulative revenue, rounded to two places: 100000 gives
  // 250.00. Other kinds have a limit of zero.
  const Decimal limit = rodzaj == 1 ? platform::Zaokraglij(C[2] * Decimal::parse("0.0025"), 2) : Decimal();
  // The remainder turns negative once the limit is exceeded: 250 less 300 shows -50.
  aKosztyReprezentacjiIReklamy = {{"Limit kosztów reprezentacji i reklamy", limit},
                                  {"Koszty reprezentacji i reklamy", C[5]},
                                  {"Pozostało do wykorzystania", limit - C[5]}};

  // Stocktakings: row 1 opens the year, row m + 1 closes month m; the first one that counts is the
  // start, the last one that counts up to the period's month the end.
  Decimal poczatek, koniec;
  {
    platform::KontekstZbioru inwent;
    if (inwent.otworz("INWENT")) {
      platform::GoTop();
      // The first row is a fallback for both values, used when no row counts for the tax. With no
      // file or no rows both stay at zero.
      if (!platform::Eof()) poczatek = platform::FieldN(kolumny::INWENT::WARTOSC);
      koniec = poczatek;
      bool znaleziony = false;
      int wiersz = 1;
      // Rows are matched to months by position, not by a month field: for M = 3 the rows read are
      // the opening one and the closings of January to March.
      for (; !platform::Eof() && wiersz <= M + 1; platform::Skip(1), ++wiersz) {
        if (!platform::FieldL(kolumny::INWENT::PODLEGA)) continue;
        if (!znaleziony) {
          // The first counting row sets both ends, so if it is the only one, the two cancel out in
          // the costs.
          poczatek = koniec = platform::FieldN(kolumny::INWENT::WARTOSC);
          znaleziony = true;
        } else {
          koniec = platform::FieldN(kolumny::INWENT::WARTOSC);
        }
      }
    }
  }

  const std::string w4 = "    ";
  const std::string w3 = "   ";
  // Costs are opening stock plus purchases, side costs and expenses, less closing stock: 1000 +
  // 5000 + 200 + 800 - 1500 = 5500.
  const Decimal r8 = poczatek + C[3] + C[4] - koniec + C[8];
  if (rodzaj == 1) {
    // Expenses of kind 1 hold the representation costs in full, so they are taken out and put back
    // up to the limit: with 300 spent and a limit of 250, r9 is 50 below r8. Within the limit both
    // are equal.
    const Decimal r9 = r8 - C[5] + std::min(limit, C[5]);
    // The last row has to remain the final income, because nDochodOsiagniety is read from it; for
    // this kind that is the income with the limit applied.
    aDochodRoczny = {
        {"1. Przychód (kol.9)", C[2]},
        {"2. Wartość spisu z natury na początek roku podatkowego", poczatek},
        {w4 + "plus wydatki na zakup towarów handlowych i materiałów (kol.10)", C[3]},
        {w4 + "plus wydatki na koszty uboczne zakupu (kol.11)", C[4]},
        {w4 + "minus wartość spisu z natury na koniec roku podatkowego", koniec},
        {w4 + "plus kwota wydatków (kol.15)", C[8]},
        {w4 + "minus wartość wynagrodzeń w naturze ujętych w innych kolumnach księgi", Decimal()},
        {w4 + "Razem koszty uzyskania przychodu", r8},
        {w4 + "Razem koszty uzyskania przychodu (bez kosztów reprezentacji i reklamy)", r9},
        {"3. PRZYCHÓD", C[2]},
        {w4 + "minus KOSZTY UZYSKANIA PRZYCHODÓW", r8},
        {w3 + "DOCHÓD", C[2] - r8},
        {"3. PRZYCHÓD", C[2]},
        {w4 + "minus KOSZTY UZYSKANIA PRZYCHODÓW (bez kosztów reprezentacji i reklamy)", r9},
        {w3 + "DOCHÓD (bez kosztów reprezentacji i reklamy)", C[2] - r9}};
  } else {
    // These kinds share one statement without the limit rows; kind 4 differs in its captions,
    // while the amounts come from the same positions.
    const bool k4 = rodzaj == 4;
    aDochodRoczny = {
        {k4 ? "1. Przychód (kol.11)" : "1. Przychód (kol.9)", C[2]},
        {"2. Wartość spisu z natury na początek roku podatkowego", poczatek},
        {w4 + (k4 ? "plus wydatki na zakup materiałów (surowców) i towarów handlowych (kol.12)"
                  : "plus wydatki na zakup towarów handlowych i materiałów (kol.10)"),
         C[3]},
        {w4 + (k4 ? "plus wydatki na koszty uboczne zakupu (kol.13)"
                  : "plus wydatki na koszty uboczne zakupu (kol.11)"),
         C[4]},
        {w4 + "minus wartość spisu z natury na koniec roku podatkowego", koniec},
        {w4 + (k4 ? "plus kwota wydatków (kol.16)" : "plus kwota wydatków (kol.14)"), C[8]},
        {w4 + "minus wartość wynagrodzeń w naturze ujętych w innych kolumnach księgi", Decimal()},
        {w4 + "Razem koszty uzyskania przychodu", r8},
        {"3. PRZYCHÓD", C[2]},
        {w4 + "minus KOSZTY UZYSKANIA PRZYCHODÓW", r8},
        {w3 + "DOCHÓD", C[2] - r8}};
  }
  nWartoscSpisuZNaturyNaPoczatekRokuPodatkowego = poczatek;
  nWartoscSpisuZNaturyNaKoniecRokuPodatkowego = koniec;
  nRazemKosztyUzyskaniaPrzychodu = r8;
  nDochodOsiagniety = aDochodRoczny.back().kwota;

  aSumaPoszczegolnychMiesiecy.resize(M);
  aSumaNarastajaco.resize(M);
  aDochodBiezaco.resize(M);
  aDochodNarastajaco.resize(M);
  // Drops the representation row for kinds without the limit, after all use of the fixed
  // positions. The month tables keep theirs, so from here on wages are at index 5 in aSumaMiesiaca
  // but at 6 in a month's amounts.
  if (rodzaj != 1) aSumaMiesiaca.erase(aSumaMiesiaca.begin() + 5);
  platform::Wybierz(obszar);
}

namespace {
// Scripts get the month variant of przygotuj and two results, which have to be read after it has
// been called.
const platform::ClassRegistrar kRejestracja{
    platform::ClassDef("PodatkowaKsiegaPrzychodowIRozchodowSumyObliczenia")
        .creates([] { return std::make_shared<Obliczenia>(); })
        .method("przygotuj", [](Obliczenia& o, int miesiac,
                                std::optional<int> ewidencja) { o.przygotuj(miesiac, ewidencja); })
        .method("nDochodOsiagniety", &Obliczenia::nDochodOsiagniety)
        .method("nRazemKosztyUzyskaniaPrzychodu", &Obliczenia::nRazemKosztyUzyskaniaPrzychodu)};
}  // namespace

}  // namespace ksiegi
