// Values as the windows show them.
#include "platform/ui/ShownValue.h"

#include <algorithm>

#include "platform/core/Date.h"
#include "platform/core/Decimal.h"
#include "platform/ui/Kolumna.h"

namespace platform {

std::string GroupedThousands(std::string_view number) {
  const size_t sign = !number.empty() && number[0] == '-' ? 1 : 0;
  const size_t end = std::min(number.find(','), number.size());
  std::string out(number.substr(0, sign));
  for (size_t i = sign; i < end; ++i) {
    if (i > sign && (end - i) % 3 == 0) out += ' ';
    out += number[i];
  }
  return out.append(number.substr(end));
}

std::string ShownAmount(const Decimal& amount) { return GroupedThousands(amount.toString(2, ',')); }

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

std::string ShownCell(const Value& value, int leastPlaces) {
  if (!value.isNumber()) return Kolumna::tekst(value);
  const Decimal& number = value.asNumber();
  return GroupedThousands(number.toString(std::max(leastPlaces, number.scale()), ','));
}

}  // namespace platform
