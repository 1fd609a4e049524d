// The form frame's modeless window of an open tax form. The form version sets its resize and close
// blocks; the close box runs the close block (which ends the form and destroys the window), or destroys
// the window when there is none.
#pragma once

#include <string>

#include "platform/ui/Block.h"
#include "platform/ui/Window.h"

namespace platform {

class OKNOFORMULARZA : public Window {
 public:
  // The frame's new: made on the parent window, at the position given, of the size given, with the title.
  OKNOFORMULARZA(Window* wlasciciel, Point polozenie, Size rozmiar, std::string tytul);
  std::string className() const override { return "OKNOFORMULARZA"; }

  int icon = 0;
  Block resize;
  Block close;

  // Shows the window; false (and the window destroyed) when the frame refuses to show it.
  bool ShowOrDestroy();
  void SetTitle(std::string tytul) { setTitle(std::move(tytul)); }

 protected:
  void onCloseBox() override;
};

}  // namespace platform
