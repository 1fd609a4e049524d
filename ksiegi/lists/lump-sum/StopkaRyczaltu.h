// The lump-sum register view's footer totals by one aggregate query of its work table, where a footer
// walk would read every row of the period: a rate's book value of a row is the rate's column of the row
// or, on a row of a partner's shares, of its share. The rows whose value only the row works out (the
// whole document's amount, a cost share rounded row by row) come back by their record number and add
// their own cells, one row each.
#pragma once

#include <optional>
#include <vector>

#include "platform/core/Decimal.h"

namespace platform {
class Kolumna;
class PROSTAPRZEGLADARKA;
}  // namespace platform

namespace ksiegi {

class StopkaRyczaltu {
 public:
  explicit StopkaRyczaltu(platform::PROSTAPRZEGLADARKA& przegladarka) : przegladarka_(przegladarka) {}

  // The browser's last column added is summed so: the book values of these rate codes. The first
  // column given reads every total of the footer anew.
  void sumuj(std::vector<int> kody);

 private:
  struct Suma {
    platform::Kolumna* kolumna;
    std::vector<int> kody;
  };
  std::optional<std::vector<platform::Decimal>> policz() const;

  platform::PROSTAPRZEGLADARKA& przegladarka_;
  std::vector<Suma> sumy_;
  std::optional<std::vector<platform::Decimal>> wynik_;
};

}  // namespace ksiegi
