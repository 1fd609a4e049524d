// Words the windows and printouts put around numbers, as the host program's public tables and the
// functions library give them: month names (MiesiacE), Roman numerals (Liczby_Rzymskie) and Polish
// ordinal words (Liczebnik).
#pragma once

#include <string>

namespace platform {

// "Styczeń" .. "Grudzień" for 1 .. 12; std::out_of_range for any other month.
const std::string& MiesiacE(int month);
// "I", "IV", "XII" ... for 1 .. 3999; std::out_of_range for any other number.
std::string Liczby_Rzymskie(int number);
// The masculine nominative ordinal word: 1 "pierwszy", 2 "drugi", 21 "dwudziesty pierwszy", for 1 .. 99;
// std::out_of_range for any other number.
std::string Liczebnik(int number);

}  // namespace platform
