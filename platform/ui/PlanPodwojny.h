// The list window with a dependent second browser on a tab: the subclass makes the second browser on
// the drawing area and hands it to utworzZakladke; aktualizujPrzegladarkeDodatkowa then reloads it
// each time the main browser's cursor moves to another row.
#pragma once

#include "platform/ui/Plan.h"

namespace platform {

class GRUPAZAKLADEK;

class PlanPodwojny : public Plan {
 public:
  std::string className() const override { return "PlanPodwojny"; }

  // Puts the browser on a tab under the list and makes it PrzegladarkaDodatkowa; the tab follows the
  // main browser from now on (and is filled once at once).
  void utworzZakladke(Control& area, Control& browser, std::string caption = "Pozycje");
  Control* PrzegladarkaDodatkowa = nullptr;
  Block aktualizujPrzegladarkeDodatkowa;
  GRUPAZAKLADEK* zakladki() const { return tabs_; }

 private:
  GRUPAZAKLADEK* tabs_ = nullptr;
};

}  // namespace platform
