// The window of the IFT-1/IFT-1R form, every version (URUCHOMDEKTARV13 to URUCHOMDEKTARV18): the frame's
// modeless form window with the version's pages (nine in 17 and 18, two in 13 to 16) on a tab group, the
// field map, the update and e-declaration buttons and the save and re-read callbacks, opened on one
// employee's stored form, or read-only on a sent declaration (a preview). A record number below 1 opens the
// first employee of the accounting year; with none, or with a number that names no row, the form opens empty
// and no row is touched.
#pragma once

#include "dektar/current/WersjaDektaru.h"
#include "platform/core/Value.h"

namespace platform {
class Window;
}

namespace dektar {

class OknoDektaru {
 public:
  // Arguments as the version family takes them: parent window (nullptr: the main window), accounting
  // month (not used by these versions), PRACOW record number, preview only (a logical, else left as
  // the frame has it). True when the window stands with its callbacks bound and the form read.
  static bool uruchom(const WersjaDektaru& w, platform::Window* rodzic, const platform::Value& miesiac,
                      const platform::Value& pracownik, const platform::Value& tylkoPodglad);
  // URUCHOMDEKTARVnnED: the version's e-declaration made and the frame's sending window opened on it.
  static void uruchomED(const WersjaDektaru& w);
};

}  // namespace dektar
