// The display focus. A window that acts when it becomes the active one (shown, brought forward by the
// user, or uncovered when the window over it closed, such as a modal editor it opened) derives from this
// too; the main window tells it once per change, never while it closes every window.
#pragma once

namespace platform {

class FokusWyswietlania {
 public:
  virtual ~FokusWyswietlania() = default;
  virtual void setDisplayFocus() = 0;
};

}  // namespace platform
