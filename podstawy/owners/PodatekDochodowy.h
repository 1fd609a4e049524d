// Personal income tax by the scale of a year (table ROK, a row a year) and by the flat rate, with the
// yearly and monthly tax-reducing amount and the middle-class relief.
#pragma once

#include <optional>

#include "platform/core/Decimal.h"
#include "platform/core/Value.h"

namespace podstawy {

// A left-out year is the accounting year, a left-out month the accounting month. Every amount is rounded
// to 2 places (Zaokraglij) where it is answered. A year without a ROK row is no error (see each method);
// nothing is shown. The first rate of 2019 and 2022 changed within the year: each computation takes its
// own month threshold, as the published forms did (obliczPodatek switches a month before the rates).
class PodatekDochodowy {
 public:
  PodatekDochodowy() = delete;
  // The tax-free amount × the rate (percent) / 100; 2020 and 2021 answer 525.12 whatever the amount and
  // rate; before 2020 a tax-free amount of exactly 3091.00 counts as 3089.00 (the amount the published
  // 556.02 was reckoned from). Reads no table.
  static platform::Decimal obliczKwoteZmniejszajacaPodatek(std::optional<int> rok,
                                                           const platform::Decimal& kwotaWolna,
                                                           const platform::Decimal& stawka);
  // The tax of the scale on the income, never below 0.00; 0.00 without a ROK row. The tax of each full
  // lower bracket is added from the inside out, rounded at every step; the tax-reducing amount comes off
  // the first bracket's tax unless odliczac is false (left out: deducted) or the income's bracket takes
  // none (its PROG_RUPk, and the fourth bracket from 2017 on).
  static platform::Decimal obliczPodatek(const platform::Decimal& dochod, std::optional<int> rok = {},
                                         std::optional<int> miesiac = {}, std::optional<bool> odliczac = {});
  static platform::Decimal obliczPodatekLiniowy(const platform::Decimal& dochod);  // 19 %, never below 0.00
  // {rate, deducts} of the bracket holding the income. A year without a row: the December rate of the
  // year before (its 2020 18 % as 17 %, its 2022 17 % as 12 %) for months 1 to 11, {0, true} for 12.
  static platform::Array stawkaPodatku(const platform::Decimal& dochod, std::optional<int> rok = {},
                                       std::optional<int> miesiac = {});
  // The range od..do split by brackets: {from, to, rate, deducts} a piece; the fallback as above, one
  // piece {od, do, 0, true} in December.
  static platform::Array stawkiPodatku(const platform::Decimal& od, const platform::Decimal& doKwoty,
                                       std::optional<int> rok = {}, std::optional<int> miesiac = {});
  // The month's share of the year's tax-reducing amount (twelve shares never above it); a year without
  // a table row takes the dictionary's default row, then the December share of the year before (0 in
  // December).
  static platform::Decimal ulgaPodatkowa(std::optional<int> rok = {}, std::optional<int> miesiac = {});
  static platform::Decimal ulgaDlaKlasySredniej(const platform::Decimal& kwota);
  static platform::Decimal ulgaDlaKlasySredniejZaliczkaMiesieczna(const platform::Decimal& kwota);

 private:
  static platform::Decimal obliczUlgePodatkowa(int rok, int miesiac, platform::Decimal kwotaZmniejszajaca,
                                               platform::Decimal stawka, const platform::Decimal& kwotaWolna);
};

}  // namespace podstawy
