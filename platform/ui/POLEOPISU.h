// The multi-line text (memo) field.
#pragma once

#include "platform/ui/POLETEKSTOWE.h"

namespace platform {

class POLEOPISU : public POLETEKSTOWE {
 public:
  POLEOPISU(Control& parent, Point position, std::optional<Size> size = {}, int lines = 2);
  std::string className() const override { return "POLEOPISU"; }
  int lines() const { return lines_; }

 private:
  int lines_;
};

}  // namespace platform
