// The in-place text cell of the array browser: a text field over a cell of the grid, whose value goes
// back into its element of aArray when the user leaves it changed.
#pragma once

#include "platform/ui/BrowserCell.h"
#include "platform/ui/POLETEKSTOWE.h"

namespace platform {

class KOMORKATEKSTOWA : public POLETEKSTOWE, public BrowserCell {
 public:
  KOMORKATEKSTOWA(Control& browser, Point position, int length = 0);
  std::string className() const override { return "KOMORKATEKSTOWA"; }

 protected:
  void changedByUser(const Value& previous, const Value& current) override;
};

}  // namespace platform
