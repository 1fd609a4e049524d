// The text label.
#include "platform/ui/Napis.h"

#include "platform/core/Text.h"

namespace platform {

namespace {
// The width of an average character of the windows' font, and the label's margin.
constexpr int kCharWidth = 7;
constexpr int kMargin = 8;
}  // namespace

Napis::Napis(Control& parent, Point position, std::string caption, std::optional<Size> size)
    : Control(&parent, position, size) {
  setCaption(std::move(caption));
  create();
}

Size Napis::defaultSize() const {
  return {static_cast<int>(Utf8Length(caption())) * kCharWidth + kMargin, 20};
}

}  // namespace platform
