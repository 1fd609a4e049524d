// The desktop application: Qt's application object set up the same way for the host and the tests (a
// fixed style, font and palette, so that a window looks the same on every machine), the desktop front end
// installed over the one in use, and the main window's event loop. Nothing of Qt shows in this header:
// the host program includes it without compiling Qt's headers.
#pragma once

#include <memory>

#include "platform/services/FrontEnd.h"

namespace platform {

class DesktopFrontEnd;

class Desktop {
 public:
  // argc and argv as main got them (Qt reads its own options from them; they must outlive the object).
  Desktop(int& argc, char** argv);
  ~Desktop();
  Desktop(const Desktop&) = delete;
  Desktop& operator=(const Desktop&) = delete;

  // A screen to show windows on: an X11 or Wayland display, or a Qt platform named in QT_QPA_PLATFORM
  // (the tests' offscreen one).
  static bool displayAvailable();

  DesktopFrontEnd& frontEnd() const { return *frontEnd_; }
  // Shows the main window (GOkno) with its menu and the windows open in it, and handles the user's
  // events until the main window is closed or quit() is called; answers the program's exit code.
  int exec();
  void quit();

 private:
  struct Application;
  std::unique_ptr<Application> application_;
  std::shared_ptr<DesktopFrontEnd> frontEnd_;
  FrontEndScope scope_;
};

}  // namespace platform
