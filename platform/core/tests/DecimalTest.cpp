// Decimal: exact sums and products, the rounding table of the books, division places, texts, overflow.
#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <unordered_set>

#include "platform/core/Decimal.h"

namespace platform {
namespace {

Decimal D(const char* text) { return Decimal::parse(text); }

struct ArithmeticCase {
  const char* a;
  char op;
  const char* b;
  const char* expected;
};

void PrintTo(const ArithmeticCase& c, std::ostream* os) { *os << c.a << ' ' << c.op << ' ' << c.b; }

class DecimalArithmetic : public ::testing::TestWithParam<ArithmeticCase> {};

TEST_P(DecimalArithmetic, IsExact) {
  const auto& c = GetParam();
  Decimal a = D(c.a), b = D(c.b), r;
  switch (c.op) {
    case '+':
      r = a + b;
      break;
    case '-':
      r = a - b;
      break;
    case '*':
      r = a * b;
      break;
    case '/':
      r = a / b;
      break;
    case '%':
      r = a % b;
      break;
  }
  EXPECT_EQ(r, D(c.expected)) << c.a << ' ' << c.op << ' ' << c.b << " = " << r.toString();
  EXPECT_EQ(r.toString(), c.expected);
  EXPECT_TRUE(r.valid());
}

INSTANTIATE_TEST_SUITE_P(
    Table, DecimalArithmetic,
    ::testing::Values(ArithmeticCase{"10.25", '+', "0.30", "10.55"}, ArithmeticCase{"0.1", '*', "3", "0.3"},
                      ArithmeticCase{"0.1", '+', "0.2", "0.3"}, ArithmeticCase{"1", '-', "0.99", "0.01"},
                      ArithmeticCase{"-5.5", '+', "5.5", "0"},
                      ArithmeticCase{"100", '-', "100.001", "-0.001"},
                      ArithmeticCase{"1.5", '*', "1.5", "2.25"}, ArithmeticCase{"-0.5", '*', "4", "-2"},
                      ArithmeticCase{"123456789012.34", '*', "0.23", "28395061472.8382"},
                      ArithmeticCase{"1", '/', "3", "0.3333333333333333"},
                      ArithmeticCase{"2", '/', "3", "0.6666666666666667"},
                      ArithmeticCase{"-2", '/', "3", "-0.6666666666666667"},
                      ArithmeticCase{"10", '/', "4", "2.5"},
                      ArithmeticCase{"1", '/', "0.0003", "3333.3333333333333333"},
                      ArithmeticCase{"0.00000000000000001", '/', "1", "0"},
                      ArithmeticCase{"0.00000000000000005", '/', "1", "0.0000000000000001"},
                      ArithmeticCase{"123.45", '/', "100", "1.2345"}, ArithmeticCase{"7.5", '%', "2", "1.5"},
                      ArithmeticCase{"-7.5", '%', "2", "-1.5"}, ArithmeticCase{"7", '%', "-0.3", "0.1"},
                      // places beyond the first operand's: alignment through the wide path
                      ArithmeticCase{"100000000000000000000000000", '+', "0.000000001",
                                     "100000000000000000000000000.000000001"},
                      ArithmeticCase{"99999999999999999999", '*', "99999999999999999",
                                     "9999999999999999899900000000000000001"}));

TEST(Decimal, NormalisedValuesCompareAndHashAlike) {
  EXPECT_EQ(Decimal::fromUnits(1050, 2), Decimal::fromUnits(105, 1));
  EXPECT_EQ(Decimal::fromUnits(1050, 2).scale(), 1);
  EXPECT_EQ(D("2.50"), D("2.5"));
  EXPECT_EQ(D("-0.00"), Decimal());
  EXPECT_EQ(Decimal::fromUnits(5, -2), Decimal(500));
  EXPECT_EQ(std::hash<Decimal>{}(D("1.10")), std::hash<Decimal>{}(D("1.1")));
  std::unordered_set<Decimal> set{D("1.10"), D("1.1"), D("1.100")};
  EXPECT_EQ(set.size(), 1u);
  EXPECT_LT(D("0.3"), D("0.31"));
  EXPECT_LT(D("-1.5"), D("-1.25"));
  EXPECT_GT(D("10"), D("9.999999"));
  EXPECT_LT(D("-100000000000000000000000000000000000"), D("0.0000001"));
}

struct RoundCase {
  const char* value;
  int places;
  const char* rounded;
  const char* truncated;
};

void PrintTo(const RoundCase& c, std::ostream* os) { *os << c.value << " to " << c.places; }

class DecimalRounding : public ::testing::TestWithParam<RoundCase> {};

TEST_P(DecimalRounding, HalfAwayFromZero) {
  const auto& c = GetParam();
  EXPECT_EQ(Zaokraglij(D(c.value), c.places), D(c.rounded)) << c.value << " to " << c.places;
  EXPECT_EQ(D(c.value).truncated(c.places), D(c.truncated)) << c.value << " to " << c.places;
}

INSTANTIATE_TEST_SUITE_P(
    Table, DecimalRounding,
    ::testing::Values(RoundCase{"2.345", 2, "2.35", "2.34"}, RoundCase{"-2.345", 2, "-2.35", "-2.34"},
                      RoundCase{"0.125", 2, "0.13", "0.12"}, RoundCase{"-0.125", 2, "-0.13", "-0.12"},
                      RoundCase{"2.344999", 2, "2.34", "2.34"}, RoundCase{"0.005", 2, "0.01", "0"},
                      RoundCase{"0.0049", 2, "0", "0"}, RoundCase{"2.5", 0, "3", "2"},
                      RoundCase{"-2.5", 0, "-3", "-2"}, RoundCase{"0.49", 0, "0", "0"},
                      RoundCase{"1.23455", 4, "1.2346", "1.2345"}, RoundCase{"1.00005", 4, "1.0001", "1"},
                      RoundCase{"0.12345678905", 10, "0.1234567891", "0.123456789"},
                      RoundCase{"1.5", 10, "1.5", "1.5"}, RoundCase{"1250", -2, "1300", "1200"},
                      RoundCase{"-1249.99", -2, "-1200", "-1200"}, RoundCase{"-1250", -2, "-1300", "-1200"},
                      RoundCase{"49999", -5, "0", "0"}, RoundCase{"50000", -5, "100000", "0"},
                      RoundCase{"12.5", -60, "0", "0"}, RoundCase{"99.995", 2, "100", "99.99"},
                      RoundCase{"0.170141183460469231731687303715884105727", -1, "0", "0"}));

TEST(Decimal, DivisionKeepsSixteenPlaces) {
  Decimal third = Decimal(1) / Decimal(3);
  EXPECT_EQ(third.scale(), Decimal::kDivisionPlaces);
  EXPECT_EQ(Zaokraglij(third * 3, 2), Decimal(1));
  // VAT back from gross: 123 * 23 / 123 stays exact enough to round right
  EXPECT_EQ(Zaokraglij(D("1230.00") * 23 / 123, 2), D("230"));
  EXPECT_EQ(Zaokraglij(D("100") / 3, 12), D("33.333333333333"));
  // a huge dividend keeps fewer places rather than failing
  Decimal big = D("10000000000000000000000000000000") / 3;
  EXPECT_EQ(big.truncated(0), D("3333333333333333333333333333333"));
  EXPECT_THROW(Decimal(1) / Decimal(), DecimalError);
  EXPECT_THROW(Decimal(1) % Decimal(), DecimalError);
}

TEST(Decimal, OverflowThrowsNeverWraps) {
  Decimal max = Decimal::fromUnits((~static_cast<unsigned __int128>(0)) >> 1, 0);
  EXPECT_THROW(max + 1, DecimalError);
  EXPECT_THROW(-max - 1, DecimalError);
  EXPECT_THROW(max * 2, DecimalError);
  EXPECT_THROW(D("99999999999999999999") * D("99999999999999999999"), DecimalError);
  EXPECT_THROW(max / D("0.5"), DecimalError);
  EXPECT_THROW(Decimal::fromUnits(1, -39), DecimalError);
  EXPECT_THROW(D("1e5"), DecimalError);
  EXPECT_THROW(D("1000000000000000000000000000000000000000"), DecimalError);
  EXPECT_THROW(D("100000000000000000000").toLongLong(), DecimalError);
  EXPECT_EQ(D("-12.99").toLongLong(), -12);
  // the ends of long long, whole and with a fraction, and one past each
  EXPECT_EQ(D("9223372036854775807").toLongLong(), std::numeric_limits<long long>::max());
  EXPECT_EQ(D("-9223372036854775808").toLongLong(), std::numeric_limits<long long>::min());
  EXPECT_EQ(D("9223372036854775807.9").toLongLong(), std::numeric_limits<long long>::max());
  EXPECT_EQ(D("-9223372036854775808.9").toLongLong(), std::numeric_limits<long long>::min());
  EXPECT_THROW(D("9223372036854775808").toLongLong(), DecimalError);
  EXPECT_THROW(D("-9223372036854775809").toLongLong(), DecimalError);
  EXPECT_THROW(D("9223372036854775808.5").toLongLong(), DecimalError);
  EXPECT_EQ(max - max, Decimal());
  EXPECT_THROW(max.rounded(-38), DecimalError);  // 2 * 10^38 does not fit
  EXPECT_EQ(max.truncated(-38), D("100000000000000000000000000000000000000"));
}

TEST(Decimal, FractionBeyondThirtyPlacesIsRounded) {
  EXPECT_EQ(D("0.000000000000001") * D("0.000000000000001"), D("0.000000000000000000000000000001"));
  EXPECT_EQ(D("0.0000000000000001") * D("0.0000000000000004"), Decimal());
  EXPECT_EQ(D("0.0000000000000001") * D("0.000000000000005"), D("0.000000000000000000000000000001"));
  // the mantissa holds 38-39 digits: the last fraction digits give way, the whole part never does
  Decimal wide = D("1234567890123456789012345678") + D("0.123456789012345678");
  EXPECT_EQ(wide, D("1234567890123456789012345678.12345678901"));
}

struct ParseCase {
  const char* text;
  const char* canonical;  // nullptr: not a number
};

void PrintTo(const ParseCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class DecimalParsing : public ::testing::TestWithParam<ParseCase> {};

TEST_P(DecimalParsing, ReadsBookTexts) {
  const auto& c = GetParam();
  auto v = Decimal::tryParse(c.text);
  if (!c.canonical) {
    EXPECT_FALSE(v.has_value()) << '"' << c.text << '"';
    EXPECT_THROW(Decimal::parse(c.text), DecimalError);
    return;
  }
  ASSERT_TRUE(v.has_value()) << '"' << c.text << '"';
  EXPECT_EQ(v->toString(), c.canonical);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DecimalParsing,
    ::testing::Values(
        ParseCase{"-1234.5", "-1234.5"}, ParseCase{"1 234,50", "1234.5"}, ParseCase{"+0.1", "0.1"},
        ParseCase{".5", "0.5"}, ParseCase{"12,", "12"}, ParseCase{"  42  ", "42"},
        ParseCase{"1\xC2\xA0"
                  "234\xC2\xA0"
                  "567,89",
                  "1234567.89"},
        ParseCase{"1\xE2\x80\xAF"
                  "000",
                  "1000"},
        ParseCase{"-0", "0"}, ParseCase{"007.50", "7.5"}, ParseCase{"0,000", "0"},
        ParseCase{"1.0000000000000000000000000000000000000000000000000000000000000000000000000000000000000",
                  "1"},
        ParseCase{"0.0000000000000000000000000000000000000000000000000000000000000000000000000000000000001",
                  "0"},
        ParseCase{"0.0000000000000000000000000000005", "0.000000000000000000000000000001"},
        ParseCase{"", nullptr}, ParseCase{"   ", nullptr}, ParseCase{"-", nullptr}, ParseCase{".", nullptr},
        ParseCase{"1.2.3", nullptr}, ParseCase{"1,234.50", nullptr}, ParseCase{"12a", nullptr},
        ParseCase{"1 ,5", nullptr}, ParseCase{"- 5", nullptr}, ParseCase{"--5", nullptr},
        ParseCase{"1e3", nullptr}, ParseCase{"abc", nullptr}));

TEST(Decimal, PrintsWithPlacesAndSeparator) {
  EXPECT_EQ(D("12.5").toString(2), "12.50");
  EXPECT_EQ(D("12.5").toString(2, ','), "12,50");
  EXPECT_EQ(D("-0.5").toString(), "-0.5");
  EXPECT_EQ(D("-0.004").toString(2), "0.00");
  EXPECT_EQ(D("-0.005").toString(2), "-0.01");
  EXPECT_EQ(D("2.345").toString(2), "2.35");
  EXPECT_EQ(D("1234567.891").toString(0), "1234568");
  EXPECT_EQ(Decimal().toString(3), "0.000");
  EXPECT_EQ(D("0.000000000000000000000000000001").toString(), "0.000000000000000000000000000001");
  EXPECT_EQ(D("-170141183460469231731687303715884105727").toString(),
            "-170141183460469231731687303715884105727");
  EXPECT_DOUBLE_EQ(D("12.25").toDouble(), 12.25);
}

}  // namespace
}  // namespace platform
