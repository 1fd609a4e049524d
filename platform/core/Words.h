// Words the windows and printouts put around numbers, as the host program's public tables and the
// functions library give them: month and quarter names (MiesiacE, Kwartaly), Roman numerals
// (Liczby_Rzymskie), Polish ordinal words (Liczebnik) and a noun's form after a count (CountedNoun).
#pragma once

#include <string>
#include <string_view>

namespace platform {

// "Styczeń" .. "Grudzień" for 1 .. 12; std::out_of_range for any other month.
const std::string& MiesiacE(int month);
// The quarters' names, "I kwartał" .. "IV kwartał" for 1 .. 4 (the host's Kwartaly); std::out_of_range
// for any other quarter.
const std::string& Kwartaly(int quarter);
// "I", "IV", "XII" ... for 1 .. 3999; std::out_of_range for any other number.
std::string Liczby_Rzymskie(int number);
// The masculine nominative ordinal word: 1 "pierwszy", 2 "drugi", 21 "dwudziesty pierwszy", for 1 .. 99;
// std::out_of_range for any other number.
std::string Liczebnik(int number);
// A count with its noun in the form Polish takes after it: CountedNoun(32, "tabela", "tabele", "tabel") is
// "32 tabele", 5 gives "5 tabel", 1 "1 tabela", 22 "22 tabele", 12 "12 tabel".
std::string CountedNoun(long long count, std::string_view one, std::string_view few, std::string_view many);

}  // namespace platform
