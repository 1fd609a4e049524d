// The month chooser: a drop-down of the twelve months, its value the month number 1..12.
#pragma once

#include "platform/ui/PoleZwijane.h"

namespace platform {

class POLEWYBORUMIESIACA : public PoleZwijane {
 public:
  POLEWYBORUMIESIACA(Control& parent, Point position, std::optional<Size> size = {});
  std::string className() const override { return "POLEWYBORUMIESIACA"; }
};

}  // namespace platform
