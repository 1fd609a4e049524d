// The drawing area of a window: the parent of everything the window's code places on it.
#pragma once

#include "platform/ui/Control.h"

namespace platform {

class DrawingArea : public Control {
 public:
  DrawingArea(Control& parent, Size size) : Control(&parent, {}, size) {}
  std::string className() const override { return "drawingArea"; }
  void lockUpdate(bool locked) { locked_ = locked; }  // suspends repainting
  bool isUpdateLocked() const { return locked_; }

 private:
  bool locked_ = false;
};

}  // namespace platform
