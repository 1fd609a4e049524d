// Sub-registers (selectors, labels, the EWID entries) and the accounting years of the root folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/EWID.h"
#include "platform/testing/FirmaTestowa.h"
#include "podstawy/common/DaneRoczne.h"
#include "podstawy/documents/Ewidencje.h"

namespace podstawy::testy {
namespace {

using platform::testing::DopiszWiersz;
using platform::testing::FirmaTestowa;

// Ewidencje keeps its selection in static members, so they are reset before each test and again
// afterwards, lest a chosen register leak into other tests.
class EwidencjeILata : public FirmaTestowa {
 protected:
  void SetUp() override {
    FirmaTestowa::SetUp();
    Ewidencje::InitClass();
  }
  void TearDown() override {
    Ewidencje::InitClass();
    FirmaTestowa::TearDown();
  }
};

// A plain TEST, since selectors and labels here need no tables.
TEST(Ewidencje, Selektory) {
  Ewidencje::InitClass();
  // An empty selector accepts any register, while 0 is a selector of its own: it accepts documents
  // without a register and rejects 3.
  const struct {
    SelektorEwidencji filtr;
    int numer;
    bool zgadza;
  } przypadki[] = {{std::nullopt, 5, true}, {0, 0, true}, {0, 3, false}, {3, 3, true}, {3, 0, false}};
  for (const auto& p : przypadki) EXPECT_EQ(Ewidencje::CzyZgadzaSieEwidencja(p.filtr, p.numer), p.zgadza);
  EXPECT_EQ(Ewidencje::FaktycznyNumerEwidencji(4), 4);
  EXPECT_EQ(Ewidencje::FaktycznyNumerEwidencji(0), 0);
  // Negative numbers count as no register; with no argument, the currently selected NumerEwidencji
  // is used.
  EXPECT_EQ(Ewidencje::FaktycznyNumerEwidencji(-2), 0);
  EXPECT_EQ(Ewidencje::FaktycznyNumerEwidencji(), 0);
  Ewidencje::NumerEwidencji = 6;
  EXPECT_EQ(Ewidencje::FaktycznyNumerEwidencji(), 6);
  EXPECT_EQ(Ewidencje::KrotkiNumer(0), "000");
  EXPECT_EQ(Ewidencje::KrotkiNumer(12), "012");
  EXPECT_EQ(Ewidencje::KrotkiNumer(std::nullopt), "");
  EXPECT_FALSE(Ewidencje::CzyPowinienPokazacNumer(std::nullopt));
  EXPECT_TRUE(Ewidencje::CzyPowinienPokazacNumer(0));
  // With registers switched off the short number is blank, but the two special labels remain.
  Ewidencje::EwidencjeAktywne = false;
  EXPECT_EQ(Ewidencje::KrotkiNumer(12), "");
  EXPECT_EQ(Ewidencje::PelenNumer(std::nullopt), "<Wszystkie ewidencje>");
  EXPECT_EQ(Ewidencje::PelenNumer(0), "<Brak ewidencji>");
  // Undoes the static changes made above; this test has no fixture to do it.
  Ewidencje::InitClass();
}

TEST_P(EwidencjeILata, WpisyTabeliEwid) {
  EXPECT_EQ(Ewidencje::DomyslnaEwidencja(), 0);
  DopiszWiersz("EWID", {{kolumny::EWID::NR_EWID, 1}, {kolumny::EWID::OPIS, "Sklep"}});
  DopiszWiersz(
      "EWID",
      {{kolumny::EWID::NR_EWID, 7}, {kolumny::EWID::OPIS, "  Hurtownia  "}, {kolumny::EWID::DOMYSLNA, true}});
  DopiszWiersz(
      "EWID",
      {{kolumny::EWID::NR_EWID, 2}, {kolumny::EWID::OPIS, "Serwis"}, {kolumny::EWID::DOMYSLNA, true}});
  // Two rows are marked as default; 7 was stored before 2 and wins, so the lower number does not
  // decide.
  EXPECT_EQ(Ewidencje::DomyslnaEwidencja(), 7);
  EXPECT_EQ(Ewidencje::PelenNumer(7), "7 - Hurtownia");
  EXPECT_EQ(Ewidencje::PelenNumer(9), "9 - <Nieznana ewidencja>");
  // For the selected register the label uses OpisEwidencji instead of the stored "Serwis".
  Ewidencje::NumerEwidencji = 2;
  Ewidencje::OpisEwidencji = "Serwis (wybrany)";
  EXPECT_EQ(Ewidencje::PelenNumer(2), "2 - Serwis (wybrany)");

  // Two special entries come first, then the three rows in stored order 1, 7, 2, which puts 7 at
  // index 3.
  const auto obie = Ewidencje::OdczytajEwidencje(true, true);
  ASSERT_EQ(obie.size(), 5u);
  EXPECT_EQ(obie[0].opis, "<Brak ewidencji>");
  EXPECT_EQ(obie[0].pokazNumer, 0);
  EXPECT_EQ(obie[1].opis, "<Wszystkie ewidencje>");
  EXPECT_FALSE(obie[1].pokazNumer.has_value());
  EXPECT_EQ(obie[3].numer, 7);
  EXPECT_TRUE(obie[3].domyslna);
  // A false first argument drops both special entries, even with the second one true.
  EXPECT_EQ(Ewidencje::OdczytajEwidencje(false, true).size(), 3u);

  // Without active registers the two special entries merge into one and the EWID rows are left
  // out.
  Ewidencje::EwidencjeAktywne = false;
  const auto jedna = Ewidencje::OdczytajEwidencje(true, true);
  ASSERT_EQ(jedna.size(), 1u);
  EXPECT_EQ(jedna[0].opis, "<Brak ewidencji/Wszystkie ewidencje>");
}

// A name counts as a year only if it is exactly four digits: "2024_old" and "02021" are passed
// over. The answer is sorted.
TEST_P(EwidencjeILata, LataZFolderowKorzenia) {
  namespace fs = std::filesystem;
  // Clears the fixture's year folders, so the years found come from the list below.
  std::filesystem::remove_all(katalog() + "2023");
  std::filesystem::remove_all(katalog() + "2024");
  for (const char* nazwa : {"2022", "2023", "Dokumenty", "2024_old", "02021", "1999"}) {
    fs::create_directories(katalog() + nazwa);
  }
  std::ofstream(katalog() + "Ustawienia.ini") << "[A]\n";
  EXPECT_EQ(DaneRoczne::dostepneLata(), (std::vector<int>{1999, 2022, 2023}));
  std::ofstream(katalog() + "2025") << "";  // a file named as a year counts as well
  EXPECT_EQ(DaneRoczne::dostepneLata(), (std::vector<int>{1999, 2022, 2023, 2025}));
  // Removed because the checks below take 2023 as the latest year.
  fs::remove(katalog() + "2025");

  EXPECT_TRUE(DaneRoczne::ostatniRok(2023));
  EXPECT_FALSE(DaneRoczne::ostatniRok(2022));
  EXPECT_FALSE(DaneRoczne::ostatniRok(2030));
  EXPECT_EQ(DaneRoczne::pobierzOstatniRok(2030), 2023);
  EXPECT_EQ(DaneRoczne::pobierzPierwszyRok(2030), 2022);  // 1999 lies below the searched years
  // Just 1999 lies before 2021, and it is below the searched years, so the answer is 0.
  EXPECT_EQ(DaneRoczne::pobierzPierwszyRok(2021), 0);
  EXPECT_FALSE(DaneRoczne::istniejaJakiekolwiekDane(2021));
  EXPECT_TRUE(DaneRoczne::istnieje(2022));
  // A missing bound leaves that end open; unlike the first-year search, the range does include
  // 1999.
  EXPECT_EQ(DaneRoczne::lataWZakresie({2023, std::nullopt}), (std::vector<int>{2023}));
  EXPECT_EQ(DaneRoczne::lataWZakresie({std::nullopt, 2022}), (std::vector<int>{1999, 2022}));

  // A root folder that does not exist gives an empty list rather than an error, and with no years
  // at all the current one counts as the last.
  platform::host().KatalogKorzenia = katalog() + "brak/";
  EXPECT_TRUE(DaneRoczne::dostepneLata().empty());
  EXPECT_TRUE(DaneRoczne::ostatniRok());
}

// Runs the fixture's tests on both backends; the plain TEST above runs once.
KSIEGI_BOTH_BACKENDS(EwidencjeILata);

}  // namespace
}  // namespace podstawy::testy
