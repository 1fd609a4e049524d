// The transaction-type code table: every code 0 to 24 (and some outside) against every VAT-procedure
// test, on the sales register (1) and a purchase register (2).
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <stdexcept>
#include <string>

#include "podstawy/stock/FunkcjeMagazynu.h"

namespace podstawy {
namespace {

using F = FunkcjeMagazynu;
using platform::Decimal;

// Needs no database: each test is a function of the code and, for some, of the register. The table
// gives the full set of codes for each test, so a code missing from a set is as much a statement
// as one in it.
TEST(TypyTransakcji, CodeTable) {
  // The codes for which each test is true; r = 1 and r = 2 where the register matters.
  struct Test {
    const char* nazwa;
    // Takes the code and the register. The tests that do not depend on the register are wrapped so
    // that they ignore the second number, and one loop serves them all.
    std::function<bool(int, int)> f;
    std::set<int> sprzedaz, zakup;
  };
  // The same code can mean different things in the two registers: 3 is an export in the first and
  // an import of goods in the second, and 1 is a supply in the first and an acquisition in the
  // second. The set of odwrotneObciazenie joins those of podatnikiemJestNabywca and
  // pozaTerytoriumKraju.
  const Test testy[] = {
      {"ktorakolwiekKrajowa", [](int t, int) { return F::ktorakolwiekKrajowa(t); }, {0, 11}, {0, 11}},
      {"podatnikiemJestNabywca", [](int t, int) { return F::podatnikiemJestNabywca(t); }, {2, 9}, {2, 9}},
      {"pozaTerytoriumKraju", [](int t, int) { return F::pozaTerytoriumKraju(t); }, {4, 6}, {4, 6}},
      {"pozaTerytoriumKrajuArt100", [](int t, int) { return F::pozaTerytoriumKrajuArt100(t); }, {6}, {6}},
      {"odwrotneObciazenie", [](int t, int) { return F::odwrotneObciazenie(t); }, {2, 4, 6, 9}, {2, 4, 6, 9}},
      {"importUslug", [](int t, int) { return F::importUslug(t); }, {7, 19}, {7, 19}},
      {"importTowarow", [](int t, int r) { return F::importTowarow(t, r); }, {}, {3}},
      {"importTowarow33a", [](int t, int) { return F::importTowarow33a(t); }, {16}, {16}},
      {"eksportTowarow", [](int t, int r) { return F::eksportTowarow(t, r); }, {3}, {}},
      {"wewnatrzwspolnotowaDostawaTowarow",
       [](int t, int r) { return F::wewnatrzwspolnotowaDostawaTowarow(t, r); },
       {1},
       {}},
      {"wewnatrzwspolnotoweNabycieTowarow",
       [](int t, int r) { return F::wewnatrzwspolnotoweNabycieTowarow(t, r); },
       {},
       {1}},
      {"wewnatrzwspolnotoweNabycieSrodkaTransportu",
       [](int t, int r) { return F::wewnatrzwspolnotoweNabycieSrodkaTransportu(t, r); },
       {},
       {5}},
      {"wewnatrzwspolnotoweNabyciePaliwSilnikowych",
       [](int t, int r) { return F::wewnatrzwspolnotoweNabyciePaliwSilnikowych(t, r); },
       {},
       {10}},
      {"mechanizmPodzielonejPlatnosci",
       [](int t, int) { return F::mechanizmPodzielonejPlatnosci(t); },
       {20},
       {20}},
      {"podatekNaleznySpisZNatury", [](int t, int) { return F::podatekNaleznySpisZNatury(t); }, {12}, {12}},
      {"OSS", [](int t, int) { return F::OSS(t); }, {21, 23}, {21, 23}},
      {"IOSS", [](int t, int) { return F::IOSS(t); }, {22}, {22}},
      {"OneStopShopLubImportOneStopShop",
       [](int t, int) { return F::OneStopShopLubImportOneStopShop(t); },
       {21, 22, 23},
       {21, 22, 23}},
      {"wartosciDokumentuZapisaneWWalucieObcej",
       [](int t, int) { return F::wartosciDokumentuZapisaneWWalucieObcej(t); },
       {21, 22, 23},
       {21, 22, 23}},
      {"doWyliczeniaProporcji",
       [](int t, int r) { return F::doWyliczeniaProporcji(t, r); },
       {0, 1, 2, 3, 4, 6, 9, 11, 20},
       {}},
      {"wymaganyKodPL",
       [](int t, int) { return F::wymaganyKodPL(t); },
       {1, 5, 6, 7, 10, 19, 21, 22, 23, 24},
       {1, 5, 6, 7, 10, 19, 21, 22, 23, 24}},
  };
  for (const auto& test : testy) {
    SCOPED_TRACE(test.nazwa);
    for (int t = 0; t <= 24; ++t) {
      SCOPED_TRACE(t);
      // Both sides are booleans, so a wrong yes and a wrong no both fail.
      EXPECT_EQ(test.f(t, 1), test.sprzedaz.count(t) == 1);
      EXPECT_EQ(test.f(t, 2), test.zakup.count(t) == 1);
    }
    // For a code beyond 24 the other tests answer false, but wymaganyKodPL throws. It is left out
    // here and has its own check below.
    if (std::string(test.nazwa) != "wymaganyKodPL") {
      EXPECT_FALSE(test.f(25, 1));
    }
  }
  // Register 0 is neither sales nor purchase, and code 3 is then neither an import nor an export.
  EXPECT_FALSE(F::importTowarow(3, 0));
  EXPECT_FALSE(F::eksportTowarow(3, 0));
  // Any purchase register will do, not just number 2: register 5 gives the same answer.
  EXPECT_TRUE(F::importTowarow(3, 5));
  EXPECT_FALSE(F::doWyliczeniaProporcji(5, 1));
  EXPECT_FALSE(F::doWyliczeniaProporcji(0, 2));
  // One code above the range, one below it and one between two codes. The last shows that 2.5 is
  // refused and not cut down to 2.
  for (const Decimal& zly : {Decimal(25), Decimal(-1), Decimal::parse("2.5")}) {
    try {
      F::wymaganyKodPL(zly);
      // Reached only when nothing was thrown. An exception of another type is not caught here and
      // fails the test by itself.
      ADD_FAILURE() << zly;
    } catch (const std::runtime_error& e) {
      // The message must carry the value as it was given, with its sign or fraction.
      EXPECT_EQ(std::string(e.what()), "Nieobsługiwany typ transakcji " + zly.toString());
    }
  }
}

}  // namespace
}  // namespace podstawy
