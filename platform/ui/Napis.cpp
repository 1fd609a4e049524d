// The text label.
#include "platform/ui/Napis.h"

namespace platform {

Napis::Napis(Control& parent, Point position, std::string caption, std::optional<Size> size)
    : Control(&parent, position, size) {
  setCaption(std::move(caption));
  create();
}

}  // namespace platform
