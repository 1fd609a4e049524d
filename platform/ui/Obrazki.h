// The host's bitmaps a list shows in its picture columns, by the names the windows' code gives them,
// and the sign each stands for where a list is written as text (a script's listing, the desktop's cell).
#pragma once

#include <string>

#include "platform/core/Value.h"

namespace platform {

inline constexpr const char* kXbpBitmapYes = "XbpBitmapYes";  // a check mark
inline constexpr const char* kXbpBitmapNo = "XbpBitmapNo";    // an empty picture

// "✓" for the check mark, "" for the empty picture, any other bitmap by its name.
std::string ZnakObrazka(const Value& obrazek);

}  // namespace platform
