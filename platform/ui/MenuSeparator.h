// A line between the items of a pop-up menu: neither picked nor numbered, drawn by the front end as
// its menus' separator.
#pragma once

#include "platform/ui/Control.h"

namespace platform {

class MenuSeparator : public Control {
 public:
  MenuSeparator(Control& parent, Point position, Size size) : Control(&parent, position, size) {}
  std::string className() const override { return "MenuSeparator"; }

 protected:
  void describeOwn(std::ostream& out) const override;
};

}  // namespace platform
