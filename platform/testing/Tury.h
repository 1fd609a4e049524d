// Two pieces of work timed in turns, each first in every other turn: a machine busy for a while slows
// both of a turn alike, so the median of the turns' ratios holds where single runs compare moments of
// different load.
#pragma once

#include <functional>
#include <vector>

#include "platform/testing/Mediana.h"

namespace platform::testing {

struct Tury {
  std::vector<double> licznik, mianownik;  // each side's seconds, a turn each

  // Runs the turns: each side answers the seconds its work took (CPU time, as the caller counts it).
  static Tury zmierz(int tury, const std::function<double()>& licznikTury,
                     const std::function<double()>& mianownikTury) {
    Tury t;
    for (int i = 0; i < tury; ++i) {
      double l = 0, m = 0;
      if (i % 2 == 0) {
        l = licznikTury();
        m = mianownikTury();
      } else {
        m = mianownikTury();
        l = licznikTury();
      }
      t.licznik.push_back(l);
      t.mianownik.push_back(m);
    }
    return t;
  }

  double stosunek() const {  // the median of the turns' ratios
    std::vector<double> stosunki;
    for (size_t i = 0; i < licznik.size() && i < mianownik.size(); ++i)
      stosunki.push_back(licznik[i] / mianownik[i]);
    return Mediana(stosunki);
  }
};

}  // namespace platform::testing
