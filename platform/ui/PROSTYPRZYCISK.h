// The plain push button: a caption, or an icon alone.
#pragma once

#include "platform/ui/Button.h"

namespace platform {

class PROSTYPRZYCISK : public Button {
 public:
  PROSTYPRZYCISK(Control& parent, Point position, std::optional<Size> size, std::string caption, int icon = 0)
      : Button(parent, position, size, std::move(caption), icon) {}
  std::string className() const override { return "PROSTYPRZYCISK"; }
};

}  // namespace platform
