// The spin field.
#include "platform/ui/POLEOBROTOWE.h"

#include <algorithm>

#include "platform/ui/UiError.h"

namespace platform {

POLEOBROTOWE::POLEOBROTOWE(Control& parent, Point position, std::optional<Size> size, long long minimum,
                           long long maximum)
    : POLELICZBY(&parent, position, size), minimum_(minimum), maximum_(maximum) {
  ustaw(18, 0, false);
  value_ = Decimal(minimum);
}

Value POLEOBROTOWE::parse(std::string_view text) const {
  Value number = POLELICZBY::parse(text);
  const long long n = number.toInt();
  if (n < minimum_ || n > maximum_) {
    throw UiError("Wartość " + std::to_string(n) + " spoza zakresu " + std::to_string(minimum_) + ".." +
                  std::to_string(maximum_));
  }
  return number;
}

void POLEOBROTOWE::spin(int steps) {
  setByUser(Decimal(std::clamp(value_.toInt() + steps, minimum_, maximum_)));
  if (poObrocie) poObrocie();
}

}  // namespace platform
