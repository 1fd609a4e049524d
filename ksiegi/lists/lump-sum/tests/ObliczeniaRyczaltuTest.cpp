// The lump-sum tax of a year against amounts worked out by hand: the carry of negative revenue, the
// insurance, loss, relief and bad-debt deductions split over the rates and carried, the rounding, and
// the periods of quarterly settlement.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "ksiegi/lists/lump-sum/ObliczeniaRyczaltu.h"
#include "platform/testing/TestCompany.h"

namespace ksiegi::testy {
namespace {

using platform::Decimal;
using platform::testing::n;

// A cell of the tax table (P) or of the income table (R), by row and column as the window numbers them.
struct Komorka {
  // P reads the cell through podstawa; any other letter reads it through przychod.
  char tabela;
  // Rows 1 to 12 are periods and row 13 is the total. In the 2022 relief case, row 13 of the tax
  // to pay is 0 + 1736.64 + 6000 = 7736.64.
  int wiersz;
  int kolumna;
  // Parsed and compared at two places, so 0 stands for 0.00.
  const char* kwota;
};

// A case has two steps because the calculation is constructed from a finished input: wejscie fills
// that input first, and przychody then adds revenue to the object built from it.
struct Przypadek {
  const char* nazwa;
  std::function<void(WejscieRyczaltu&)> wejscie;
  std::function<void(ObliczeniaRyczaltu&)> przychody;
  // Cells not listed here are not checked, so a case states just the ones it is about.
  std::vector<Komorka> oczekiwane;
  std::vector<std::string> odliczenia;  // "name=amount/code", in the list's order
};

// The order of the rates sets the number by which revenue is booked later: with 15 and 8.5, rate 1
// is 15 % and rate 2 is 8.5 %.
WejscieRyczaltu rok(int r, int miesiac, const std::vector<const char*>& stawki) {
  WejscieRyczaltu w;
  w.rok = r;
  w.miesiac = miesiac;
  for (const char* s : stawki) w.stawki.push_back(n(s));
  return w;
}

class ObliczeniaRyczaltuPrzypadki : public testing::TestWithParam<Przypadek> {};

TEST_P(ObliczeniaRyczaltuPrzypadki, GivesTheHandWorkedAmounts) {
  const Przypadek& p = GetParam();
  SCOPED_TRACE(p.nazwa);
  WejscieRyczaltu w;
  p.wejscie(w);
  ObliczeniaRyczaltu o(w);
  p.przychody(o);
  // Must follow the last revenue added and precede the first cell read, since the tables are
  // compared as this call leaves them.
  o.oblicz();
  for (const Komorka& k : p.oczekiwane) {
    SCOPED_TRACE(std::string(1, k.tabela) + "[" + std::to_string(k.wiersz) + "][" +
                 std::to_string(k.kolumna) + "]");
    const Decimal& v = k.tabela == 'P' ? o.podstawa(k.wiersz, k.kolumna) : o.przychod(k.wiersz, k.kolumna);
    EXPECT_EQ(v.toString(2), n(k.kwota).toString(2));
  }
  // An empty list means the deductions are not compared. A case that expects none has to say so
  // with the entry Brak odliczeń=0.00/0.
  if (!p.odliczenia.empty()) {
    std::vector<std::string> lista;
    for (const auto& od : o.odliczenia())
      lista.push_back(od.nazwa + "=" + od.kwota.toString(2) + "/" + std::to_string(od.kod));
    EXPECT_EQ(lista, p.odliczenia);
  }
}

// n = 1: P columns 1 base, 2 tax, 3 bases, 4 taxes, 5 to pay, 6 from revenue, 7 from the tax, 8 revenue,
// 9 exempt, 10 increases, 11 decreases; R columns 1 revenue, 2 total, 3 social, 4 health, 5 increases,
// 6 decreases. n = 2: P 5 bases, 6 taxes, 7 to pay, 8 from revenue, 10 revenue; R 3 total.
const Przypadek kPrzypadki[] = {
    {"negative January carried into February",
     [](WejscieRyczaltu& w) { w = rok(2024, 3, {"8.5"}); },
     [](ObliczeniaRyczaltu& o) {
       // The arguments are the period, the number of the rate, the revenue, and the private rental
       // revenue, which is kept apart because some deductions must not touch it.
       o.dodajPrzychod(1, 1, n("-1000"), {});
       o.dodajPrzychod(2, 1, n("3000"), {});
     },
     // February: 3000.00 - 1000.00 = 2000.00, x 8.5 % = 170.00; the revenue shown keeps -1000 / 3000.
     {{'P', 1, 1, "0"},
      {'P', 1, 2, "0"},
      {'P', 2, 1, "2000"},
      {'P', 2, 2, "170"},
      {'P', 2, 5, "170"},
      {'R', 1, 1, "-1000"},
      {'R', 2, 1, "3000"},
      {'P', 13, 5, "170"}},
     {"Brak odliczeń=0.00/0"}},
    {"negative January not carried with EPNPP",
     [](WejscieRyczaltu& w) {
       w = rok(2024, 3, {"8.5"});
       // Set after rok, which replaces the whole input; a flag set before that assignment would be
       // lost. The same order holds in the other cases.
       w.epnpp = true;
     },
     [](ObliczeniaRyczaltu& o) {
       o.dodajPrzychod(1, 1, n("-1000"), {});
       o.dodajPrzychod(2, 1, n("3000"), {});
     },
     // 3000.00 x 8.5 % = 255.00.
     {{'P', 1, 1, "0"}, {'P', 2, 1, "3000"}, {'P', 2, 2, "255"}},
     {}},
    {"2022 health and social insurance split by the rates' shares",
     [](WejscieRyczaltu& w) {
       w = rok(2022, 1, {"15", "8.5"});
       // Contributions are indexed from 0, so element 0 is January, while dodajPrzychod counts
       // months from 1.
       w.zdrowotneWspolnika[0] = n("500");
       w.spoleczneWspolnika[0] = n("1000");
     },
     [](ObliczeniaRyczaltu& o) {
       o.dodajPrzychod(1, 1, n("6000"), {});
       o.dodajPrzychod(1, 2, n("4000"), {});
     },
     // Health 500 x 6000/10000 = 300 and 200: 5700 / 3800; social 1000 x 0.6 = 600 and 400: 5100 / 3400;
     // taxes 5100 x 15 % = 765.00, 3400 x 8.5 % = 289.00; deductions 500 + 1000; revenue 8500 + 1500.
     {{'P', 1, 1, "5100"},
      {'P', 1, 3, "3400"},
      {'P', 1, 2, "765"},
      {'P', 1, 4, "289"},
      {'P', 1, 7, "1054"},
      {'P', 1, 8, "1500"},
      {'P', 1, 10, "10000"},
      {'R', 1, 4, "1000"},
      {'R', 1, 5, "500"}},
     {"Ubezpieczenie społeczne=1000.00/0", "Ubezpieczenie zdrowotne=500.00/0"}},
    {"2022 relief exempts 85528.00 and runs out in February",
     [](WejscieRyczaltu& w) {
       w = rok(2022, 3, {"12"});
       w.ulgaPeme = true;
     },
     [](ObliczeniaRyczaltu& o) {
       for (int m = 1; m <= 3; ++m) o.dodajPrzychod(m, 1, n("50000"), {});
     },
     // January all exempt; February 50000 - 35528 = 14472.00, x 12 % = 1736.64; March in full 6000.00.
     {{'P', 1, 1, "0"},
      {'P', 1, 9, "50000"},
      {'P', 1, 8, "50000"},
      {'P', 2, 1, "14472"},
      {'P', 2, 2, "1736.64"},
      {'P', 2, 9, "35528"},
      {'P', 3, 1, "50000"},
      {'P', 3, 2, "6000"},
      {'P', 13, 9, "85528"},
      {'P', 13, 5, "7736.64"}},
     {"Ulga dla pracujących seniorów=85528.00/154"}},
    {"2021 relief has no effect",
     [](WejscieRyczaltu& w) {
       // The flag is set, but for 2021 it must neither exempt revenue nor add an entry to the
       // deductions.
       w = rok(2021, 1, {"12"});
       w.ulgaPeme = true;
     },
     [](ObliczeniaRyczaltu& o) { o.dodajPrzychod(1, 1, n("50000"), {}); },
     {{'P', 1, 1, "50000"}, {'P', 1, 9, "0"}},
     {"Brak odliczeń=0.00/0"}},
    {"two relief flags give one entry and one limit",
     [](WejscieRyczaltu& w) {
       w = rok(2023, 1, {"12"});
       // Two separate limits would come to 171056.00 and exempt the whole 100000.00. With one
       // shared limit, 100000 - 85528 = 14472 stays taxed, and the entry carries the name of the
       // first flag.
       w.ulgaR4p = true;
       w.ulgaPow = true;
     },
     [](ObliczeniaRyczaltu& o) { o.dodajPrzychod(1, 1, n("100000"), {}); },
     {{'P', 1, 1, "14472"}, {'P', 1, 9, "85528"}},
     {"Ulga dla rodzin 4+=85528.00/153"}},
    {"2022 health above the other revenue is carried and never taken from private rental",
     [](WejscieRyczaltu& w) {
       w = rok(2022, 3, {"8.5"});
       w.zdrowotneWspolnika[0] = n("500");
     },
     [](ObliczeniaRyczaltu& o) {
       o.dodajPrzychod(1, 1, n("300"), n("1000"));
       o.dodajPrzychod(2, 1, n("1000"), {});
       o.dodajPrzychod(3, 1, {}, n("700"));
     },
     // January takes 300 (its other revenue), the rental 1000 stays; February the rest 200: 800;
     // March only rental: nothing left to take.
     {{'P', 1, 1, "1000"},
      {'P', 1, 6, "300"},
      {'P', 2, 1, "800"},
      {'P', 2, 6, "200"},
      {'P', 3, 1, "700"},
      {'P', 3, 6, "0"}},
     {}},
    {"a month of private rental only leaves the health pool for later",
     [](WejscieRyczaltu& w) {
       // January has no revenue besides rental, so the 400.00 stays whole and February takes it:
       // 1000 - 400 = 600.
       w = rok(2022, 2, {"8.5"});
       w.zdrowotneWspolnika[0] = n("400");
     },
     [](ObliczeniaRyczaltu& o) {
       o.dodajPrzychod(1, 1, {}, n("5000"));
       o.dodajPrzychod(2, 1, n("1000"), {});
     },
     {{'P', 1, 1, "5000"}, {'P', 1, 6, "0"}, {'P', 2, 1, "600"}, {'P', 2, 6, "400"}},
     {}},
    {"2021 health taken from the tax and carried",
     [](WejscieRyczaltu& w) {
       // For 2021 the contribution lowers the tax and not the base, as it does for 2022. The
       // income table shows the full 150.00 in January even though just 100.00 of it could be
       // used.
       w = rok(2021, 2, {"10"});
       w.zdrowotneWspolnika[0] = n("150");
     },
     [](ObliczeniaRyczaltu& o) {
       o.dodajPrzychod(1, 1, n("1000"), {});
       o.dodajPrzychod(2, 1, n("1000"), {});
     },
     // Taxes 100.00; January takes 100 of 150, February the 50 left.
     {{'P', 1, 4, "100"},
      {'P', 1, 7, "100"},
      {'P', 1, 5, "0"},
      {'P', 2, 7, "50"},
      {'P', 2, 5, "50"},
      {'R', 1, 4, "150"},
      {'P', 13, 5, "50"}},
     {}},
    {"2021 health with EP_MIES is not carried",
     [](WejscieRyczaltu& w) {
       w = rok(2021, 2, {"10"});
       // The 50.00 that January's tax cannot absorb is dropped, so February pays its full 100.00;
       // the case before this one carries it.
       w.epMies = true;
       w.zdrowotneWspolnika[0] = n("150");
     },
     [](ObliczeniaRyczaltu& o) {
       o.dodajPrzychod(1, 1, n("1000"), {});
       o.dodajPrzychod(2, 1, n("1000"), {});
     },
     {{'P', 1, 5, "0"}, {'P', 2, 7, "0"}, {'P', 2, 5, "100"}},
     {}},
    {"whole złoty: bases and the tax to pay rounded, the rate's tax in grosze",
     [](WejscieRyczaltu& w) {
       w = rok(2024, 2, {"8.5"});
       w.zaokraglaj = true;
     },
     [](ObliczeniaRyczaltu& o) {
       // The base is rounded before the rate is applied. Taken from 1000.60 directly, February's
       // tax would be 85.05 and not 85.09.
       o.dodajPrzychod(1, 1, n("1000.40"), {});
       o.dodajPrzychod(2, 1, n("1000.60"), {});
     },
     // 1000 x 8.5 % = 85.00; 1001 x 8.5 % = 85.085 -> 85.09, to pay 85.
     {{'P', 1, 1, "1000"}, {'P', 1, 2, "85"}, {'P', 2, 1, "1001"}, {'P', 2, 2, "85.09"}, {'P', 2, 5, "85"}},
     {}},
    {"2021 EP_MIES: a month's pool is the partner's and the cooperating persons' of that month",
     [](WejscieRyczaltu& w) {
       w = rok(2021, 2, {"10"});
       w.epMies = true;
       // The deduction list sums the contributions entered, 300 + 300 and 200 + 200, and not the
       // 100 + 500 that the two months could really deduct.
       w.spoleczneWspolnika = {n("300"), n("300")};
       w.spoleczneWspolpracujacych = {n("200"), n("200")};
     },
     [](ObliczeniaRyczaltu& o) {
       o.dodajPrzychod(1, 1, n("100"), {});
       o.dodajPrzychod(2, 1, n("1000"), {});
     },
     // January uses 100 of 500; February's pool is 500 again, not 900: 1000 - 500.
     {{'P', 1, 1, "0"}, {'P', 2, 1, "500"}, {'R', 2, 3, "500"}},
     {"Ubezpieczenie społeczne=600.00/0", "Ubezpieczenie społeczne osoby współpracującej=400.00/0"}},
    {"without EP_MIES the unused social insurance is carried",
     [](WejscieRyczaltu& w) {
       // January's pool is 500 and its revenue uses 100. The 400 left joins February's 500, so 900
       // is deducted and 1000 - 900 = 100 remains.
       w = rok(2021, 2, {"10"});
       w.spoleczneWspolnika = {n("300"), n("300")};
       w.spoleczneWspolpracujacych = {n("200"), n("200")};
     },
     [](ObliczeniaRyczaltu& o) {
       o.dodajPrzychod(1, 1, n("100"), {});
       o.dodajPrzychod(2, 1, n("1000"), {});
     },
     {{'P', 2, 1, "100"}, {'P', 2, 6, "900"}},
     {}},
    {"loss of earlier years deducted and carried",
     [](WejscieRyczaltu& w) {
       w = rok(2022, 2, {"10"});
       // January absorbs 1000 of the loss and February the other 500; the total row shows the
       // whole 1500 as used.
       w.strata = n("1500");
     },
     [](ObliczeniaRyczaltu& o) {
       o.dodajPrzychod(1, 1, n("1000"), {});
       o.dodajPrzychod(2, 1, n("1000"), {});
     },
     {{'P', 1, 1, "0"}, {'P', 2, 1, "500"}, {'P', 13, 6, "1500"}},
     {"Strata z lat ubiegłych=1500.00/0"}},
    {"bad-debt increase and a decrease carried past a small month",
     [](WejscieRyczaltu& w) { w = rok(2024, 3, {"10"}); },
     [](ObliczeniaRyczaltu& o) {
       o.dodajPrzychod(1, 1, n("1000"), {});
       // The arguments are the month, the increase and the decrease. The income table keeps the
       // full decrease of 1500 in February, while the tax table shows the part each month could
       // take, 1000 and then 500.
       o.dodajZmianyPrzychodu(1, n("200"), {});
       o.dodajPrzychod(2, 1, n("1000"), {});
       o.dodajZmianyPrzychodu(2, {}, n("1500"));
       o.dodajPrzychod(3, 1, n("2000"), {});
     },
     // January 1200; February 1000 - 1000 (of 1500); March 2000 - 500.
     {{'P', 1, 1, "1200"},
      {'P', 1, 10, "200"},
      {'P', 2, 1, "0"},
      {'P', 2, 11, "1000"},
      {'P', 3, 1, "1500"},
      {'P', 3, 11, "500"},
      {'R', 1, 5, "200"},
      {'R', 2, 6, "1500"}},
     {}},
    {"periods after the current one are empty and left out of the total",
     [](WejscieRyczaltu& w) { w = rok(2024, 2, {"10"}); },
     [](ObliczeniaRyczaltu& o) {
       // Revenue is booked for all twelve months although the current one is February, so the
       // total of 200 proves that the ten later ones are ignored.
       for (int m = 1; m <= 12; ++m) o.dodajPrzychod(m, 1, n("100"), {});
     },
     {{'P', 3, 1, "0"}, {'R', 3, 1, "0"}, {'P', 13, 1, "200"}, {'R', 13, 2, "200"}},
     {}},
};

INSTANTIATE_TEST_SUITE_P(Przypadki, ObliczeniaRyczaltuPrzypadki, testing::ValuesIn(kPrzypadki),
                         [](const testing::TestParamInfo<Przypadek>& i) {
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names, and the case names contain spaces. The index is used instead,
                           // and SCOPED_TRACE prints the readable name on a failure.
                           return "c" + std::to_string(i.index);
                         });

struct Okresy {
  // One flag for each quarter, true where its three months form a single period.
  std::array<bool, 4> kwartalnie;
  int miesiac;
  // The number of periods in the year, the period the month falls in, and the last row taken into
  // account, which in these cases is one past that period. Each quarterly quarter removes two
  // periods: one such quarter gives 12 - 2 = 10.
  int ilosc, okres, max;
  std::vector<std::string> nazwy;  // the first ones
};

TEST(OkresyRyczaltu, CountNameAndPlaceTheMonths) {
  // With only the first quarter settled quarterly, that quarter is period 1 and April becomes
  // period 2. Month 13 is placed in period 12.
  const Okresy przypadki[] = {
      {{false, false, false, false}, 3, 12, 3, 4, {"Styczeń", "Luty", "Marzec"}},
      {{true, true, true, true}, 5, 4, 2, 3, {"Kwartał I", "Kwartał II"}},
      {{true, true, true, true},
       12,
       4,
       4,
       5,
       {"Kwartał I", "Kwartał II", "Kwartał III", "Kwartał IV", "Razem"}},
      {{true, false, false, false}, 4, 10, 2, 3, {"Kwartał I", "Kwiecień"}},
      {{false, true, false, false}, 5, 10, 4, 5, {"Styczeń", "Luty", "Marzec", "Kwartał II", "Lipiec"}},
      {{false, false, false, false}, 13, 12, 12, 13, {}},
  };
  for (const Okresy& p : przypadki) {
    SCOPED_TRACE(std::to_string(p.miesiac));
    OkresyRyczaltu o(p.kwartalnie);
    EXPECT_EQ(o.ilosc(), p.ilosc);
    EXPECT_EQ(o.okresKsiegowy(p.miesiac), p.okres);
    EXPECT_EQ(o.maxUwzglednianyOkres(p.miesiac), p.max);
    // Compares as many names as the case lists, starting from the first. The list of a case must
    // therefore not be longer than nazwy().
    EXPECT_EQ(
        std::vector<std::string>(o.nazwy().begin(), o.nazwy().begin() + static_cast<long>(p.nazwy.size())),
        p.nazwy);
  }
}

TEST(ObliczeniaRyczaltu, AQuarterIsOnePeriodOfItsThreeMonthsContributions) {
  WejscieRyczaltu w = rok(2022, 5, {"10"});
  w.kwartalnie = {false, true, false, false};
  // Elements 3 to 5 are April to June. The current month is May, yet June's 100.00 counts too,
  // because the quarter is taken as a whole.
  for (size_t m = 3; m < 6; ++m) w.spoleczneWspolnika[m] = n("100");
  ObliczeniaRyczaltu o(w);
  // The 4 is a period number, not April: January to March are periods 1 to 3 and the second
  // quarter follows them.
  o.dodajPrzychod(4, 1, n("10000"), {});
  o.oblicz();
  // Period 4 is the second quarter: 10000 - 300 of its three months.
  EXPECT_EQ(o.podstawa(4, 1).toString(2), "9700.00");
  EXPECT_EQ(o.przychod(4, 3).toString(2), "300.00");
  EXPECT_EQ(o.P(), 10);
}

}  // namespace
}  // namespace ksiegi::testy
