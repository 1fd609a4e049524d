// The base of compound fields: a frame whose children are the compound field's own controls.
#pragma once

#include "platform/ui/Control.h"

namespace platform {

class XbpStaticScalable : public Control {
 public:
  XbpStaticScalable(Control& parent, Point position, std::optional<Size> size = {})
      : Control(&parent, position, size) {}
  std::string className() const override { return "XbpStaticScalable"; }
  bool clipChildren = false;  // what of its children lies outside it is cut off (a viewport scrolled by code)
};

}  // namespace platform
