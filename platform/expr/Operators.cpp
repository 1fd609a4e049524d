// The language's operators over dynamic values; the rules are stated in Operators.h.
#include "platform/expr/Operators.h"

#include <algorithm>
#include <string>

#include "platform/core/Decimal.h"
#include "platform/expr/ExpressionError.h"
#include "platform/expr/TextLimit.h"

namespace platform::expr {

namespace {

// Each operator first looks at the types of its two values, then works on the plain numbers, texts
// or dates inside them; pairs it has no rule for end in typeError. Equal and Ordered share
// CompareTexts, so '=' and the order signs see texts alike. Arithmetic tries the type pairs in
// turn and turns a DecimalError into an ExpressionError naming the operator. Nothing here keeps
// state between calls.
[[noreturn]] void typeError(Tok op, const Value& left, const Value& right) {
  throw ExpressionError(std::string("Operator ") + TokenName(op) + " nie działa dla: " + TypeName(left) +
                        " i " + TypeName(right));
}

// The whole days of a number added to a date; beyond the calendar's span is an error.
int wholeDays(const Decimal& n) {
  // The limit also keeps the cast to int below in range. The fraction is dropped before the check,
  // so 1.9 moves a date by one day.
  constexpr long long kSpan = 3'700'000;  // more days than years 1..9999 hold
  const Decimal whole = n.truncated(0);
  if (whole.abs() > Decimal(kSpan)) throw ExpressionError("Przesunięcie daty poza kalendarz");
  return static_cast<int>(whole.toLongLong());
}

// Gives 1 for an exponent of 0, whatever the base, since the loop then never runs. The size check
// comes before toLongLong and bounds the loop to 17 rounds.
Decimal power(const Decimal& base, const Decimal& exponent) {
  if (exponent.truncated(0) != exponent) throw ExpressionError("Potęgowanie wymaga wykładnika całkowitego");
  if (exponent.abs() > Decimal(100'000)) throw ExpressionError("Zbyt duży wykładnik potęgi");
  long long n = exponent.abs().toLongLong();
  Decimal result = 1;
  Decimal factor = base;
  while (n > 0) {  // by squaring: a large exponent of 1 or 0 stays cheap
    // For exponent 5 (binary 101) the first round takes base, the second only squares, the third
    // takes base to the 4th: together base to the 5th.
    if (n & 1) result *= factor;
    n >>= 1;
    // Skipped after the last bit, where the square would go unused.
    if (n > 0) factor *= factor;
  }
  // The positive power is built first and divided once, so 2 ** -2 is 1 / 4. A zero base must be
  // caught here, before the division.
  if (exponent.sign() < 0) {
    if (result.isZero()) throw ExpressionError("Dzielenie przez zero");
    return Decimal(1) / result;
  }
  return result;
}

}  // namespace

const char* TypeName(const Value& value) {
  switch (value.type()) {
    case Value::Type::Nil:
      return "NIL";
    case Value::Type::Logical:
      return "wartość logiczna";
    case Value::Type::Number:
      return "liczba";
    case Value::Type::Text:
      return "tekst";
    case Value::Type::Date:
      return "data";
    case Value::Type::Array:
      return "tablica";
    case Value::Type::Object:
      return "obiekt";
  }
  return "?";
}

// Answers -1, 0 or 1, by byte value and not by alphabet. Without exact the result depends on the
// side: "abc" against "ab" gives 0, but "ab" against "abc" gives -1, so it is no ordering to sort
// by.
int CompareTexts(std::string_view left, std::string_view right, bool exact) {
  const size_t common = std::min(left.size(), right.size());
  const int cmp = left.substr(0, common).compare(right.substr(0, common));
  if (cmp != 0) return cmp < 0 ? -1 : 1;
  if (left.size() == right.size()) return 0;
  if (left.size() < right.size()) return -1;
  return exact ? 1 : 0;  // a longer left text equals the right one as far as that one goes
}

bool Equal(const Value& left, const Value& right, Tok op) {
  const bool negate = op == Tok::Ne;
  if (left.type() != right.type()) {
    // One side is NIL and the other is not: '=' and '==' answer false, '!=' answers true.
    if (left.isNil() || right.isNil()) return negate;
    typeError(op, left, right);
  }
  bool equal = false;
  switch (left.type()) {
    case Value::Type::Nil:
      equal = true;
      break;
    case Value::Type::Logical:
      equal = left.asLogical() == right.asLogical();
      break;
    case Value::Type::Number:
      equal = left.asNumber() == right.asNumber();
      break;
    case Value::Type::Text:
      // Only '==' is exact. '!=' uses the same prefix rule as '=', so it stays its opposite: "abc"
      // != "ab" is false.
      equal = CompareTexts(left.asText(), right.asText(), op == Tok::EqEq) == 0;
      break;
    case Value::Type::Date:
      equal = left.asDate() == right.asDate();
      break;
    case Value::Type::Array:
      // Both '=' and '!=' on two arrays throw; only '==' is defined for them, and objects follow
      // the same rule.
      if (op != Tok::EqEq) typeError(op, left, right);
      equal = left.arrayPtr() == right.arrayPtr();  // the same array, as the language's '==' means
      break;
    case Value::Type::Object:
      if (op != Tok::EqEq) typeError(op, left, right);
      equal = left.asObject() == right.asObject();
      break;
  }
  // Flips the answer for '!=' and leaves it as it is for the others.
  return equal != negate;
}

// Reduces each type to a negative, zero or positive cmp, then reads the sign according to op.
// Unlike Equal, it gives NIL against another type no special answer: that is an error.
bool Ordered(const Value& left, const Value& right, Tok op) {
  if (left.type() != right.type()) typeError(op, left, right);
  int cmp = 0;
  switch (left.type()) {
    case Value::Type::Logical:
      cmp = static_cast<int>(left.asLogical()) - static_cast<int>(right.asLogical());
      break;
    case Value::Type::Number: {
      const auto order = left.asNumber() <=> right.asNumber();
      cmp = order < 0 ? -1 : (order > 0 ? 1 : 0);
      break;
    }
    case Value::Type::Text:
      // With the prefix rule "abc" <= "ab" is true and "abc" > "ab" is false.
      cmp = CompareTexts(left.asText(), right.asText(), false);
      break;
    case Value::Type::Date: {
      const auto order = left.asDate() <=> right.asDate();
      cmp = order < 0 ? -1 : (order > 0 ? 1 : 0);
      break;
    }
    // Two NILs, arrays or objects pass the type check above and are refused here.
    default:
      typeError(op, left, right);
  }
  switch (op) {
    case Tok::Lt:
      return cmp < 0;
    case Tok::Le:
      return cmp <= 0;
    case Tok::Gt:
      return cmp > 0;
    // Stands for Ge; callers must pass only the four order signs.
    default:
      return cmp >= 0;
  }
}

bool Contains(const Value& left, const Value& right) {
  if (!left.isText() || !right.isText()) typeError(Tok::Dollar, left, right);
  const std::string& needle = left.asText();
  // find would report an empty needle at position 0, so that case is excluded first.
  return !needle.empty() && right.asText().find(needle) != std::string::npos;
}

Value Arithmetic(const Value& left, const Value& right, Tok op) {
  try {
    if (left.isNumber() && right.isNumber()) {
      const Decimal& a = left.asNumber();
      const Decimal& b = right.asNumber();
      switch (op) {
        case Tok::Plus:
          return a + b;
        case Tok::Minus:
          return a - b;
        case Tok::Star:
          return a * b;
        case Tok::Slash:
        case Tok::Percent:
          if (b.isZero()) throw ExpressionError("Dzielenie przez zero");
          return op == Tok::Slash ? a / b : a % b;
        // Stands for Power; an operator that is not arithmetic must not get here.
        default:
          return power(a, b);
      }
    }
    if (left.isText() && right.isText()) {
      // Covers '-' as well: moving the blanks keeps the total length, so the sum of both sizes is
      // exact for either result.
      if (op == Tok::Plus || op == Tok::Minus) CheckTextLength(left.asText().size() + right.asText().size());
      if (op == Tok::Plus) return left.asText() + right.asText();
      if (op == Tok::Minus) {
        const std::string& a = left.asText();
        // For "ab  " - "c" the last non-blank is at 1, so kept is 2 and the result is "ab", "c"
        // and the two blanks.
        const size_t kept = a.find_last_not_of(' ') + 1;  // npos + 1 == 0 for an all-blank text
        return a.substr(0, kept) + right.asText() + std::string(a.size() - kept, ' ');
      }
    }
    if (left.isDate() && right.isNumber() && (op == Tok::Plus || op == Tok::Minus)) {
      const int days = wholeDays(right.asNumber());
      return op == Tok::Plus ? left.asDate() + days : left.asDate() - days;
    }
    // Only '+' works in this order; a number minus a date falls through to the type error.
    if (left.isNumber() && right.isDate() && op == Tok::Plus)
      return right.asDate() + wholeDays(left.asNumber());
    if (left.isDate() && right.isDate() && op == Tok::Minus) return left.asDate() - right.asDate();
  } catch (const DecimalError& e) {
    throw ExpressionError(std::string("Operator ") + TokenName(op) + ": " + e.what());
  }
  // Reached by each pair and operator not returned above, such as text * text or date + date.
  typeError(op, left, right);
}

Value Negate(const Value& value) {
  if (!value.isNumber())
    throw ExpressionError(std::string("Operator '-' nie działa dla: ") + TypeName(value));
  return -value.asNumber();
}

}  // namespace platform::expr
