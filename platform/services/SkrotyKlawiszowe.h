// The program's keyboard shortcuts: every key pressed in any of its windows is offered to them first, so
// a shortcut works whichever window has the focus and a key it takes never reaches the window.
#pragma once

#include <functional>

namespace platform {

class SkrotyKlawiszowe {
 public:
  // Binds the key to the action, in place of what it had.
  static void dodaj(int kod, std::function<void()> akcja);
  static void usun(int kod);
  static bool ma(int kod);
  // Runs the key's action; false (nothing done) for a key that is no shortcut.
  static bool obsluz(int kod);
};

// Key codes with Ctrl and Shift held: the letter's capital with these bits added.
constexpr int kKlawiszCtrl = 1 << 24;
constexpr int kKlawiszShift = 1 << 25;
constexpr int KlawiszCtrlShift(char litera) { return kKlawiszCtrl | kKlawiszShift | litera; }

}  // namespace platform
