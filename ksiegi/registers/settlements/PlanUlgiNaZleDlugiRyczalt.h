// The list window of the bad-debt relief entries of a lump-sum company: the tax book's window over the
// lump-sum register, with the revenue in place of the tax base.
#pragma once

#include <string>

#include "ksiegi/registers/settlements/PlanUlgiNaZleDlugi.h"

namespace ksiegi {

class PlanUlgiNaZleDlugiRyczalt : public PlanUlgiNaZleDlugi {
 public:
  std::string className() const override { return "PlanUlgiNaZleDlugiRyczalt"; }

 protected:
  const Rodzaj& rodzaj() const override;
};

}  // namespace ksiegi
