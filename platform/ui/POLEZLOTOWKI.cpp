// The amount field.
#include "platform/ui/POLEZLOTOWKI.h"

namespace platform {

POLEZLOTOWKI::POLEZLOTOWKI(Control& parent, Point position, std::optional<Size> size, std::string unit)
    : POLELICZBY(&parent, position, size), unit_(std::move(unit)) {}

}  // namespace platform
