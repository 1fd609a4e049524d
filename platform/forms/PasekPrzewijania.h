// A scroll bar of the form frame: where it stands and the size of its box.
#pragma once

#include "platform/ui/Control.h"

namespace platform {

class PasekPrzewijania : public Control {
 public:
  PasekPrzewijania(Control& parent, Point position, Size size) : Control(&parent, position, size) {
    create();
  }
  std::string className() const override { return "PasekPrzewijania"; }
  void setData(int polozenie) { polozenie_ = polozenie; }
  int polozenie() const { return polozenie_; }
  int setScrollBoxSize() const { return 100; }  // the box, in the page's units

 private:
  int polozenie_ = 0;
};

}  // namespace platform
