// Month names, Roman numerals and ordinal words, with their bounds.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/core/Words.h"

namespace platform {
namespace {

TEST(Words, MonthAndQuarterNamesByNumber) {
  EXPECT_EQ(MiesiacE(1), "Styczeń");
  EXPECT_EQ(MiesiacE(10), "Październik");
  EXPECT_EQ(MiesiacE(12), "Grudzień");
  EXPECT_THROW(MiesiacE(0), std::out_of_range);
  EXPECT_THROW(MiesiacE(13), std::out_of_range);
  EXPECT_EQ(Kwartaly(1), "I kwartał");
  EXPECT_EQ(Kwartaly(4), "IV kwartał");
  EXPECT_THROW(Kwartaly(5), std::out_of_range);
}

TEST(Words, RomanNumerals) {
  const struct {
    int number;
    const char* roman;
  } cases[] = {{1, "I"},    {2, "II"},  {3, "III"},        {4, "IV"},          {9, "IX"},
               {14, "XIV"}, {40, "XL"}, {1994, "MCMXCIV"}, {3999, "MMMCMXCIX"}};
  for (const auto& c : cases) EXPECT_EQ(Liczby_Rzymskie(c.number), c.roman) << c.number;
  EXPECT_THROW(Liczby_Rzymskie(0), std::out_of_range);
  EXPECT_THROW(Liczby_Rzymskie(4000), std::out_of_range);
}

TEST(Words, OrdinalWords) {
  const struct {
    int number;
    const char* word;
  } cases[] = {{1, "pierwszy"},
               {2, "drugi"},
               {3, "trzeci"},
               {4, "czwarty"},
               {12, "dwunasty"},
               {19, "dziewiętnasty"},
               {20, "dwudziesty"},
               {21, "dwudziesty pierwszy"},
               {99, "dziewięćdziesiąty dziewiąty"}};
  for (const auto& c : cases) EXPECT_EQ(Liczebnik(c.number), c.word) << c.number;
  EXPECT_THROW(Liczebnik(0), std::out_of_range);
  EXPECT_THROW(Liczebnik(100), std::out_of_range);
}

TEST(Words, CountedNounTakesItsPolishForm) {
  const std::pair<long long, const char*> cases[] = {
      {0, "0 tabel"},    {1, "1 tabela"},  {2, "2 tabele"},    {4, "4 tabele"},
      {5, "5 tabel"},    {12, "12 tabel"}, {14, "14 tabel"},   {22, "22 tabele"},
      {32, "32 tabele"}, {36, "36 tabel"}, {112, "112 tabel"}, {104, "104 tabele"}};
  for (const auto& [count, text] : cases) EXPECT_EQ(CountedNoun(count, "tabela", "tabele", "tabel"), text);
}

}  // namespace
}  // namespace platform
