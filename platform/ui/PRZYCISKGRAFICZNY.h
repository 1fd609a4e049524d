// The graphic button: an icon, with its caption as the hint.
#pragma once

#include "platform/ui/Button.h"

namespace platform {

class PRZYCISKGRAFICZNY : public Button {
 public:
  PRZYCISKGRAFICZNY(Control& parent, Point position, std::optional<Size> size, int icon,
                    std::string caption = {})
      : Button(parent, position, size, std::move(caption), icon) {}
  std::string className() const override { return "PRZYCISKGRAFICZNY"; }
};

}  // namespace platform
