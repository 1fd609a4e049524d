// The built-in rate periods, the rate list of a date, its lookups and the VAT arithmetic.
#include <gtest/gtest.h>

#include "platform/testing/TestCompany.h"
#include "podstawy/rates/StawkiVAT.h"

namespace podstawy {
namespace {

using platform::Date;
using platform::Decimal;

Date d(int y, int m, int day) { return Date::fromYmd(y, m, day); }
using platform::testing::n;
ArgumentyStawek dnia(const Date& data) { return ArgumentyStawek::dnia(data); }

// Keeps the order of the list, so one comparison checks both the texts and the sorting.
std::vector<std::string> opisy(const std::vector<StawkaVAT>& stawki) {
  std::vector<std::string> wynik;
  wynik.reserve(stawki.size());
  for (const auto& s : stawki) wynik.push_back(s.opis);
  return wynik;
}

TEST(StawkiVAT, BuiltInPeriodsAnswerByDate) {
  // The first argument is a rate code, not a percentage: code 22 gives 22 in 2010 and 23 in 2012.
  EXPECT_EQ(StawkiVAT::wartosc(22, dnia(d(2010, 6, 15))), 22);
  EXPECT_EQ(StawkiVAT::wartosc(22, dnia(d(2012, 6, 15))), 23);
  EXPECT_EQ(StawkiVAT::opis(7, dnia(d(2020, 1, 1))), "8%");
  EXPECT_EQ(StawkiVAT::opisKrotki(7, dnia(d(2020, 1, 1))), "8%");
  EXPECT_EQ(StawkiVAT::opis(-1, dnia(d(2020, 1, 1))), "Zwolnione");
  EXPECT_EQ(StawkiVAT::opisKrotki(-2, dnia(d(2020, 1, 1))), "NP");
  // A code that no rate carries is answered with 0 and "Brak" instead of an error, so a caller
  // can't tell it from a real 0% by the value alone.
  EXPECT_EQ(StawkiVAT::wartosc(99, dnia(d(2020, 1, 1))), 0);
  EXPECT_EQ(StawkiVAT::opis(99, dnia(d(2020, 1, 1))), "Brak");
  EXPECT_EQ(StawkiVAT::wartosc(3, dnia(d(1991, 5, 1))), 3) << "before every period: the first period";
  // The reverse lookup takes a percentage and gives the code: 23 is found under code 22, while 22
  // is no percentage of 2020 and gives nothing. The -1 and 0 entries map to themselves.
  EXPECT_EQ(StawkiVAT::StawkaWBazieDanych(23, dnia(d(2020, 1, 1))), 22);
  EXPECT_EQ(StawkiVAT::StawkaWBazieDanych(22, dnia(d(2020, 1, 1))), std::nullopt);
  EXPECT_EQ(StawkiVAT::StawkaWBazieDanych(-1, dnia(d(2020, 1, 1))), -1);
  EXPECT_EQ(StawkiVAT::StawkaWBazieDanych(0, dnia(d(2020, 1, 1))), 0);
}

TEST(StawkiVAT, ListsAreCopies) {
  auto lista = StawkiVAT::Stawki(dnia(d(2020, 1, 1)));
  // An ASSERT, because a shorter list would make the index below invalid.
  ASSERT_EQ(lista.size(), 7u);
  // Writes into the returned list; the lookup that follows must still read 23, so callers may
  // change their list without affecting later answers.
  lista[0].procent = 99;
  EXPECT_EQ(StawkiVAT::wartosc(22, dnia(d(2020, 1, 1))), 23);
  // Sorting goes by falling percentage, and the entries that are no percentage come after 0%.
  EXPECT_EQ(opisy(StawkiVAT::Sort(StawkiVAT::Stawki(dnia(d(2020, 1, 1))))),
            (std::vector<std::string>{"23%", "8%", "5%", "4%", "0%", "Zwolnione", "Nie podlega"}));
}

TEST(StawkiVAT, NumberTexts) {
  EXPECT_EQ(StawkiVAT::StrTrim(23), "23");
  EXPECT_EQ(StawkiVAT::StrTrim(n("5.5")), "5.5");
  // Trailing zeros of the fraction are dropped, but significant digits stay: 5.50 becomes 5.5 and
  // 13.25 is kept whole.
  EXPECT_EQ(StawkiVAT::StrTrim(n("5.50")), "5.5");
  EXPECT_EQ(StawkiVAT::StrTrim(n("13.25")), "13.25");
}

TEST(StawkiVAT, OneStopShopListTakesTheCountrysRates) {
  ArgumentyStawek oss = dnia(d(2024, 3, 1));
  // The list comes from the country only when typFakt asks for it; 21 here and 23 further down
  // both do.
  oss.typFakt = 21;
  oss.kraj = "DE";
  auto lista = StawkiVAT::Stawki(oss);
  ASSERT_EQ(lista.size(), 3u);
  // The codes stay those of the home list and only the percentages change: code 22 carries 19 for
  // DE.
  EXPECT_EQ(lista[0].kod, 22);
  EXPECT_EQ(lista[0].procent, 19);
  EXPECT_EQ(lista[0].opis, "19%");
  EXPECT_EQ(lista[1].kod, 7);
  EXPECT_EQ(lista[1].procent, 7);
  EXPECT_EQ(lista[2].kod, -1);
  // A country without rates is no error: only the -1 entry is left.
  oss.kraj = "ZZ";
  lista = StawkiVAT::Stawki(oss);
  ASSERT_EQ(lista.size(), 1u);
  EXPECT_EQ(lista[0].kod, -1);
  oss.kraj = "IE";
  oss.typFakt = 23;
  lista = StawkiVAT::Stawki(oss);
  ASSERT_EQ(lista.size(), 5u);
  // A country may have further rates under other codes, and a fractional percentage keeps its
  // decimals in the text.
  EXPECT_EQ(lista[3].kod, 3);
  EXPECT_EQ(lista[3].opis, "4.8%");
}

TEST(StawkiVAT, Multipliers) {
  // The multiplier is the percentage over 100, and the gross one is 1 more. For code -1 that makes
  // 0 and 1, so the gross equals the net.
  EXPECT_EQ(StawkiVAT::wartoscVAT(22, dnia(d(2020, 1, 1))), n("0.23"));
  EXPECT_EQ(StawkiVAT::wartoscBrutto(22, dnia(d(2020, 1, 1))), n("1.23"));
  EXPECT_EQ(StawkiVAT::wartoscVAT(-1, dnia(d(2020, 1, 1))), 0);
  EXPECT_EQ(StawkiVAT::wartoscBrutto(-1, dnia(d(2020, 1, 1))), 1);
}

struct RateFromAmounts {
  const char* netto;
  const char* vat;
  const char* tolerancja;  // nullptr: the default
  // A whole percentage, or nullopt when no rate is to match.
  std::optional<int> oczekiwana;
};

TEST(StawkiVAT, RateFromNetAndVat) {
  // At 8% the VAT on 100.00 is 8.00. By default a difference of 0.04 or 0.05 still matches and
  // 0.07 does not, until the tolerance is raised to 0.10. VAT with the opposite sign to the net
  // matches no rate.
  const RateFromAmounts przypadki[] = {
      {"100.00", "23.00", nullptr, 23},
      {"100.00", "8.04", nullptr, 8},
      {"100.00", "8.07", nullptr, std::nullopt},
      {"100.00", "0", nullptr, 0},
      {"100.00", "8.07", "0.10", 8},
      {"100.00", "8.05", nullptr, 8},
      {"100.00", "-23.00", nullptr, std::nullopt},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(std::string(p.netto) + " " + p.vat);
    // The second argument is the VAT amount, although the name speaks of Brutto. A null tolerance
    // must go through the shorter call, or the default would not be tested.
    auto wynik = p.tolerancja ? StawkiVAT::naPodstawieNettoIBrutto(n(p.netto), n(p.vat), dnia(d(2020, 1, 1)),
                                                                   n(p.tolerancja))
                              : StawkiVAT::naPodstawieNettoIBrutto(n(p.netto), n(p.vat), dnia(d(2020, 1, 1)));
    if (p.oczekiwana)
      EXPECT_EQ(wynik, std::optional<Decimal>(*p.oczekiwana));
    else
      EXPECT_EQ(wynik, std::nullopt);
  }
}

struct Combination {
  const char* netto;
  const char* vat;
  std::optional<std::array<const char*, 4>> czesci;  // net and VAT of the 23% part, then of the 8% part
};

TEST(StawkiVAT, SplitOverTwoRates) {
  // The 23% net is (VAT - 0.08 * net) / 0.15: for 3279.00 and 412.62 that is 150.30 / 0.15 =
  // 1002.00, and the rest goes to 8%. For 123.45 the rounded VAT parts are 0.20 and 9.80, which
  // miss 10.01 by a grosz, so no split is expected. VAT above 23% of the net gives a negative 8%
  // part.
  const Combination przypadki[] = {
      {"3279.00", "412.62", {{"1002.00", "230.46", "2277.00", "182.16"}}},
      {"100.00", "15.50", {{"50.00", "11.50", "50.00", "4.00"}}},
      {"123.45", "10.01", std::nullopt},
      {"100.00", "30.00", {{"146.67", "33.73", "-46.67", "-3.73"}}},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(std::string(p.netto) + " " + p.vat);
    auto wynik = StawkiVAT::jakoKombinacjaStawek(n(p.netto), n(p.vat), dnia(d(2020, 1, 1)));
    if (!p.czesci) {
      EXPECT_EQ(wynik, std::nullopt);
      continue;
    }
    // Stops the test before an empty result is dereferenced.
    ASSERT_TRUE(wynik);
    const auto& c = *p.czesci;
    EXPECT_EQ((*wynik)[0], (StawkiVAT::Czesc{n(c[0]), n(c[1]), 23}));
    EXPECT_EQ((*wynik)[1], (StawkiVAT::Czesc{n(c[2]), n(c[3]), 8}));
  }
  // This country's list holds only the -1 entry, so there are no two rates to split over, even
  // though 23 on 100 fits a single home rate.
  ArgumentyStawek jednaStawka = dnia(d(2020, 1, 1));
  jednaStawka.typFakt = 21;
  jednaStawka.kraj = "ZZ";
  EXPECT_EQ(StawkiVAT::jakoKombinacjaStawek(100, 23, jednaStawka), std::nullopt);
}

}  // namespace
}  // namespace podstawy
