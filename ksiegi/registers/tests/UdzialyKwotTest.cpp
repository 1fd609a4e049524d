// The column shares of the cash methods' payments worked out payment by payment on one memory, as a
// build does for a journal row's payments, against the whole list worked out afresh: the memory is
// reused only while the amounts, the base and the earlier payments are the ones it was worked out from.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "ksiegi/registers/ZaplatyOkresu.h"

namespace ksiegi::testy {
namespace {

using platform::Date;
using platform::Decimal;

struct Lista {
  std::vector<Decimal> kwoty;
  Decimal podstawa;
  ZaplatyOkresu::Zaplaty zaplaty;
};

void sprawdz(const Lista& l, ZaplatyOkresu::PamiecKwot& pamiec, const std::string& opis) {
  for (size_t ile = 1; ile <= l.zaplaty.size(); ++ile) {
    const ZaplatyOkresu::Zaplaty pierwsze(l.zaplaty.begin(),
                                          l.zaplaty.begin() + static_cast<std::ptrdiff_t>(ile));
    EXPECT_EQ(ZaplatyOkresu::udzialyKwot(l.kwoty, l.podstawa, pierwsze, pamiec),
              ZaplatyOkresu::udzialyKwot(l.kwoty, l.podstawa, pierwsze))
        << opis << ", " << ile << " payments";
  }
}

// Each payment's shares, rounded to the grosz with the rounding carried from amount to amount: an
// amount that is the whole base takes the whole payment, whatever the other amounts and signs, and an
// amount of 0 takes nothing.
TEST(UdzialyKwotTest, EachPaymentsSharesOfTheAmounts) {
  struct Przypadek {
    std::vector<const char*> kwoty;
    const char* podstawa;
    std::vector<const char*> zaplaty;
    std::vector<std::vector<const char*>> udzialy;
  };
  const std::vector<Przypadek> przypadki{
      {{"100.00"}, "100.00", {"33.33", "33.33", "33.34"}, {{"33.33"}, {"33.33"}, {"33.34"}}},
      {{"-100.00"}, "-100.00", {"-30.00", "-70.00"}, {{"-30.00"}, {"-70.00"}}},
      {{"60.00", "40.00"}, "100.00", {"33.33", "66.67"}, {{"20.00", "13.33"}, {"40.00", "26.67"}}},
      {{"100.00", "0.00", "50.00", "-50.00"},
       "100.00",
       {"40.00", "60.00"},
       {{"40.00", "0.00", "20.00", "-20.00"}, {"60.00", "0.00", "30.00", "-30.00"}}},
      {{"70.00", "30.00"}, "0.00", {"10.00"}, {{"0.00", "0.00"}}}};
  for (const Przypadek& p : przypadki) {
    std::vector<Decimal> kwoty;
    for (const char* k : p.kwoty) kwoty.push_back(Decimal::parse(k));
    ZaplatyOkresu::Zaplaty zaplaty;
    for (size_t i = 0; i < p.zaplaty.size(); ++i)
      zaplaty.emplace_back(Date::fromYmd(2025, 4, 1 + static_cast<int>(i)), Decimal::parse(p.zaplaty[i]));
    std::vector<std::vector<std::string>> udzialy;
    for (const std::vector<Decimal>& u :
         ZaplatyOkresu::udzialyKwot(kwoty, Decimal::parse(p.podstawa), zaplaty)) {
      udzialy.emplace_back();
      for (const Decimal& d : u) udzialy.back().push_back(d.toString(2));
    }
    std::vector<std::vector<std::string>> oczekiwane;
    for (const auto& u : p.udzialy) oczekiwane.emplace_back(u.begin(), u.end());
    EXPECT_EQ(udzialy, oczekiwane) << p.kwoty.front() << " of " << p.podstawa;
  }
}

TEST(UdzialyKwotTest, SharesFromTheMemoryAreThoseOfTheWholeList) {
  std::mt19937 los(20261215);
  auto kwota = [&](long long najwiecej) {
    const long long grosze = std::uniform_int_distribution<long long>(0, najwiecej)(los);
    return Decimal::fromUnits(los() % 8 == 0 ? -grosze : grosze, 2);
  };
  // One memory for every case: a row's memory meets other amounts, bases and payment lists.
  ZaplatyOkresu::PamiecKwot pamiec;
  for (int przypadek = 0; przypadek < 200; ++przypadek) {
    Lista l;
    for (int m = 0; m < 11; ++m) l.kwoty.push_back(los() % 3 == 0 ? kwota(999999) : Decimal());
    for (const Decimal& k : l.kwoty) l.podstawa += k;
    if (los() % 6 == 0) l.podstawa = los() % 2 == 0 ? Decimal() : kwota(999999);
    const int ile = 1 + static_cast<int>(los() % 4);
    for (int p = 0; p < ile; ++p) l.zaplaty.emplace_back(Date::fromYmd(2025, 4, 1 + p), kwota(99999));
    const std::string opis = "case " + std::to_string(przypadek);
    sprawdz(l, pamiec, opis);
    // The same row again with an earlier payment, one amount or the base changed.
    Lista inna = l;
    switch (los() % 3) {
      case 0:
        inna.zaplaty.front().second += Decimal::fromUnits(1, 2);
        break;
      case 1:
        inna.kwoty[los() % inna.kwoty.size()] += Decimal::fromUnits(1, 2);
        break;
      default:
        inna.podstawa += Decimal::fromUnits(1, 2);
        break;
    }
    sprawdz(inna, pamiec, opis + " changed");
    if (HasFailure()) return;
  }
}

}  // namespace
}  // namespace ksiegi::testy
