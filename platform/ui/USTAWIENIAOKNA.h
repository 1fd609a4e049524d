// The window-placement store: where a window stood and how large it was, kept by the window's name in
// the user's own settings file Okna.ini (PlikUzytkownika), section the name, keys X, Y, Szerokosc and
// Wysokosc. A placement that is missing, unreadable or not a sane size leaves the window as built.
#pragma once

#include <string_view>

namespace platform {

class Window;

struct USTAWIENIAOKNA {
  // False when the file cannot be written (the window is unchanged either way).
  static bool zapisz(const Window& okno, std::string_view nazwa);
  // True when a stored placement was applied.
  static bool odczytaj(Window& okno, std::string_view nazwa);
};

}  // namespace platform
