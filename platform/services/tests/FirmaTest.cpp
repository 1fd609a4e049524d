// The company's tax-book layout follows the regulations of the period asked about, unless the company
// or the year keeps one of its own.
#include <gtest/gtest.h>

#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"

namespace platform {
namespace {

// Checks which book layout PobierzRodzajPKPiR picks for a period and a year. Each row holds the
// two arguments and the layout expected; where neither gives a year, it is taken from
// host().RokKsiegowy, so the tests set that inside a HostScope. With no layout of the company's
// own the year decides: 2015 gives 2, 2016 gives 3 and 2025 gives 4.
struct Okres {
  const char* opis;
  Value okres;
  Value rok;
  int rodzaj;
};

TEST(FirmaTest, RodzajKsiegiWedlugOkresu) {
  HostScope scope;
  host().RokKsiegowy = 2025;
  host().MiesiacKsiegowy = 3;
  const Firma firma;
  const Okres okresy[] = {
      {"rok 2002: kolumna reprezentacji i reklamy", Value(), Value(2002), 1},
      {"ostatni rok bez kolumny badań", Value(5), Value(2015), 2},
      {"pierwszy rok z kolumną badań", Value(1), Value(2016), 3},
      {"rok 2024", Value(), Value(2024), 3},
      {"rok 2025: dzisiejszy układ", Value(), Value(2025), 4},
      {"bez argumentów: rok księgowy", Value(), Value(), 4},
      {"sam miesiąc: rok księgowy", Value(12), Value(), 4},
      {"data", Value(Date::fromYmd(2010, 6, 30)), Value(), 2},
      {"okres: liczy się jego koniec",
       Value(Array{Value(Date::fromYmd(2015, 12, 1)), Value(Date::fromYmd(2016, 1, 31))}), Value(), 3},
  };
  for (const Okres& o : okresy) EXPECT_EQ(firma.PobierzRodzajPKPiR(o.okres, o.rok), o.rodzaj) << o.opis;
}

TEST(FirmaTest, UkladFirmyIRokuWygrywa) {
  HostScope scope;
  host().RokKsiegowy = 2025;
  Firma firma;
  // The year's own layout beats the company's, which beats the regulations: 2024 stays at 1 to the
  // end, while 2025 goes from 4 to 2.
  firma.rodzajPKPiRWRoku[2024] = 1;
  EXPECT_EQ(firma.PobierzRodzajPKPiR(Value(), Value(2024)), 1);
  EXPECT_EQ(firma.PobierzRodzajPKPiR(), 4);
  firma.rodzajPKPiR = 2;
  EXPECT_EQ(firma.PobierzRodzajPKPiR(), 2);
  EXPECT_EQ(firma.PobierzRodzajPKPiR(Value(), Value(2024)), 1);
}

}  // namespace
}  // namespace platform
