// The in-place number cell of the array browser: a number field over a cell of the grid, whose value
// goes back into its element of aArray when the user leaves it changed.
#pragma once

#include "platform/ui/BrowserCell.h"
#include "platform/ui/POLELICZBY.h"

namespace platform {

class KOMORKALICZBY : public POLELICZBY, public BrowserCell {
 public:
  KOMORKALICZBY(Control& browser, Point position, int length = 0);
  std::string className() const override { return "KOMORKALICZBY"; }

 protected:
  void changedByUser(const Value& previous, const Value& current) override;
};

}  // namespace platform
