// A picture of the host's resources, by its number, where a window shows one beside a hint.
#pragma once

#include <string>

#include "platform/ui/Control.h"

namespace platform {

class RYSUNEK : public Control {
 public:
  RYSUNEK(Control& parent, Point position, int obraz)
      : Control(&parent, position, std::nullopt), obraz_(obraz) {}
  std::string className() const override { return "RYSUNEK"; }
  int obraz() const { return obraz_; }

 protected:
  Size defaultSize() const override { return {24, 24}; }

 private:
  int obraz_;
};

}  // namespace platform
