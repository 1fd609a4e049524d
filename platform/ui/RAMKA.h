// A frame: a rectangle on its parent that groups the controls placed in it.
#pragma once

#include "platform/ui/Control.h"

namespace platform {

class RAMKA : public Control {
 public:
  RAMKA(Control& parent, Point position, std::optional<Size> size = {}) : Control(&parent, position, size) {}
  std::string className() const override { return "RAMKA"; }
};

}  // namespace platform
