// The month chooser.
#include "platform/ui/POLEWYBORUMIESIACA.h"

#include "platform/core/Words.h"

namespace platform {

POLEWYBORUMIESIACA::POLEWYBORUMIESIACA(Control& parent, Point position, std::optional<Size> size)
    : PoleZwijane(&parent, position, size) {
  for (int month = 1; month <= 12; ++month) addItem(MiesiacE(month));
}

}  // namespace platform
