// The partner selector of the catalogue library: a drop-down of the company's partners whose value is
// the chosen partner's PESEL (an empty text: none chosen).
#pragma once

#include "platform/ui/PoleZwijane.h"

namespace platform {

// The items are read from the company (oFirma's partners) when the selector is made: the empty choice,
// then each partner as "surname first name". A PESEL no partner has is kept as PoleZwijane keeps it.
class POLEWYBORUWSPOLNIKA : public PoleZwijane {
 public:
  POLEWYBORUWSPOLNIKA(Control& parent, Point position, std::optional<Size> size = {});
  std::string className() const override { return "POLEWYBORUWSPOLNIKA"; }
  Value PobierzDana() const override;  // a text always
};

}  // namespace platform
