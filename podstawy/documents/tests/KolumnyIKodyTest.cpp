// Translations that depend only on their arguments and the company's book layout: tax-book columns,
// lump-sum rate positions, quarters, keys and full numbers, normalised document numbers, due dates.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <memory>
#include <set>

#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"
#include "platform/services/KluczeUstawienFirmy.h"
#include "platform/services/UstawieniaFirmy.h"
#include "podstawy/documents/FunkcjeKsiegowe.h"
#include "podstawy/documents/NumerDokumentu.h"
#include "podstawy/documents/RozliczenieKwartalne.h"
#include "podstawy/documents/StawkiRyczaltu.h"

namespace podstawy {
namespace {

using platform::Date;
using F = FunkcjeKsiegowe;

// The functions read the layout through the host, which shares firma_ with the fixture. uklad()
// therefore takes effect at the next call, and one test can go through several layouts.
class ZUkladem : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::host().oFirma = firma_;
    platform::host().oUstawieniaFirmy = std::make_shared<platform::UstawieniaFirmy>();
    platform::host().RokKsiegowy = 2024;
  }
  void uklad(int u) { firma_->rodzajPKPiR = u; }
  platform::HostScope scope_;
  std::shared_ptr<platform::Firma> firma_ = std::make_shared<platform::Firma>();
};

// One expectation: in layout uklad the stored code kod is shown as column kolumna, where 0 means
// that the layout has no column for it.
struct PrzypadekKolumny {
  int uklad;
  int kod;
  int kolumna;  // kolumnaKsiazki(kod)
};

TEST_F(ZUkladem, KolumnaKsiazkiKazdegoUkladu) {
  // A layout without some column closes the gap: layout 2 has no place for 12, so 13 moves to 12
  // and 16 to 15. Layout 4 moves 7 up to 9. Layouts 0 and 5 are unknown and give 0.
  const PrzypadekKolumny przypadki[] = {
      {4, 7, 9},   {4, 16, 17}, {4, 17, 18}, {4, 0, 0},  {2, 12, 0},  {2, 17, 0}, {2, 13, 12},
      {2, 16, 15}, {3, 17, 16}, {3, 12, 0},  {1, 17, 0}, {1, 12, 12}, {5, 7, 0},  {0, 7, 0},
  };
  for (const auto& p : przypadki) {
    uklad(p.uklad);
    EXPECT_EQ(F::kolumnaKsiazki(p.kod), p.kolumna) << "układ " << p.uklad << " kod " << p.kod;
  }
  // In layout 1 code and column are the same number; 17 is missing from this list because it has
  // no column there.
  uklad(1);
  for (int kod : {0, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}) EXPECT_EQ(F::kolumnaKsiazki(kod), kod);
  // The way back from column to code. Column 9 of layout 4 is code 7, while column 7 has no code
  // there and gives 0.
  uklad(4);
  EXPECT_EQ(F::kolumnaKsiazkiDoBd(9), 7);
  EXPECT_EQ(F::kolumnaKsiazkiDoBd(7), 0);
  uklad(2);
  EXPECT_EQ(F::kolumnaKsiazkiDoBd(15), 16);
  uklad(3);
  EXPECT_EQ(F::kolumnaKsiazkiDoBd(16), 17);
}

TEST_F(ZUkladem, PozycjeListyKolumn) {
  // A code missing from the layout's list falls back to position 1. Code 12 stands at position 6
  // in layout 1 but has no column in layouts 2 to 4, so it gives 1 there.
  struct P {
    int uklad, kod, pozycja;
  } przypadki[] = {{1, 12, 6}, {2, 12, 1}, {3, 12, 1}, {4, 12, 1}, {3, 17, 9}, {4, 17, 9},
                   {1, 17, 1}, {2, 17, 1}, {1, 9, 1},  {2, 9, 1},  {3, 9, 1},  {4, 9, 1}};
  for (const auto& p : przypadki) {
    uklad(p.uklad);
    EXPECT_EQ(F::kolumnaKsiazkiBd2Pole(p.kod), p.pozycja) << "układ " << p.uklad << " kod " << p.kod;
  }
  // Code at position 9 for layouts 1 to 4. The list of layout 2 is shorter, so it gives 0, as do
  // positions 0 and 10 in every layout.
  const int doBd9[] = {16, 0, 17, 17};
  for (int u = 1; u <= 4; ++u) {
    uklad(u);
    EXPECT_EQ(F::kolumnaKsiazkiPole2Bd(9), doBd9[u - 1]) << u;
    EXPECT_EQ(F::kolumnaKsiazkiPole2Bd(0), 0);
    EXPECT_EQ(F::kolumnaKsiazkiPole2Bd(10), 0);
  }
  uklad(5);
  EXPECT_EQ(F::kolumnaKsiazkiBd2Pole(7), 1);
}

TEST_F(ZUkladem, TlumaczeniaSaOdwracalne) {
  for (int u = 1; u <= 4; ++u) {
    uklad(u);
    // Codes are compared, not positions, since unlisted codes share position 1. For the same
    // reason a 0 at position 1 is still checked and only later zeros are skipped.
    for (int pozycja = 1; pozycja <= 9; ++pozycja) {
      const int kod = F::kolumnaKsiazkiPole2Bd(pozycja);
      if (kod == 0 && pozycja > 1) continue;  // past the layout's list
      EXPECT_EQ(F::kolumnaKsiazkiPole2Bd(F::kolumnaKsiazkiBd2Pole(kod)), kod) << u;
    }
    for (int kod : {0, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}) {
      const int kolumna = F::kolumnaKsiazki(kod);
      // A column of 0 cannot be turned back into a code, so codes without a column, such as 17 in
      // layout 1, are left out.
      if (kolumna != 0) {
        EXPECT_EQ(F::kolumnaKsiazkiDoBd(kolumna), kod) << u << " " << kod;
      }
    }
  }
}

TEST_F(ZUkladem, UkladRokuPodanegoTrzecimArgumentem) {
  uklad(1);
  // A layout entered for a year wins over the general one: code 7 becomes 9 in 2025. 2024 has no
  // entry and keeps layout 1, hence 7.
  firma_->rodzajPKPiRWRoku[2025] = 4;
  EXPECT_EQ(F::kolumnaKsiazki(7, {}, 2025), 9);
  EXPECT_EQ(F::kolumnaKsiazki(7, {}, 2024), 7);
  EXPECT_EQ(F::kolumnaKsiazki(7), 7);
}

TEST(RozliczenieKwartalne, KwartalyMiesiecy) {
  // The index is the month. 0 and 13 lie outside the year and are held to the first and last
  // quarter.
  const int kwartaly[] = {1, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 4};  // months 0 to 13
  for (int m = 0; m <= 13; ++m) EXPECT_EQ(RozliczenieKwartalne::Kwartal(m), kwartaly[m]) << m;
  // The fraction counts: 3.5 is past the end of March and belongs to quarter 2, where cutting it
  // to 3 would give 1.
  EXPECT_EQ(RozliczenieKwartalne::Kwartal(platform::Decimal::parse("3.5")), 2);
  EXPECT_EQ(RozliczenieKwartalne::Kwartal(-4), 1);
  // The argument is a month, not a quarter, so 5 gives the second quarter.
  EXPECT_EQ(RozliczenieKwartalne::KwartalSlownie(1), "pierwszy");
  EXPECT_EQ(RozliczenieKwartalne::KwartalSlownie(5), "drugi");
  EXPECT_EQ(RozliczenieKwartalne::KwartalSlownie(9), "trzeci");
  EXPECT_EQ(RozliczenieKwartalne::KwartalSlownie(12), "czwarty");
}

TEST_F(ZUkladem, KluczeIPelneNumery) {
  // Keys have a fixed width: the month takes two places and the number five, both aligned right,
  // so that their text order follows the numbers. A document key is filled up to 45 characters on
  // the right.
  EXPECT_EQ(F::KluczDowoduWewnetrznego(3, 12), " 3   12");
  EXPECT_EQ(F::KluczNotyKsiegowej(12, 345), "12  345");
  EXPECT_EQ(F::KluczDokumentu("ABC"), "ABC" + std::string(42, ' '));
  EXPECT_EQ(F::pelenNumerDowoduWewnetrznego(2024, 3, 12), "12/03/2024");
  // Month 0 drops the middle part, and number 0 gives an empty text even when the prefix is asked
  // for.
  EXPECT_EQ(F::pelenNumerDowoduWewnetrznego(2024, 0, 12), "12/2024");
  EXPECT_EQ(F::pelenNumerDowoduWewnetrznego(2024, 3, 0, true), "");
  EXPECT_EQ(F::pelenNumerNotyKsiegowej(2024, 11, 7), "7/11/2024");
  // Only the setting 1 gives the long wording; 0, 2 and no setting at all give "DW".
  const std::pair<std::optional<int>, std::string> prefiksy[] = {{1, "Dowód wewnętrzny nr 12/03/2024"},
                                                                 {0, "DW 12/03/2024"},
                                                                 {2, "DW 12/03/2024"},
                                                                 {{}, "DW 12/03/2024"}};
  for (const auto& [ustawienie, numer] : prefiksy) {
    platform::host().oUstawieniaFirmy->ustaw(platform::ustawienia::DW_PREFIKS, ustawienie);
    EXPECT_EQ(F::pelenNumerDowoduWewnetrznego(2024, 3, 12, true), numer);
  }
}

TEST(NumerDokumentu, Normalizacja) {
  // Letters become capitals, and only ASCII letters and digits stay. A leading word of letters
  // followed by a space is dropped, but just one: "WN FV 7" keeps FV. "FV/7" has no space and
  // loses nothing, and "fs-12 x" keeps its first word, which holds digits. Polish letters alone
  // leave a blank text.
  const std::pair<const char*, const char*> przypadki[] = {{"fv 7/a", "7A"},   {"FV 7/A", "7A"},
                                                           {"WN FV 7", "FV7"}, {"FV/7", "FV7"},
                                                           {"ąęść", ""},       {"fs-12 x", "FS12X"}};
  for (auto [numer, znaczace] : przypadki) {
    // The result is always filled with spaces to 45 characters, the same width as KluczDokumentu.
    EXPECT_EQ(NumerDokumentu::normalizuj(numer),
              std::string(znaczace) + std::string(45 - std::strlen(znaczace), ' '))
        << numer;
  }
}

TEST(FunkcjeKsiegowe, NowyUIDMaDziesiecZnakowZAlfabetu) {
  std::set<std::string> uidy;
  for (int i = 0; i < 1000; ++i) {
    const std::string uid = FunkcjeKsiegowe::newUID();
    ASSERT_EQ(uid.size(), 10u);
    // The cast is needed because isalnum is undefined for a negative char.
    for (char c : uid) EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c))) << uid;
    uidy.insert(uid);
  }
  EXPECT_EQ(uidy.size(), 1000u);
}

TEST(StawkiRyczaltu, KodyIPozycje) {
  // Code 5 stands last in the list, at position 10, so codes 6 to 10 each move one place up. Codes
  // outside 1 to 10 also give position 10.
  const std::pair<int, int> kodPozycja[] = {{5, 10},  {6, 5},   {10, 9}, {0, 10},
                                            {-1, 10}, {11, 10}, {1, 1},  {4, 4}};
  for (auto [kod, pozycja] : kodPozycja) EXPECT_EQ(STAWKARYCZALTUBAZADOCOMBO(kod), pozycja) << kod;
  EXPECT_EQ(STAWKARYCZALTUCOMBODOBAZA(10), 5);
  EXPECT_EQ(STAWKARYCZALTUCOMBODOBAZA(5), 6);
  // The way back has no such fallback: position 11 follows the shift by one and gives 12, and 0
  // stays 0.
  EXPECT_EQ(STAWKARYCZALTUCOMBODOBAZA(11), 12);
  EXPECT_EQ(STAWKARYCZALTUCOMBODOBAZA(0), 0);
  // Within 1 to 10 both directions must undo each other.
  for (int kod = 1; kod <= 10; ++kod)
    EXPECT_EQ(STAWKARYCZALTUCOMBODOBAZA(STAWKARYCZALTUBAZADOCOMBO(kod)), kod);
  for (int p = 1; p <= 10; ++p) EXPECT_EQ(STAWKARYCZALTUBAZADOCOMBO(STAWKARYCZALTUCOMBODOBAZA(p)), p);
}

TEST(StawkiRyczaltu, TekstStawki) {
  StawkiRyczaltu stawki{};
  // Rates are stored by list position, not by code: code 6 is position 5, so its rate is at index
  // 4. Code 5 reads index 9, which is still zero, and a zero rate gives an empty text.
  stawki[0] = platform::Decimal::parse("17");
  stawki[4] = platform::Decimal::parse("8.5");
  EXPECT_EQ(STAWKARYCZALTUFORMATUJ(5, stawki), "");
  EXPECT_EQ(STAWKARYCZALTUFORMATUJ(6, stawki), "8.5%");
  EXPECT_EQ(STAWKARYCZALTUFORMATUJ(1, stawki), "17.0%");
}

TEST(FunkcjeKsiegowe, TerminPodatku) {
  // March 2024: the 20th and 25th of April 2024 are a Saturday and a Thursday.
  EXPECT_EQ(FunkcjeKsiegowe::terminPodatku("VAT-7K", 2024, 3), Date::fromYmd(2024, 4, 25));
  // A form whose name starts with VAT is due on the 25th of the next month, the others below on
  // the 20th.
  EXPECT_EQ(FunkcjeKsiegowe::terminPodatku("VAT-9M", 2024, 3), Date::fromYmd(2024, 4, 25));
  EXPECT_EQ(FunkcjeKsiegowe::terminPodatku("VAT-UE", 2024, 3), Date::fromYmd(2024, 4, 25));
  // An empty or unknown form name follows the 20th too, and Saturday the 20th moves to Monday the
  // 22nd.
  for (const char* formularz : {"PIT-5L", "DRA", "", "CIT"}) {
    EXPECT_EQ(FunkcjeKsiegowe::terminPodatku(formularz, 2024, 3), Date::fromYmd(2024, 4, 22)) << formularz;
  }
  // October 2024: the 25th of November is a Monday; April 2025: the 20th of May is a Tuesday.
  EXPECT_EQ(FunkcjeKsiegowe::terminPodatku("VAT-7", 2024, 10), Date::fromYmd(2024, 11, 25));
  EXPECT_EQ(FunkcjeKsiegowe::terminPodatku("PIT", 2025, 4), Date::fromYmd(2025, 5, 20));
  // December 2024: the 25th of January 2025 is a Saturday, so the 27th.
  EXPECT_EQ(FunkcjeKsiegowe::terminPodatku("VAT-8", 2024, 12), Date::fromYmd(2025, 1, 27));
  // Holidays: the 25th and 26th of December 2024, Easter Sunday and Monday 2025.
  EXPECT_EQ(FunkcjeKsiegowe::terminPodatku("VAT-7", 2024, 11), Date::fromYmd(2024, 12, 27));
  // The 20th is Easter Sunday and the 21st Easter Monday, so both are passed over and the Tuesday
  // is left.
  EXPECT_EQ(FunkcjeKsiegowe::terminPodatku("PIT-5", 2025, 3), Date::fromYmd(2025, 4, 22));
}

}  // namespace
}  // namespace podstawy
