// The operators of the expression language over dynamic values. Internal to the expression module,
// shared by its tree nodes.
//
// Rules (those of the xBase language the stored filters are written in):
// - Texts: '==' compares whole texts byte for byte. '=', '!=' ('<>', '#') and the order signs compare
//   only as far as the right operand's length ("SET EXACT OFF"): "abc" = "ab" is true, "ab" = "abc"
//   false, anything = "" true; a left text that is a prefix of a longer right one sorts before it.
// - NIL equals only NIL; NIL compared by '=', '==' or '!=' with another type is simply unequal. Any other
//   mix of types (a number and a text, a date and a number) is an error, as are NIL and arrays in the
//   order signs. Logicals order .F. before .T.; the empty date sorts before every date.
// - '+': numbers add, texts join, date + n and n + date move by n whole days. '-': numbers, date - n,
//   date - date (days between), text - text (the left one's trailing blanks moved after the right).
// - '*' '/' '%' '**': numbers only; dividing by zero and a fractional exponent are errors; nothing
//   rounds except division, which keeps Decimal::kDivisionPlaces places.
// - '$': true when the left text occurs in the right one; an empty left text occurs nowhere.
// - A text longer than kMaxTextBytes (TextLimit.h) is refused before it is built.
// Every failure throws ExpressionError with a Polish message naming the operator and the types.
#pragma once

#include <string_view>

#include "platform/core/Value.h"
#include "platform/expr/Lexer.h"

namespace platform::expr {

int CompareTexts(std::string_view left, std::string_view right, bool exact);
bool Equal(const Value& left, const Value& right, Tok op);    // op Eq, EqEq or Ne: answers left op right
bool Ordered(const Value& left, const Value& right, Tok op);  // op Lt, Le, Gt, Ge
bool Contains(const Value& left, const Value& right);
Value Arithmetic(const Value& left, const Value& right, Tok op);  // Plus Minus Star Slash Percent Power
Value Negate(const Value& value);

const char* TypeName(const Value& value);  // "tekst", "liczba" ... for messages

}  // namespace platform::expr
