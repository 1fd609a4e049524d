// The printout of a UPO receipt of version 3, through the template "Wydruki/UPO_Dorv_v3.xml".
#pragma once

#include "dorv/sending/UpoDorv.h"

namespace dorv {

class UpoDorvv3 : public UpoDorv {
 public:
  using UpoDorv::UpoDorv;
  std::string className() const override { return "UpoDorvv3"; }
  void drukuj();
};

}  // namespace dorv
