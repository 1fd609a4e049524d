// The push button with a caption and an icon.
#pragma once

#include "platform/ui/Button.h"

namespace platform {

class PrzyciskZIkona : public Button {
 public:
  PrzyciskZIkona(Control& parent, Point position, std::optional<Size> size, std::string caption, int icon = 0)
      : Button(parent, position, size, std::move(caption), icon) {}
  std::string className() const override { return "PrzyciskZIkona"; }
};

}  // namespace platform
