// BLOKPOLA: the column content that reads a field of the current row for a browser.
#pragma once

#include <string_view>

#include "platform/ui/Kolumna.h"

namespace platform {

// The type letter, width and decimals say how the renderer shows the value; texts come without their
// padding.
ColumnContent BLOKPOLA(std::string_view field, std::string_view type = "C", int width = 0, int decimals = 0);

}  // namespace platform
