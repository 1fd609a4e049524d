// The window library's layout manager, as far as the windows use it: the place of the next control of
// a row, right after one already placed.
#pragma once

#include "platform/ui/Control.h"

namespace platform {

// Right after the control, on its row: its x plus its width, its y.
Point flowPos(const Control& after);

}  // namespace platform
