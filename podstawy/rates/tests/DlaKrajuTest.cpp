// VAT rates of the EU countries in every validity period.
#include <gtest/gtest.h>

#include "platform/services/HostContext.h"
#include "podstawy/rates/StawkiVAT.h"

namespace podstawy {
namespace {

using platform::Date;
using platform::Decimal;

// Joins the rates with single blanks in the order DlaKraju returns them, so every comparison below
// checks order as well as values. The list 19, 7 becomes "19 7", and an empty list becomes "".
std::string tekst(const std::vector<Decimal>& stawki) {
  std::string wynik;
  for (const auto& s : stawki) wynik += (wynik.empty() ? "" : " ") + s.toString();
  return wynik;
}

// One call and its expected list in the form tekst gives. An empty stawki means the code must have
// no rates in that month.
struct Przypadek {
  const char* kraj;
  int rok;
  int miesiac;
  const char* stawki;
};

// Rows for one country sit on both sides of a change: EE keeps 22 in June 2025 and has 24 from
// July. Codes are matched after trimming blanks but with regard to case, so "  PL " is found and
// "de" gives nothing.
TEST(DlaKraju, EveryValidityPeriod) {
  const Przypadek przypadki[] = {
      {"", 2019, 1, "23 8 5"},
      {"PL", 2025, 9, "23 8 5"},
      {"  PL ", 2030, 1, "23 8 5"},
      {"DE", 2022, 1, "19 7"},
      {"de", 2022, 1, ""},
      {"EE", 2025, 6, "22 9"},
      {"EE", 2025, 7, "24 9"},
      {"EE", 2023, 12, "20 9"},
      {"RO", 2025, 7, "19 9 5"},
      {"RO", 2025, 8, "21 11"},
      {"RO", 2026, 1, "21 11"},
      {"FI", 2024, 1, "24 14 10 25.5"},
      {"FI", 2025, 1, "25.5 14 10"},
      {"FI", 2023, 1, "24 14 10"},
      {"GB", 2022, 1, "20 5"},
      {"GB", 2023, 1, ""},
      {"XG", 2024, 1, ""},
      {"XG", 2025, 1, "17 9 6"},
      {"LU", 2022, 1, "17 8 3"},
      {"LU", 2023, 1, "16 13 7 3"},
      {"LU", 2024, 1, "17 14 8 3"},
      {"CZ", 2023, 1, "21 15 10"},
      {"CZ", 2024, 1, "21 12"},
      {"CY", 2024, 12, "19 9 5"},
      {"CY", 2025, 1, "19 9 5 3"},
      {"MT", 2024, 1, "18 12 7 5"},
      {"XA", 2023, 1, "18 9 4"},
      {"XA", 2024, 1, "16 9 4"},
      {"SK", 2024, 1, "20 10"},
      {"SK", 2025, 1, "23 19 5"},
      {"FR", 2021, 1, "20 10 5.5 2.1"},
      {"IE", 2024, 1, "23 13.5 9 4.8"},
      {"SI", 2024, 1, "22 9.5 5"},
      {"EL", 2024, 1, "24 13 6"},
      {"GR", 2024, 1, ""},
      {"XI", 2030, 1, "20 5"},
      {"XM", 2022, 1, "22 12 5"},
      {"HU", 2024, 1, "27 18 5"},
  };
  for (const auto& p : przypadki) {
    // Names the row in a failure message; all rows share the one assertion below.
    SCOPED_TRACE(std::string(p.kraj) + " " + std::to_string(p.rok) + "/" + std::to_string(p.miesiac));
    EXPECT_EQ(tekst(StawkiVAT::DlaKraju(p.kraj, p.rok, p.miesiac)), p.stawki);
  }
}

TEST(DlaKraju, DateChoosesYearAndMonth) {
  EXPECT_EQ(tekst(StawkiVAT::DlaKraju("EE", Date::fromYmd(2025, 6, 30))), "22 9");
  EXPECT_EQ(tekst(StawkiVAT::DlaKraju("EE", Date::fromYmd(2025, 7, 1))), "24 9");
  EXPECT_EQ(tekst(StawkiVAT::DlaKraju("RO", Date::fromYmd(2025, 7, 31))), "19 9 5");
  EXPECT_EQ(tekst(StawkiVAT::DlaKraju("RO", Date::fromYmd(2025, 8, 1))), "21 11");
  // GB suits this check because it has rates in 2022 and none from 2023, so a result of "20 5"
  // cannot come from a later year.
  EXPECT_EQ(tekst(StawkiVAT::DlaKraju("GB", Date())), "20 5") << "an empty date is year 0";
  EXPECT_EQ(tekst(StawkiVAT::DlaKraju("EE", 2025)), "22 9") << "without a month: January";
}

// A full name that is not recognised falls back to the domestic rates, whereas an unlisted
// two-letter code such as "GR" in the table above gives an empty list.
TEST(DlaKraju, NamesAndThreeLetterCodes) {
  EXPECT_EQ(tekst(StawkiVAT::DlaKraju("Niemcy", 2024)), "19 7");
  EXPECT_EQ(tekst(StawkiVAT::DlaKraju("Atlantyda", 2024)), "23 8 5")
      << "an unknown name is the domestic code";
}

TEST(DlaKraju, AccountingYearByDefaultAndCopies) {
  platform::HostScope zakres;
  // GB is empty from 2023 on, so getting "20 5" without a year proves that this value was used.
  platform::host().RokKsiegowy = 2022;
  EXPECT_EQ(tekst(StawkiVAT::DlaKraju("GB")), "20 5");
  auto stawki = StawkiVAT::DlaKraju("DE", 2022);
  // Changes only the caller's list; the second call must still give two rates, not three.
  stawki.push_back(1);
  EXPECT_EQ(tekst(StawkiVAT::DlaKraju("DE", 2022)), "19 7");
}

TEST(DlaKraju, ListSizes) {
  // Every list holds each country once: the two-blank code and PL, 30 or 29 others.
  const std::vector<std::string> kody{"  ", "PL", "AT", "BE", "BG", "CY", "HR", "CZ", "DK", "EE", "FI",
                                      "FR", "EL", "XG", "ES", "NL", "IE", "LT", "LU", "LV", "MT", "DE",
                                      "PT", "XA", "XM", "RO", "SK", "SI", "SE", "HU", "IT", "XI", "GB"};
  auto ile = [&](int rok, int miesiac) {
    int n = 0;
    // Adds 1 for each code with rates. A country missing from kody is not counted, so a new code
    // must be added there too.
    for (const auto& k : kody) n += !StawkiVAT::DlaKraju(k, rok, miesiac).empty();
    return n;
  };
  EXPECT_EQ(ile(2022, 1), 32);
  EXPECT_EQ(ile(2023, 1), 31);
  // Of the 33 codes, GB and XG are empty in 2024, which leaves 31. XG joins in 2025, which makes
  // 32.
  EXPECT_EQ(ile(2024, 1), 31);
  EXPECT_EQ(ile(2025, 1), 32);
  EXPECT_EQ(ile(2025, 7), 32);
  EXPECT_EQ(ile(2025, 8), 32);
}

}  // namespace
}  // namespace podstawy
