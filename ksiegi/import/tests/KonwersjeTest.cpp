// The amounts of other programs' files as a table of texts: decimal commas and points, blanks and
// marks grouping thousands, signs and what follows the number.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ksiegi/import/Konwersje.h"

namespace ksiegi::testy {
namespace {

TEST(Valex, ReadsTheAmountsOfImportFiles) {
  struct Przypadek {
    std::string tekst;
    const char* kwota;
  };
  const std::vector<Przypadek> przypadki = {
      {"123.45", "123.45"},
      {"123,45", "123.45"},
      {"1 000,00", "1000"},
      {"1.234,56", "1234.56"},
      {"1,234.56", "1234.56"},
      {"1.234.567", "1234567"},
      {"1 234 567,5", "1234567.5"},
      // Spreadsheets group thousands with a no-break space, or a narrow one.
      {"1\u00a0234,56", "1234.56"},
      {"-12\u202f345\u202f678,9", "-12345678.9"},
      {"-5,5 zł", "-5.5"},
      {"+7", "7"},
      // A sign set apart from the number by a blank still signs it.
      {"- 100,00", "-100"},
      {" -  1 234,56 zł", "-1234.56"},
      {"+ 7", "7"},
      {"- abc", "0"},
      {"  150.0000", "150"},
      {"12abc", "12"},
      {"100, 200", "100"},
      {"", "0"},
      {"abc", "0"},
      {"-", "0"},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.tekst);
    EXPECT_EQ(tekst::Valex(p.tekst), platform::Decimal::parse(p.kwota));
  }
}

}  // namespace
}  // namespace ksiegi::testy
