// Values written as the windows show them, as the host's script prints its answers.
#include <gtest/gtest.h>

#include "platform/core/Date.h"
#include "platform/core/Decimal.h"
#include "platform/ui/ShownValue.h"

namespace platform {
namespace {

TEST(ShownValue, AmountsDatesAndLogicalsAsTheWindowsShowThem) {
  const std::pair<Value, const char*> cases[] = {
      {Decimal::parse("1845.5"), "1 845,50"},
      {Decimal::parse("400.25"), "400,25"},
      {Decimal::parse("1000.50"), "1 000,50"},
      {Decimal::parse("-1234567.891"), "-1 234 567,891"},
      {Decimal::parse("0.0049"), "0,0049"},
      {Decimal::parse("-0.5"), "-0,50"},
      {Decimal(108), "108"},  // a whole number has none, whatever places it was written with
      {Decimal::parse("-1000.00"), "-1 000"},
      {Decimal::fromUnits(250000, 2), "2 500"},
      {Decimal(), "0"},
      {Date::fromYmd(2024, 3, 5), "05.03.2024"},
      {Date(), "  .  .    "},
      {true, "tak"},
      {false, "nie"},
      {Value("AL"), "\"AL\""},  // texts quoted: "  " is seen as two blanks
  };
  for (const auto& [value, shown] : cases) EXPECT_EQ(ShownValue(value), shown) << value.debugString();
  EXPECT_EQ(GroupedThousands("123"), "123");
  EXPECT_EQ(GroupedThousands("-123456,789"), "-123 456,789");
}

}  // namespace
}  // namespace platform
