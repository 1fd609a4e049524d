// The VAT register builder as the other deliverables reach it by name: the VAT period of the current
// document row for one side ("Z" or "O" purchase, "S" or "D" sales; empty the row's own period).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/expr/Port.h"

namespace ksiegi::ports::EwidencjaVat {

inline constexpr std::string_view klasa = "EwidencjaVat";

// The VAT year of the side; when the row has none it is derived from the row's dates, the year argument
// (default RokKsiegowy) taking part.
inline const platform::ClassMethodPort<int(std::optional<int> rok, std::optional<std::string> strona)> rokVat{
    klasa, "rokVat"};
// The VAT month (1 to 12) of the side.
inline const platform::ClassMethodPort<int(std::optional<std::string> strona)> miesiacVAT{klasa,
                                                                                          "miesiacVAT"};

}  // namespace ksiegi::ports::EwidencjaVat
