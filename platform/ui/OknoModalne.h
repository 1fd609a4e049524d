// The modal window of the core library: made with its size and title, filled on its drawing area,
// shown with show(), which returns when the window is closed (its close box destroys it).
#pragma once

#include "platform/ui/Window.h"

namespace platform {

class OknoModalne : public Window {
 public:
  OknoModalne(Size size, std::string title, Window* owner = nullptr);
  std::string className() const override { return "OknoModalne"; }
};

}  // namespace platform
