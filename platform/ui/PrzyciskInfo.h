// The info button: a small "i" beside a label, its hint the explanation the label needs.
#pragma once

#include <string>
#include <utility>

#include "platform/ui/Button.h"

namespace platform {

class PrzyciskInfo : public Button {
 public:
  PrzyciskInfo(Control& parent, Point position, std::string hint)
      : Button(parent, position, Size{20, 20}, "i", 0) {
    setHint(std::move(hint));
  }
  std::string className() const override { return "PrzyciskInfo"; }
};

}  // namespace platform
