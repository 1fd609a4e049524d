// A month of depreciation as the fixed-asset functions pass it: the text RRRRMM.
#pragma once

#include <optional>
#include <string>

#include "platform/core/Value.h"

namespace podstawy {

struct MiesiacAmortyzacji {
  int rok = 0;
  int miesiac = 0;

  // The leading number of the first four characters and of the rest, as the texts were always read.
  static MiesiacAmortyzacji zTekstu(const std::string& tekst);
  // A date, a text, or a month number of the year given; none for a month of 0 or less. A month past
  // 12 carries into the next years.
  static std::optional<MiesiacAmortyzacji> zWartosci(const platform::Value& wartosc, int rok);
  std::string tekst() const;
  MiesiacAmortyzacji nastepny() const;
  MiesiacAmortyzacji poprzedni() const;
};

}  // namespace podstawy
