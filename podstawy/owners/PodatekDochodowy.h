// Personal income tax by the scale of a year (table ROK): so far the yearly tax-reducing amount that
// follows from the tax-free amount and the first rate, which the tax-scale field fills in.
#pragma once

#include <optional>

#include "platform/core/Decimal.h"

namespace podstawy {

class PodatekDochodowy {
 public:
  PodatekDochodowy() = delete;
  // The tax-free amount × the rate (percent) / 100, rounded to 2 places; the year (the accounting year
  // when left out) 2020 or 2021 answers 525.12 whatever the amount and rate; before 2020 a tax-free
  // amount of exactly 3091.00 counts as 3089.00 (the amount the published 556.02 was reckoned from).
  // Reads no table; no failure.
  static platform::Decimal obliczKwoteZmniejszajacaPodatek(std::optional<int> rok,
                                                           const platform::Decimal& kwotaWolna,
                                                           const platform::Decimal& stawka);
};

}  // namespace podstawy
