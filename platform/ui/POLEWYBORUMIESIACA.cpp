// The month chooser.
#include "platform/ui/POLEWYBORUMIESIACA.h"

namespace platform {

POLEWYBORUMIESIACA::POLEWYBORUMIESIACA(Control& parent, Point position, std::optional<Size> size)
    : PoleZwijane(&parent, position, size) {
  for (const char* month : {"Styczeń", "Luty", "Marzec", "Kwiecień", "Maj", "Czerwiec", "Lipiec", "Sierpień",
                            "Wrzesień", "Październik", "Listopad", "Grudzień"}) {
    addItem(month);
  }
}

}  // namespace platform
