// The amount field: a number field with its unit shown beside it ("zł", "%").
#pragma once

#include "platform/ui/POLELICZBY.h"

namespace platform {

class Napis;

class POLEZLOTOWKI : public POLELICZBY {
 public:
  POLEZLOTOWKI(Control& parent, Point position, std::optional<Size> size = {}, std::string unit = {});
  std::string className() const override { return "POLEZLOTOWKI"; }
  const std::string& unit() const { return unit_; }
  void setSymbol(std::string unit) { unit_ = std::move(unit); }  // the unit follows the value shown
  Napis* oNapis = nullptr;                                       // a label the window's code gives the field

 private:
  std::string unit_;
};

}  // namespace platform
