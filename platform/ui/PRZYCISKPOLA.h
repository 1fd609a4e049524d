// The small button beside (inside the right end of) a field, which opens a choice or a menu for it.
#pragma once

#include "platform/ui/Button.h"

namespace platform {

class PRZYCISKPOLA : public Button {
 public:
  PRZYCISKPOLA(Control& field, Point position, int width = 20, int icon = 0)
      : Button(field, position, Size{width, 20}, {}, icon) {}
  std::string className() const override { return "PRZYCISKPOLA"; }
};

}  // namespace platform
