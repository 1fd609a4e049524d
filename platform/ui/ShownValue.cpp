// Values as the windows show them.
#include "platform/ui/ShownValue.h"

#include <algorithm>

#include "platform/core/Date.h"
#include "platform/core/Decimal.h"

namespace platform {

std::string GroupedThousands(std::string number) {
  const size_t sign = !number.empty() && number[0] == '-' ? 1 : 0;
  size_t end = number.find(',');
  if (end == std::string::npos) end = number.size();
  for (size_t i = end; i > sign + 3; i -= 3) number.insert(i - 3, " ");
  return number;
}

std::string ShownValue(const Value& value) {
  if (value.isLogical()) return value.asLogical() ? "tak" : "nie";
  if (value.isDate()) {
    const Date& date = value.asDate();
    return date.isEmpty() ? "  .  .    " : FormatujDate(date, "DD.MM.RRRR");
  }
  if (value.isNumber()) {
    const Decimal& number = value.asNumber();
    int places = 0;
    if (number.scale() > 0) {  // the places that carry a digit, but at least the two of an amount
      const std::string plain = number.toString();
      const int carried = static_cast<int>(plain.find_last_not_of('0') - plain.find('.'));
      places = carried == 0 ? 0 : std::max(2, carried);
    }
    return GroupedThousands(number.toString(places, ','));
  }
  return value.debugString();
}

}  // namespace platform
