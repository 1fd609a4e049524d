// The Polish personal identification number (PESEL): cleaning, the check digit, and the birth date and
// sex the number encodes.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/Date.h"

namespace podstawy {

// Texts only, no state; a number that does not pass gives the empty text, the empty date, " " or false.
// "99999999999" is how a missing PESEL is written and counts as none.
class PESEL {
 public:
  // Every "-" and " " removed; the empty text unless eleven characters remain.
  static std::string normalizuj(std::string_view pesel);
  // The birth date from the first six characters, the century from the month offset (+80 the 1800s,
  // +0 the 1900s, +20 the 2000s, +40 the 2100s, +60 the 2200s); the empty date for no such day.
  static platform::Date data(std::string_view pesel);
  // "K" a woman (even tenth digit), "M" a man (odd), " " unknown.
  static std::string plec(std::string_view pesel);
  // The check digit (weights 1 3 7 9 1 3 7 9 1 3) of an eleven-character text, not cleaned first.
  static bool crc(std::string_view pesel);
};

}  // namespace podstawy
