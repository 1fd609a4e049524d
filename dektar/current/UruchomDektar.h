// The one entry point of the form library (URUCHOMDEKTAR): the IFT-1/IFT-1R form of the accounting
// year's version, opened through that version's window function, reached by its exported name.
#pragma once

#include "platform/core/Value.h"

namespace platform {
class Window;
}

namespace dektar {

class UruchomDektar {
 public:
  // The window function of the year's version: 18 from 2025, 17 for 2024, 16 for 2020 to 2023, 15 for
  // 2019, 14 for 2018, 13 up to 2017.
  static const char* funkcjaWersji(int rokKsiegowy);
  // Defaults: the main window, the accounting month, employee record 1, not a preview. The preview
  // wish reaches the version's window, so a preview opened here is read-only.
  static bool uruchom(platform::Window* rodzic, const platform::Value& miesiac,
                      const platform::Value& pracownik, const platform::Value& tylkoPodglad);
};

}  // namespace dektar
