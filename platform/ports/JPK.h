// The JPK files (outside the system): nowy makes the file of a kind ("JPK_PKPIR") for a period.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/Date.h"
#include "platform/expr/Port.h"

namespace platform::ports::JPK {

inline constexpr std::string_view klasa = "JPK";

inline const ClassMethodPort<void(std::string rodzaj, Date od, Date doDnia)> nowy{klasa, "nowy"};

}  // namespace platform::ports::JPK
