// The multi-line text field.
#include "platform/ui/POLEOPISU.h"

namespace platform {

POLEOPISU::POLEOPISU(Control& parent, Point position, std::optional<Size> size, int lines)
    : POLETEKSTOWE(&parent, position, size, 0), lines_(lines) {}

}  // namespace platform
