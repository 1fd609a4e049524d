// The update dialog "Aktualizacja" of the IFT-1/IFT-1R form of version 17 or 18 (AktualizujDektarv17,
// AktualizujDektarv18): the employee, the payer (the company or an owner) and the rules of collecting the
// payouts; OK saves the open form and fills the chosen employee's form from the payroll (a save that
// fails stops it there). With no employee in PRACOW there is no dialog, only a failure box.
#pragma once

#include "dektar/current/WersjaDektaru.h"

namespace dektar {

class DialogAktualizacjiDektaru {
 public:
  static void aktualizuj(const WersjaDektaru& w);
};

}  // namespace dektar
