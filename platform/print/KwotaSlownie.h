// Amounts in words as Polish printouts write them under a total: "sto dwadzieścia trzy złote 45/100".
#pragma once

#include <string>
#include <string_view>

#include "platform/core/Decimal.h"

namespace platform {

// The three forms a currency's name takes after a number: 1 złoty, 2-4 złote, 5 złotych.
struct FormyWaluty {
  std::string jeden;
  std::string kilka;
  std::string wiele;
};

// The amount rounded to the grosz (half away from zero), its whole units in words with the currency in
// the form the number asks for, then the grosze as "NN/100": 0 -> "zero złotych 00/100", 1 -> "jeden
// złoty 00/100", 1000 -> "jeden tysiąc złotych 00/100", -5 -> "minus pięć złotych 00/100".
// waluta: "PLN" (or "") declines the złoty; any other code or name ("EUR", "euro") is written as
// given after the words. Amounts below ten thousand trillion (10^16); a larger one throws
// std::out_of_range.
std::string KwotaSlownie(const Decimal& kwota, std::string_view waluta = "PLN");
std::string KwotaSlownie(const Decimal& kwota, const FormyWaluty& waluta);

// A whole number in words: 0 "zero", 21 "dwadzieścia jeden", 1000 "jeden tysiąc", -3 "minus trzy".
std::string LiczbaSlownie(long long liczba);

// 1 -> jeden, 2-4 (but not 12-14) -> kilka, the rest (0, 5-21, 25 ...) -> wiele.
const std::string& FormaPoLiczbie(unsigned long long liczba, const FormyWaluty& formy);

}  // namespace platform
