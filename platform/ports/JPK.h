// The JPK file module of the suite (outside the system), as the VAT register window starts the monthly
// VAT records file of the month it shows.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/Date.h"
#include "platform/core/Value.h"
#include "platform/expr/Port.h"

namespace platform::ports::JPK {

inline constexpr std::string_view klasa = "JPK";

// Builds and saves the file of that kind ("JPK_VAT") for the days given; what it answers is its own.
inline const ClassMethodPort<Value(std::string rodzaj, Date od, Date doDnia)> nowy{klasa, "nowy"};

}  // namespace platform::ports::JPK
