// The accounting note's number field: number, month (monthly numbering only) and year, with the
// note numbering's first and next free number in its menu.
#pragma once

#include "ksiegi/proofs/PoleNumeruWRoku.h"

namespace ksiegi {

class PoleNumeruNotyKsiegowej : public PoleNumeruWRoku {
 public:
  PoleNumeruNotyKsiegowej(platform::Control& parent, platform::Point position,
                          std::optional<platform::Size> size = {});
  std::string className() const override { return "PoleNumeruNotyKsiegowej"; }
};

}  // namespace ksiegi
