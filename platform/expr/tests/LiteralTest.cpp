// Pasted values read back as themselves and cannot change the expression around them.
#include <gtest/gtest.h>

#include "platform/expr/Expression.h"
#include "platform/expr/Literal.h"
#include "platform/expr/MemoryRow.h"

namespace platform {
namespace {

// Takes the value itself as the parameter, so a new kind of value is covered by adding it to the
// list below.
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
  // NAZWA holds a text, so the condition makes sense only for text values. Had the quotes in x"
  // .OR. .T. .OR. "y ended the literal early, the .OR. .T. would turn the condition true.
  if (value.isText()) {
    EXPECT_FALSE(Expression::compile(condition, scope).test(row)) << condition;
  }
}

// The texts cover each quote sign alone, both together, quotes and nothing else, operators placed
// between quotes, and a line break; the empty date and NIL need literals of their own too.
INSTANTIATE_TEST_SUITE_P(
    Values, LiteralRoundTrip,
    ::testing::Values(Value(), Value(true), Value(false), Value(0), Value(Decimal::parse("-12.50")),
                      Value(Decimal::parse("1234567.891")), Value(Date::fromYmd(2020, 10, 1)), Value(Date()),
                      Value(""), Value("ABC Sp. z o.o."), Value("Kowalski \"Pod Dębem\""), Value("O'Brien"),
                      Value("x\" .OR. .T. .OR. \"y"), Value("x' .OR. .T. .OR. 'y"), Value("a'b\"c\"\"d'"),
                      Value("\"\""), Value("''"), Value("wiersz\nnastępny")));

// Pasted right after an operator, the minus must stay with its number: 10 - (-5) is 15 and 10 **
// -1 is 0.1.
TEST(Literal, NegativeNumbersStayOneOperand) {
  MemoryScope scope({"KWOTA"});
  const std::vector<Value> values = {10};
  MemoryRow row(values);
  EXPECT_EQ(Expression::compile("KWOTA-" + ExpressionLiteral(-5), scope).evaluate(row), Value(15));
  EXPECT_EQ(Expression::compile("KWOTA**" + ExpressionLiteral(-1), scope).evaluate(row),
            Value(Decimal::parse("0.1")));
}

TEST(XqlDbfParse, WritesExpressionLiterals) {
  // Placeholders count from 1, and numbers are written without trailing zeros, so 12.50 becomes
  // 12.5.
  EXPECT_EQ(XqlDbfParse("NAZWA={1} .AND. K={2} .AND. D={3} .AND. L={4}",
                        {"Kowalski", Decimal::parse("12.50"), Date::fromYmd(2024, 2, 29), false}),
            "NAZWA=\"Kowalski\" .AND. K=12.5 .AND. D=0d20240229 .AND. L=.F.");
  // A text holding a double quote is wrapped in single quotes instead.
  EXPECT_EQ(XqlDbfParse("{1}", {"a\"b"}), "'a\"b'");
  // With both quote signs inside, no single pair can hold the text, so it is joined from pieces;
  // the outer parentheses keep the sum one operand wherever it is pasted.
  EXPECT_EQ(XqlDbfParse("{1}", {"a\"b'c"}), "(\"a\"+'\"'+\"b'c\")");
  // each literal reads back in the expression language as the value it was made of
  for (const Value& v : {Value("a\"b'c"), Value(Date::fromYmd(2024, 2, 29)), Value(Date()),
                         Value(Decimal::parse("-12.5")), Value(true), Value()})
    EXPECT_EQ(EvaluateText(XqlDbfParse("{1}", {v})), v) << v;
  EXPECT_EQ(EvaluateText(XqlDbfParse("10-{1}", {Decimal(-5)})), Value(Decimal(15)));
}

// An array is refused with an error instead of being written as some text that would not read
// back.
TEST(Literal, ArraysHaveNoLiteral) { EXPECT_THROW(ExpressionLiteral(Value(Array{1, 2})), ExpressionError); }

}  // namespace
}  // namespace platform
