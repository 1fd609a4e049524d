// The internal proof's number field: number, month (monthly numbering only) and year, with the
// proof numbering's first and next free number in its menu.
#pragma once

#include "ksiegi/proofs/PoleNumeruWRoku.h"

namespace ksiegi {

class PoleNumeruDowoduWewnetrznego : public PoleNumeruWRoku {
 public:
  PoleNumeruDowoduWewnetrznego(platform::Control& parent, platform::Point position,
                               std::optional<platform::Size> size = {});
  std::string className() const override { return "PoleNumeruDowoduWewnetrznego"; }
};

}  // namespace ksiegi
