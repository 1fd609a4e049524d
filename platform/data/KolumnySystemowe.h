// The columns the data layer keeps in every table itself: a row's number (ID, which the layer gives)
// and, in a year table, its year (ROK), by which the layer keeps the table to one accounting year.
#pragma once

#include <string_view>

#include "platform/data/Column.h"

namespace platform::data {

inline constexpr std::string_view kKolumnaId = "ID";
inline constexpr std::string_view kKolumnaRok = "ROK";
// The year of whatever row the selected area stands on.
inline constinit platform::Column kolumnaRok{kKolumnaRok};

}  // namespace platform::data
