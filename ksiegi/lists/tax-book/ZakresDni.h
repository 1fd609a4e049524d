// The dialog "Wybierz parametry" of the book views: two days, preset to the accounting year, checked
// before the view's period changes, so that a period the builders cannot make never replaces the one
// shown.
#pragma once

#include <functional>

#include "platform/core/Date.h"

namespace platform {
class Window;
}

namespace ksiegi {

struct ZakresDni {
  // Modal over the owner; OK with two days, the end not before the start, closes the dialog and calls
  // wybor with them; anything else is refused with a message and the dialog stays.
  static void wybierz(platform::Window& wlasciciel,
                      const std::function<void(const platform::Date&, const platform::Date&)>& wybor);
};

}  // namespace ksiegi
