// One payout of the payroll as the tax forms sum it: its tax rate, the amount subject to tax, the tax
// withheld and the income kind.
#pragma once

#include <string>

#include "platform/core/Decimal.h"
#include "platform/core/Value.h"

namespace platform {

class Wyplata : public Object {
 public:
  std::string className() const override { return "Wyplata"; }

  // The rate in percent; 0 when the payout has none (the forms take that as an empty rate).
  Decimal stawkaPodatku() const { return stawka; }
  Decimal stawka;
  Decimal nKwotaDoOpodatkowania;
  Decimal nZaliczkaNaPodatek;
  std::string cRodzajPrzychodu;  // the kind letter(s) without the column's padding; "" for none
};

}  // namespace platform
