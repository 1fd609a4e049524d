// The printout of a UPO receipt of versions 4-2 and 4-3 (the same documents), through the template
// "Wydruki/UPO_Dorv_v4_2.xml".
#pragma once

#include "dorv/sending/UpoDorv.h"

namespace dorv {

class UpoDorvv4_2 : public UpoDorv {
 public:
  using UpoDorv::UpoDorv;
  std::string className() const override { return "UpoDorvv4_2"; }
  void drukuj();
};

}  // namespace dorv
