// The payroll's payouts as the tax forms ask for them (the class PLACA of the payroll, used through its
// class object): the payouts of one payroll month of an employee record, and the month arithmetic of
// the look-back.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/Date.h"
#include "platform/payroll/Wyplata.h"

namespace platform {

class PLACA {
 public:
  // The payouts of payroll month (rok, miesiac) to employee record id of that year's payroll, in the
  // order they were paid. The purpose ("DEKTAR") chooses nothing here: every payout of an employee record
  // counts for the forms of foreign persons. With a cut-off date, only the payouts paid in the cut-off's
  // month up to that day: so a payout counts in the month it was paid, once, however far back a
  // month is asked.
  static std::vector<Wyplata> dlaPracownika(long long id, int miesiac, int rok, std::string_view cel,
                                            std::optional<Date> doDnia = std::nullopt);
  // Moves (rok, miesiac) back by n months, past January into the year before (n < 0 moves forward).
  static void MiesiacWstecz(int& rok, int& miesiac, int n);
};

}  // namespace platform
