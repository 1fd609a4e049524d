// A staged row's field of the current work area read as entering uses it: a text trimmed, an amount,
// a whole number.
#pragma once

#include <string>

#include "platform/core/Decimal.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"

namespace ksiegi::pola {

inline std::string tekst(const platform::Column& c) { return platform::AllTrim(platform::FieldC(c)); }
inline platform::Decimal kwota(const platform::Column& c) { return platform::FieldN(c); }
inline int liczba(const platform::Column& c) { return static_cast<int>(platform::FieldN(c).toLongLong()); }

}  // namespace ksiegi::pola
