// The lump-sum register view's footer totals by one aggregate query of its work table: a rate's book
// value of a row is the rate's column of the row or, on a row of a partner's shares, of its share. The
// rows whose value only the row works out (the whole document's amount, a cost share rounded row by row)
// are rows of their own cells.
#pragma once

#include <vector>

#include "ksiegi/lists/tax-book/StopkaZapytaniem.h"

namespace ksiegi {

class StopkaRyczaltu : public StopkaZapytaniem {
 public:
  explicit StopkaRyczaltu(platform::PROSTAPRZEGLADARKA& przegladarka);

  // The browser's last column added is summed so: the book values of these rate codes.
  void sumuj(const std::vector<int>& kody);
};

}  // namespace ksiegi
