// The numbered-list base, mixed into a class derived from Plan: the ordinal number ("Lp") of each row
// in the browser's current order and filter, filled by UstawNumeracje (which walks the rows once,
// after a re-sort or a reload), and the colour of the list's frame.
#pragma once

#include <map>

#include "platform/core/Value.h"

namespace platform {

class Plan;

class PlanNumeracja {
 public:
  virtual ~PlanNumeracja() = default;

  std::map<long long, long long> Numeracja;  // record number -> ordinal number, from 1
  void UstawNumeracje();
  void ustawNumeracje() { UstawNumeracje(); }
  long long numer() const;  // the current row's ordinal number; 0 when it has none
  void UstawKolorRamki(const Value& colour) { kolorRamki = colour; }
  Value kolorRamki;

 private:
  Plan& plan() const;
};

}  // namespace platform
