// The owners of the accounting year (table WSPOLNIK), as the stocktakings ask about them: the change
// lists kept as "day=value;..." and the owner's switch that the December closing stocktaking counts in
// income tax.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Value.h"

namespace podstawy {

class Wspolnik {
 public:
  Wspolnik() = delete;
  // The pairs of a change list in its order: {day, value} in mode "N", {that day of the month of the
  // accounting year, value} in mode "D"; any other mode gives none. A piece that does not split at "="
  // into exactly two parts, or (mode "D") names no day of the month, is skipped.
  static platform::Array ParsujZmiany(std::string_view tekst, const std::optional<std::string>& typ = {},
                                      std::optional<int> miesiac = {});
  // The switch after the call. With exactly one owner a value given is written into the owner's row
  // first (not when another station holds the row); otherwise nothing is written and the switch reads
  // true when any owner has it.
  static bool wPodatkuDochodowymUwzgledniajInwentaryzacjeKoncowaGrudnia(std::optional<bool> wartosc = {});
  // Only a company with exactly one owner sets the switch.
  static bool wPodatkuDochodowymUwzgledniajInwentaryzacjeKoncowaGrudniaDostepne();
};

}  // namespace podstawy
