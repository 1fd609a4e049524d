// The update dialog "Aktualizacja" of the IFT-1/IFT-1R form, every version (AKTUALIZUJDEKTARVnn): the
// employee, the payer (the company or an owner) and the rules of collecting the payouts; OK saves the
// open form and runs the version's fill for the chosen employee (a save that fails stops it there).
// With no employee in PRACOW there is no dialog, only a failure box. Versions 13 to 15 list the
// employees themselves, the others use the payroll's chooser; 13 to 16 show the December box.
#pragma once

#include "dektar/current/WersjaDektaru.h"

namespace dektar {

class DialogAktualizacjiDektaru {
 public:
  static void aktualizuj(const WersjaDektaru& w);
};

}  // namespace dektar
