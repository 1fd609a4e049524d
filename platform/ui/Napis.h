// A text label; it needs no create.
#pragma once

#include "platform/ui/Control.h"

namespace platform {

class Napis : public Control {
 public:
  Napis(Control& parent, Point position, std::string caption, std::optional<Size> size = {});
  std::string className() const override { return "Napis"; }
  bool bold = false;  // the fourth argument some windows give a warning label
};

}  // namespace platform
