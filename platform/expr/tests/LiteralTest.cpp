// Pasted values read back as themselves and cannot change the expression around them.
#include <gtest/gtest.h>

#include "platform/expr/Expression.h"
#include "platform/expr/Literal.h"
#include "platform/expr/MemoryRow.h"

namespace platform {
namespace {

class LiteralRoundTrip : public ::testing::TestWithParam<Value> {};

TEST_P(LiteralRoundTrip, ReadsBackAsTheSameValue) {
  const Value& value = GetParam();
  MemoryScope scope({"NAZWA"});
  const std::vector<Value> values = {"inna"};
  MemoryRow row(values);
  const std::string literal = ExpressionLiteral(value);
  EXPECT_EQ(Expression::compile(literal, scope).evaluate(row), value) << literal;
  // Pasted into a condition, the value stays one operand: the condition is false for another name.
  const std::string condition = "AllTrim(NAZWA) == " + literal + " .AND. .T.";
  if (value.isText()) {
    EXPECT_FALSE(Expression::compile(condition, scope).test(row)) << condition;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Values, LiteralRoundTrip,
    ::testing::Values(Value(), Value(true), Value(false), Value(0), Value(Decimal::parse("-12.50")),
                      Value(Decimal::parse("1234567.891")), Value(Date::fromYmd(2020, 10, 1)), Value(Date()),
                      Value(""), Value("ABC Sp. z o.o."), Value("Kowalski \"Pod Dębem\""), Value("O'Brien"),
                      Value("x\" .OR. .T. .OR. \"y"), Value("x' .OR. .T. .OR. 'y"), Value("a'b\"c\"\"d'"),
                      Value("\"\""), Value("''"), Value("wiersz\nnastępny")));

TEST(Literal, NegativeNumbersStayOneOperand) {
  MemoryScope scope({"KWOTA"});
  const std::vector<Value> values = {10};
  MemoryRow row(values);
  EXPECT_EQ(Expression::compile("KWOTA-" + ExpressionLiteral(-5), scope).evaluate(row), Value(15));
  EXPECT_EQ(Expression::compile("KWOTA**" + ExpressionLiteral(-1), scope).evaluate(row),
            Value(Decimal::parse("0.1")));
}

TEST(Literal, ArraysHaveNoLiteral) { EXPECT_THROW(ExpressionLiteral(Value(Array{1, 2})), ExpressionError); }

}  // namespace
}  // namespace platform
