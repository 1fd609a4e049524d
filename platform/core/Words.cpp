// Month and quarter names, Roman numerals and ordinal words.
#include "platform/core/Words.h"

#include <array>
#include <stdexcept>

namespace platform {

const std::string& MiesiacE(int month) {
  static const std::array<std::string, 12> kNames{"Styczeń",  "Luty",        "Marzec",   "Kwiecień",
                                                  "Maj",      "Czerwiec",    "Lipiec",   "Sierpień",
                                                  "Wrzesień", "Październik", "Listopad", "Grudzień"};
  if (month < 1 || month > 12) throw std::out_of_range("Nie ma miesiąca " + std::to_string(month));
  return kNames[month - 1];
}

const std::string& Kwartaly(int quarter) {
  static const std::array<std::string, 4> kNames{"I kwartał", "II kwartał", "III kwartał", "IV kwartał"};
  if (quarter < 1 || quarter > 4) throw std::out_of_range("Nie ma kwartału " + std::to_string(quarter));
  return kNames[quarter - 1];
}

std::string Liczby_Rzymskie(int number) {
  if (number < 1 || number > 3999) {
    throw std::out_of_range("Liczby " + std::to_string(number) + " nie zapisuje się cyframi rzymskimi");
  }
  static constexpr std::array<std::pair<int, const char*>, 13> kDigits{{{1000, "M"},
                                                                        {900, "CM"},
                                                                        {500, "D"},
                                                                        {400, "CD"},
                                                                        {100, "C"},
                                                                        {90, "XC"},
                                                                        {50, "L"},
                                                                        {40, "XL"},
                                                                        {10, "X"},
                                                                        {9, "IX"},
                                                                        {5, "V"},
                                                                        {4, "IV"},
                                                                        {1, "I"}}};
  std::string out;
  for (const auto& [value, digits] : kDigits) {
    for (; number >= value; number -= value) out += digits;
  }
  return out;
}

std::string Liczebnik(int number) {
  static const std::array<std::string, 20> kUpToTwenty{
      "",           "pierwszy",  "drugi",     "trzeci",      "czwarty",    "piąty",        "szósty",
      "siódmy",     "ósmy",      "dziewiąty", "dziesiąty",   "jedenasty",  "dwunasty",     "trzynasty",
      "czternasty", "piętnasty", "szesnasty", "siedemnasty", "osiemnasty", "dziewiętnasty"};
  static const std::array<std::string, 10> kTens{"",
                                                 "",
                                                 "dwudziesty",
                                                 "trzydziesty",
                                                 "czterdziesty",
                                                 "pięćdziesiąty",
                                                 "sześćdziesiąty",
                                                 "siedemdziesiąty",
                                                 "osiemdziesiąty",
                                                 "dziewięćdziesiąty"};
  if (number < 1 || number > 99) {
    throw std::out_of_range("Brak liczebnika porządkowego dla " + std::to_string(number));
  }
  if (number < 20) return kUpToTwenty[number];
  const std::string& tens = kTens[number / 10];
  return number % 10 == 0 ? tens : tens + " " + kUpToTwenty[number % 10];
}

std::string CountedNoun(long long count, std::string_view one, std::string_view few, std::string_view many) {
  const long long n = count < 0 ? -count : count;
  const long long lastTwo = n % 100;
  const std::string_view noun = n == 1                                                           ? one
                                : (n % 10 >= 2 && n % 10 <= 4 && (lastTwo < 12 || lastTwo > 14)) ? few
                                                                                                 : many;
  return std::to_string(count) + " " + std::string(noun);
}

}  // namespace platform
