// The median of a benchmark's samples: the bounds compare medians of turns, which load moves less than
// a single run.
#pragma once

#include <algorithm>
#include <vector>

namespace platform::testing {

inline double Mediana(std::vector<double> wartosci) {
  if (wartosci.empty()) return 0;
  std::sort(wartosci.begin(), wartosci.end());
  const size_t n = wartosci.size();
  return n % 2 ? wartosci[n / 2] : (wartosci[n / 2 - 1] + wartosci[n / 2]) / 2;
}

}  // namespace platform::testing
