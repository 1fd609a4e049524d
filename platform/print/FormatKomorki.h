// How printouts write values: amounts "1 234,56", dates "DD.MM.RRRR", numbers with a decimal comma.
#pragma once

#include <string>

#include "platform/core/Decimal.h"
#include "platform/core/Value.h"

namespace platform {

enum class FormatKomorki {
  Tekst,   // as it stands, trailing blanks dropped; dates and logicals as Liczba/Data would write them
  Kwota,   // two places, thousands grouped with a blank: "-1 234,56"
  Liczba,  // the number's own places, a decimal comma, no grouping: "23", "0,5"
  Data,    // "DD.MM.RRRR"; the empty date prints nothing
};

// An amount as printouts write it: rounded to `places` (half away from zero), thousands grouped.
std::string FormatujKwote(const Decimal& kwota, int places = 2);

// A cell's text in the format; Nil prints nothing. A text in an amount or number cell is printed as
// it stands (the caller formatted it).
std::string TekstKomorki(const Value& wartosc, FormatKomorki format);

}  // namespace platform
