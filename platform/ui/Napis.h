// A text label; it needs no create. Without a size given it is as wide as its caption reads, so that
// a control placed after it (flowPos) does not cover the text.
#pragma once

#include "platform/ui/Control.h"

namespace platform {

class Napis : public Control {
 public:
  Napis(Control& parent, Point position, std::string caption, std::optional<Size> size = {});
  std::string className() const override { return "Napis"; }
  bool bold = false;  // the fourth argument some windows give a warning label

 protected:
  Size defaultSize() const override;
};

}  // namespace platform
