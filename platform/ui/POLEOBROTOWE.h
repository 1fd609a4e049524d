// The spin field: a whole number within its range, typed or turned up and down.
#pragma once

#include "platform/ui/POLELICZBY.h"

namespace platform {

class POLEOBROTOWE : public POLELICZBY {
 public:
  POLEOBROTOWE(Control& parent, Point position, std::optional<Size> size = {}, long long minimum = 0,
               long long maximum = 999999);
  std::string className() const override { return "POLEOBROTOWE"; }
  void spin(int steps);  // the arrows: steps up (negative: down), kept within the range
  Block poObrocie;       // runs after the arrows turned the value (the up and down actions)

 protected:
  Value parse(std::string_view text) const override;

 private:
  long long minimum_;
  long long maximum_;
};

}  // namespace platform
