// The non-deductible VAT of one row (the entry editor's scratch row through WirtualnyDokument): the
// document's percent, its cap, the company's proportion posted by hand or as a cost, and the spread
// over the book columns.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ksiegi/registers/WirtualnyDokument.h"
#include "ksiegi/registers/tests/FirmaRejestrow.h"
#include "platform/data/DataLayer.h"

namespace ksiegi::testy {
namespace {

struct Przypadek {
  const char* nazwa;
  std::vector<std::pair<int, Kolumny>> firma;  // FIRMA rows by year
  bool nettoProcent;
  Kolumny wiersz;
  Kolumny oczekiwane;
};

class BezOdliczenTest : public FirmaRejestrow {
 protected:
  // Runs the computation on a scratch EWIDVAT row and answers the row's columns.
  std::map<std::string, std::string> oblicz(const Kolumny& wiersz, std::optional<platform::Decimal> wsp = {},
                                            std::string katalogDanych = {}) {
    Kolumny kolumny{{"ROK_VAT", "2024"}, {"MIES_VAT", "3"}};
    kolumny.insert(kolumny.end(), wiersz.begin(), wiersz.end());
    platform::testing::DopiszWierszBiezacyTekstem("EWIDVAT", kolumny);
    const int obszar = platform::Wybrany();
    EXPECT_TRUE(platform::RecLock());
    WirtualnyDokument d(obszar);
    d.wspSpVAT = wsp;
    d.katalogDanych = std::move(katalogDanych);
    d.obliczBezOdliczen();
    platform::Wybierz(obszar);
    platform::RecUnlock();
    auto w = wiersze();
    platform::ZamknijZbior();
    return w.at(0);
  }
};

TEST_P(BezOdliczenTest, PercentCapAndProportionAsWorkedOutByHand) {
  const Kolumny zakup{{"NETTO22", "100.00"}, {"VAT22", "23.00"}, {"KSIEGA", "13"}, {"K_13", "100.00"}};
  auto z = [&](Kolumny dodatkowe) {
    Kolumny k = zakup;
    k.insert(k.end(), dodatkowe.begin(), dodatkowe.end());
    return k;
  };
  const std::vector<Przypadek> przypadki{
      {"sale without percent: unchanged",
       {},
       false,
       z({{"REJESTR", "1"}}),
       {{"NETTO22", "100"}, {"VAT22", "23"}, {"BEZODL", "0"}, {"K_13", "100"}}},
      {"sale with 30 %: split all the same",
       {},
       false,
       z({{"REJESTR", "1"}, {"BEZODL_P", "30"}}),
       {{"VAT22", "16.10"}, {"BEZODL", "6.90"}}},
      {"percent: R2(30 x 23.00 / 100) = 6.90 out, spread over the book",
       {},
       false,
       z({{"REJESTR", "5"}, {"BEZODL_P", "30"}}),
       {{"NETTO22", "100"},
        {"VAT22", "16.10"},
        {"BEZODL", "6.90"},
        {"VAT_BEZODL", "6.90"},
        {"VAT_NIEODL", "0"},
        {"K_13", "106.90"}}},
      {"percent of the net too: 30.00 + 6.90",
       {},
       true,
       z({{"REJESTR", "5"}, {"BEZODL_P", "30"}}),
       {{"NETTO22", "70"}, {"VAT22", "16.10"}, {"BEZODL", "36.90"}, {"VAT_BEZODL", "6.90"}}},
      {"cap 10.00: 13.00 not deducted",
       {},
       false,
       z({{"REJESTR", "5"}, {"BEZODL_P", "30"}, {"MAXODL", "10.00"}}),
       {{"VAT22", "10"}, {"BEZODL", "13"}, {"VAT_BEZODL", "13"}, {"K_13", "113"}}},
      {"cap reached exactly: 16.10",
       {},
       false,
       z({{"REJESTR", "5"}, {"BEZODL_P", "30"}, {"MAXODL", "16.10"}}),
       {{"VAT22", "16.10"}, {"BEZODL", "6.90"}}},
      {"proportion 80 posted by hand: nothing to the book",
       {{2024, {{"WSP_SPVAT", "80"}, {"WSP_SPVATA", "100"}}}},
       false,
       z({{"REJESTR", "6"}}),
       {{"NETTO22", "80"},
        {"VAT22", "18.40"},
        {"BEZODL", "24.60"},
        {"VAT_BEZODL", "4.60"},
        {"VAT_NIEODL", "4.60"},
        {"K_13", "100"}}},
      {"proportion 80 posted as a cost: 4.60 to the book",
       {{2024, {{"WSP_SPVAT", "100"}, {"WSP_SPVATA", "80"}}}},
       false,
       z({{"REJESTR", "6"}}),
       {{"NETTO22", "80"},
        {"VAT22", "18.40"},
        {"BEZODL", "24.60"},
        {"VAT_BEZODL", "4.60"},
        {"VAT_NIEODL", "4.60"},
        {"K_13", "104.60"}}},
      // Under manual posting each slot takes off its own proportion VAT (4.60 and 1.60), not the row's
      // 6.20 on every slot, which would lower the book by 1.60.
      {"manual posting over two slots",
       {{2024, {{"WSP_SPVAT", "80"}, {"WSP_SPVATA", "100"}}}},
       false,
       z({{"REJESTR", "6"}, {"NETTO07", "100.00"}, {"VAT07", "8.00"}, {"K_13", "200.00"}}),
       {{"VAT22", "18.40"}, {"VAT07", "6.40"}, {"VAT_NIEODL", "6.20"}, {"BEZODL", "46.20"}, {"K_13", "200"}}},
      {"exempt activities: everything out",
       {{2024, {{"WSP_SPVAT", "100"}, {"WSP_SPVATA", "80"}}}},
       false,
       z({{"REJESTR", "7"}}),
       {{"NETTO22", "0"}, {"VAT22", "0"}, {"BEZODL", "123"}, {"VAT_BEZODL", "23"}, {"K_13", "123"}}},
      // A book base of 0 (revenue and cost cancel): the whole amount to the document's own column.
      {"book base of 0",
       {},
       false,
       z({{"REJESTR", "5"}, {"BEZODL_P", "30"}, {"K_7", "100.00"}, {"K_13", "-100.00"}}),
       {{"VAT22", "16.10"}, {"K_7", "100"}, {"K_13", "-93.10"}}},
      {"no VAT in any slot",
       {{2024, {{"WSP_SPVAT", "80"}, {"WSP_SPVATA", "100"}}}},
       false,
       Kolumny{{"REJESTR", "6"}, {"NETTO0", "50.00"}, {"BEZODL_P", "30"}},
       {{"NETTO0", "50"}, {"BEZODL", "0"}, {"VAT_NIEODL", "0"}}},
  };
  for (const Przypadek& p : przypadki) {
    SCOPED_TRACE(p.nazwa);
    ASSERT_TRUE(platform::Xql("#DELETE FROM FIRMA"));
    for (const auto& [rok, kolumny] : p.firma) dopisz("FIRMA", kolumny, rok);
    firma().NettoProcentOdliczeniaVAT = p.nettoProcent;
    const auto w = oblicz(p.wiersz);
    for (const auto& [k, v] : p.oczekiwane)
      EXPECT_EQ(platform::Decimal::parse(w.at(k).empty() ? "0" : w.at(k)), platform::Decimal::parse(v)) << k;
  }
}

TEST_P(BezOdliczenTest, AutomaticProportionOfAYearWithoutItsRowIsTheNearestYears) {
  utworzRok(2017);
  utworzRok(2027);
  dopisz("FIRMA", {{"WSP_SPVAT", "100"}, {"WSP_SPVATA", "100"}}, 2017);
  dopisz("FIRMA", {{"WSP_SPVAT", "100"}, {"WSP_SPVATA", "60"}}, 2027);
  // Exempt activities: 2024 has no row; 2027 (three years on) comes before 2017 (seven back): its 60
  // means the VAT goes to the book as a cost.
  const std::string korzen = platform::host().KatalogKorzenia;
  const auto w = oblicz(
      {{"REJESTR", "7"}, {"NETTO22", "100.00"}, {"VAT22", "23.00"}, {"KSIEGA", "13"}, {"K_13", "100.00"}},
      std::nullopt, katalog());
  EXPECT_EQ(platform::Decimal::parse(w.at("K_13")), 123);
  EXPECT_EQ(platform::host().KatalogKorzenia, korzen);
  // The builder's proportion replaces FIRMA's.
  const auto z = oblicz({{"REJESTR", "6"}, {"NETTO22", "100.00"}, {"VAT22", "23.00"}}, platform::Decimal(50));
  EXPECT_EQ(platform::Decimal::parse(z.at("VAT22")), platform::Decimal::parse("11.50"));
  EXPECT_EQ(platform::Decimal::parse(z.at("VAT_NIEODL")), platform::Decimal::parse("11.50"));
}

KSIEGI_BOTH_BACKENDS(BezOdliczenTest);

}  // namespace
}  // namespace ksiegi::testy
