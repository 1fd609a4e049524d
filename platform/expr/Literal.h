// Writes a value as a literal of the expression language, for code that pastes values into an
// expression text (list filters bound by XqlDbfParse, contractor columns put into stored conditions).
// The literal reads back as exactly that value, and nothing in the value can end it early: a text
// holding quotes is written in the other quote, or as a parenthesised join of pieces when it holds both,
// so "x' .OR. .T. .OR. 'y" stays one text.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/Value.h"
#include "platform/data/DataLayer.h"

namespace platform {

// NIL, .T./.F., numbers as plain decimals (negative ones in parentheses), texts quoted, dates as
// 0dYYYYMMDD (0d00000000 the empty date). An array or object has no literal: ExpressionError.
std::string ExpressionLiteral(const Value& value);

// The text with "{1}", "{2}" ... replaced by the parameters written as ExpressionLiteral writes them.
std::string XqlDbfParse(std::string_view text, const Params& params);

}  // namespace platform
