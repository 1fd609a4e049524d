// Stored REALs read back as decimals: exactly the 15 digits "%.14e" gives, rounded to the column's
// decimals, whichever way the conversion takes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

#include "platform/data/StoredNumber.h"

namespace platform::data::tests {
namespace {

// What the digits of a stored REAL are by definition: its text with 15 significant digits.
Decimal ByText(double d, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.14e", d);
  char* e = std::strchr(buf, 'e');
  const int exponent = std::atoi(e + 1);
  *e = '\0';
  const Decimal digits = Decimal::parse(buf);
  const Decimal value = Decimal::fromUnits(digits.mantissa(), digits.scale() - exponent);
  return decimals >= 0 ? value.rounded(decimals) : value;
}

void ExpectSame(double d, int decimals) {
  ASSERT_EQ(RealToDecimal(d, decimals), ByText(d, decimals))
      << std::hexfloat << d << " decimals " << decimals;
}

TEST(StoredNumberTest, EdgesOfRoundingAndRange) {
  const double cases[] = {0.0,
                          -0.0,
                          0.145,
                          -0.145,
                          0.125,
                          0.005,
                          -0.005,
                          1e-20,
                          2.675,
                          1.005,
                          0.1 * 3,
                          99999999999999.99,
                          999999999999.99,
                          -999999999999.995,
                          1e14,
                          1e15,
                          123456789012345678.0,
                          1e30,
                          5e-324,
                          0.30000000000000004};
  for (double d : cases) {
    for (int decimals = -1; decimals <= 6; ++decimals) ExpectSame(d, decimals);
  }
  EXPECT_EQ(RealToDecimal(0.145, 2), Decimal::parse("0.15"));  // the stored 0.145, not its binary 0.14499...
  EXPECT_EQ(RealToDecimal(12345.67, 2), Decimal::fromUnits(1234567, 2));
}

TEST(StoredNumberTest, AmountsAndTheResultsOfSqlArithmetic) {
  std::mt19937_64 random(20240601);
  for (int i = 0; i < 200000; ++i) {
    // an amount as SQLite stores its text: the double nearest to it
    const int scale = static_cast<int>(random() % 7);
    const long long units = static_cast<long long>(random() % 100000000000000ULL) * (random() % 2 ? 1 : -1);
    const double stored = std::strtod(Decimal::fromUnits(units, scale).toString().c_str(), nullptr);
    const int decimals = static_cast<int>(random() % 8) - 1;
    ExpectSame(stored, decimals);
    // and what arithmetic on two of them leaves
    const double other = static_cast<double>(random() % 100000) / 100.0;
    ExpectSame(stored * other, decimals);
    ExpectSame(stored + other, decimals);
    ExpectSame(stored / (other + 1), decimals);
  }
}

TEST(StoredNumberTest, NoNumberIsRefused) {
  EXPECT_ANY_THROW(RealToDecimal(1.0 / 0.0, 2));
  EXPECT_ANY_THROW(RealToDecimal(std::nan(""), -1));
  EXPECT_ANY_THROW(RealToDecimal(1e300, 2));  // beyond what a decimal holds
}

// Numbers of every sign, of places from none to many, either side of a power of ten and at the widest.
constexpr const char* kNumbers[] = {"0",
                                    "5",
                                    "-5",
                                    "0.5",
                                    "-0.5",
                                    "0.05",
                                    "-0.05",
                                    "9.99",
                                    "-9.99",
                                    "10",
                                    "-10.1",
                                    "99",
                                    "100",
                                    "123456789012.34",
                                    "-99999999999999.99",
                                    "999999999999.99",
                                    "0.001",
                                    "1000000",
                                    "-0.000001",
                                    "99999999999999999999999999999999999999",
                                    "-1"};

// The width check of every number written counts the characters of its text without making it.
TEST(StoredNumberTest, PlainTextLengthIsTheTextsLength) {
  for (const char* text : kNumbers) {
    const Decimal n = Decimal::parse(text);
    for (int places = n.scale(); places <= n.scale() + 4; ++places)
      EXPECT_EQ(PlainTextLength(n, places), n.toString(places).size()) << text << " places " << places;
  }
}

// A number fits a width when its text is no longer, whether told by its size alone or by its text's length:
// every number at, one below and one above its length's width, with places from its scale up.
TEST(StoredNumberTest, ANumberFitsTheWidthsItsTextFits) {
  for (const char* text : kNumbers) {
    const Decimal n = Decimal::parse(text);
    for (int places = n.scale(); places <= n.scale() + 4; ++places) {
      const int length = static_cast<int>(n.toString(places).size());
      for (int width = std::max(0, length - 3); width <= length + 3; ++width)
        EXPECT_EQ(FitsWidth(n, places, width), length <= width)
            << text << " places " << places << " width " << width;
    }
  }
}

}  // namespace
}  // namespace platform::data::tests
