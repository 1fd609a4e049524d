// The VAT-register field: a drop-down of the registers, its value the register number (1 the sales
// register, 2 to 7 the purchase registers, by the activities a purchase serves; 0 no register).
#pragma once

#include <string>

#include "platform/ui/PoleZwijane.h"

namespace platform {

class POLEREJESTRU : public PoleZwijane {
 public:
  // lBezRejestru: the list also offers 0, no register.
  POLEREJESTRU(Control& parent, Point position, std::optional<Size> size = {}, bool lBezRejestru = false);
  std::string className() const override { return "POLEREJESTRU"; }

  // The register's description ("Brak rejestru" for 0); "" for a number that is no register.
  static std::string opis(int rejestr);
};

}  // namespace platform
