// Amounts in words as the printouts of notes and proofs write them: every form of the numerals and of
// the currency's name, and the rounding to the grosz.
#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>

#include "platform/print/KwotaSlownie.h"

namespace platform {
namespace {

struct Case {
  const char* kwota;
  const char* slownie;
};

class KwotaSlownieTest : public ::testing::TestWithParam<Case> {};

TEST_P(KwotaSlownieTest, WritesTheAmountAsPrintoutsDo) {
  EXPECT_EQ(KwotaSlownie(Decimal::parse(GetParam().kwota)), GetParam().slownie) << GetParam().kwota;
}

INSTANTIATE_TEST_SUITE_P(
    , KwotaSlownieTest,
    ::testing::Values(
        // zero, one, 2-4, 5-21 and the teens
        Case{"0", "zero złotych 00/100"}, Case{"0.45", "zero złotych 45/100"},
        Case{"1", "jeden złoty 00/100"}, Case{"2", "dwa złote 00/100"}, Case{"4.01", "cztery złote 01/100"},
        Case{"5", "pięć złotych 00/100"}, Case{"11", "jedenaście złotych 00/100"},
        Case{"12", "dwanaście złotych 00/100"}, Case{"14", "czternaście złotych 00/100"},
        Case{"19", "dziewiętnaście złotych 00/100"}, Case{"21", "dwadzieścia jeden złotych 00/100"},
        // 22-24 against 25, and the same past the hundreds
        Case{"22", "dwadzieścia dwa złote 00/100"}, Case{"24", "dwadzieścia cztery złote 00/100"},
        Case{"25", "dwadzieścia pięć złotych 00/100"}, Case{"101", "sto jeden złotych 00/100"},
        Case{"112", "sto dwanaście złotych 00/100"}, Case{"123.45", "sto dwadzieścia trzy złote 45/100"},
        Case{"999", "dziewięćset dziewięćdziesiąt dziewięć złotych 00/100"},
        // thousands and millions with their own endings
        Case{"1000", "jeden tysiąc złotych 00/100"}, Case{"2000", "dwa tysiące złotych 00/100"},
        Case{"5000", "pięć tysięcy złotych 00/100"}, Case{"12000", "dwanaście tysięcy złotych 00/100"},
        Case{"22000", "dwadzieścia dwa tysiące złotych 00/100"},
        Case{"101000", "sto jeden tysięcy złotych 00/100"}, Case{"1002", "jeden tysiąc dwa złote 00/100"},
        Case{"1234.56", "jeden tysiąc dwieście trzydzieści cztery złote 56/100"},
        Case{"1000000", "jeden milion złotych 00/100"}, Case{"3000000", "trzy miliony złotych 00/100"},
        Case{"7000000", "siedem milionów złotych 00/100"},
        Case{"1001001", "jeden milion jeden tysiąc jeden złotych 00/100"},
        Case{"2000000000", "dwa miliardy złotych 00/100"},
        // the grosz: half away from zero, a 99.995 carried into the whole units
        Case{"0.004", "zero złotych 00/100"}, Case{"0.005", "zero złotych 01/100"},
        Case{"10.125", "dziesięć złotych 13/100"}, Case{"99.995", "sto złotych 00/100"},
        Case{"1.999", "dwa złote 00/100"},
        // a negative amount (a correction), and one that rounds to zero
        Case{"-5.5", "minus pięć złotych 50/100"}, Case{"-0.001", "zero złotych 00/100"}));

TEST(KwotaSlownie, ForeignCurrencyIsNamedAsGivenOrDeclinedByItsForms) {
  EXPECT_EQ(KwotaSlownie(Decimal::parse("123.45"), "EUR"), "sto dwadzieścia trzy EUR 45/100");
  EXPECT_EQ(KwotaSlownie(Decimal(1), "euro"), "jeden euro 00/100");
  const FormyWaluty dolar{"dolar", "dolary", "dolarów"};
  EXPECT_EQ(KwotaSlownie(Decimal(1), dolar), "jeden dolar 00/100");
  EXPECT_EQ(KwotaSlownie(Decimal(23), dolar), "dwadzieścia trzy dolary 00/100");
  EXPECT_EQ(KwotaSlownie(Decimal(13), dolar), "trzynaście dolarów 00/100");
  EXPECT_EQ(KwotaSlownie(Decimal(7), ""), "siedem złotych 00/100");
}

TEST(KwotaSlownie, AnAmountTooLargeToWriteIsRefused) {
  EXPECT_TRUE(KwotaSlownie(Decimal::parse("9999999999999999.99"))
                  .starts_with("dziewięć biliardów dziewięćset dziewięćdziesiąt dziewięć bilionów"));
  EXPECT_THROW(KwotaSlownie(Decimal::parse("10000000000000000")), std::out_of_range);
}

TEST(LiczbaSlownie, WholeNumbers) {
  EXPECT_EQ(LiczbaSlownie(0), "zero");
  EXPECT_EQ(LiczbaSlownie(-3), "minus trzy");
  EXPECT_EQ(LiczbaSlownie(2024), "dwa tysiące dwadzieścia cztery");
  EXPECT_TRUE(
      LiczbaSlownie(LLONG_MIN).starts_with("minus dziewięć trylionów dwieście dwadzieścia trzy biliardy"));
}

}  // namespace
}  // namespace platform
