// The opening and closing stocktaking of a period as the book views read INWENT of the year, by record
// order: row k opens month k, row m + 1 closes month m.
#pragma once

#include <optional>

#include "platform/core/Decimal.h"

namespace ksiegi {

struct InwentaryzacjeOkresu {
  std::optional<platform::Decimal> poczatkowa;  // none: missing or not counted for income tax
  std::optional<platform::Decimal> koncowa;

  // The period from the first day of month pierwszy to the last of month ostatni; nothing when INWENT
  // does not open.
  static std::optional<InwentaryzacjeOkresu> odczytaj(int pierwszy, int ostatni);
};

}  // namespace ksiegi
