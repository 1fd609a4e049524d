// A value written as the windows show it, for the script's answers: amounts "1 845,50", dates
// "05.03.2024", logicals "tak"/"nie"; texts quoted, so that blanks and an empty text can be seen.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/Decimal.h"
#include "platform/core/Value.h"

namespace platform {

// Numbers group thousands with blanks and take a decimal comma: a whole number has no places ("108",
// "1 000"), any other at least two ("400,25", "1 845,50", "0,0049"). The empty date is "  .  .    ".
std::string ShownValue(const Value& value);
// A browser's cell as the window shows it: numbers at their own places (at least those asked),
// thousands grouped, a decimal comma ("1 234,56"); dates "05.03.2024", logicals "tak"/"nie", texts
// without their padding.
std::string ShownCell(const Value& value, int leastPlaces = 0);
// "1234567,5" -> "1 234 567,5": blanks between groups of three digits before the comma.
std::string GroupedThousands(std::string_view number);
// An amount as an amount field shows it, for questions and notices: "1 230,00".
std::string ShownAmount(const Decimal& amount);

}  // namespace platform
