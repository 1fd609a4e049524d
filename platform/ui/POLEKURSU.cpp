// The exchange-rate field.
#include "platform/ui/POLEKURSU.h"

namespace platform {

POLEKURSU::POLEKURSU(Control& parent, Point position, std::optional<Size> size, Control* currency,
                     Control* documentDate, Control* eventDate)
    : POLELICZBY(&parent, position, size),
      currency_(currency),
      documentDate_(documentDate),
      eventDate_(eventDate) {
  ustaw(6, 6, false);
}

}  // namespace platform
