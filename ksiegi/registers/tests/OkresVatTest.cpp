// The VAT period of a row (year, month and date of each side), the month pairs of a register row and
// the class methods as other deliverables reach them by name.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ksiegi/registers/tests/FirmaRejestrow.h"
#include "ksiegi/registers/vat/EwidencjaVat.h"
#include "platform/data/DataLayer.h"
#include "platform/expr/ClassRegistry.h"

namespace ksiegi::testy {
namespace {

// Keeps a single scratch EWIDVAT row open at a time: wiersz closes the one before, adds the new
// one and leaves its area selected. The selection matters because the static methods of
// EwidencjaVat are given no area and answer for the current row.
class OkresVatTest : public FirmaRejestrow {
 protected:
  // A scratch EWIDVAT row with those columns, current in the selected area.
  int wiersz(const Kolumny& kolumny) {
    if (obszar_ > 0) {
      platform::Wybierz(obszar_);
      platform::ZamknijZbior();
    }
    platform::testing::DopiszWierszBiezacyTekstem("EWIDVAT", kolumny);
    obszar_ = platform::Wybrany();
    return obszar_;
  }
  // Closes the last scratch area before the base class tears down what lies under it. A skipped
  // test leaves the data layer alone.
  void TearDown() override {
    if (obszar_ > 0 && !IsSkipped()) {
      platform::Wybierz(obszar_);
      platform::ZamknijZbior();
    }
    FirmaRejestrow::TearDown();
  }
  // 0 while no scratch area is open.
  int obszar_ = 0;
};

TEST_P(OkresVatTest, VatYearIsStoredOrDerivedFromTheDates) {
  struct P {
    const char* nazwa;
    Kolumny wiersz;
    std::optional<int> rok;
    std::optional<std::string> strona;
    int oczekiwany;
  };
  const Kolumny grudzien{{"DATA", "2024-12-10"}, {"DATA_OTRZ", "2024-12-12"}, {"MIES_KS", "12"}};
  auto z = [&](Kolumny k) {
    k.insert(k.end(), grudzien.begin(), grudzien.end());
    return k;
  };
  // A stored year wins over the accounting year passed, as 2024 does over 2030. Without a stored
  // year the VAT month is set against December: month 6 lies 6 months before it and gives 2025,
  // month 7 lies 5 before it and stays in 2024 unless the accounting year passed is 2025.
  const std::vector<P> przypadki{
      {"stored sales year", {{"ROK_VAT_D", "2024"}, {"ROK_VAT", "2023"}}, 2030, "S", 2024},
      {"purchase side without its year: the general",
       {{"ROK_VAT_D", "2024"}, {"ROK_VAT", "2023"}},
       {},
       "Z",
       2023},
      {"January VAT month of a December document, accounting year 2024",
       z({{"MIES_VAT", "1"}}),
       2024,
       {},
       2025},
      {"the same in accounting year 2025", z({{"MIES_VAT", "1"}}), 2025, {}, 2025},
      {"December VAT month stays", z({{"MIES_VAT", "12"}}), 2024, {}, 2024},
      {"six months before both: the next year", z({{"MIES_VAT", "6"}}), 2024, {}, 2025},
      {"seven: only by the later accounting year", z({{"MIES_VAT", "7"}}), 2024, {}, 2024},
      {"seven in accounting year 2025", z({{"MIES_VAT", "7"}}), 2025, {}, 2025},
      {"lower-case letter is the general pair", {{"ROK_VAT_D", "2024"}, {"ROK_VAT", "2023"}}, {}, "d", 2023},
      {"letter with a blank is the general pair",
       {{"ROK_VAT_D", "2024"}, {"ROK_VAT", "2023"}},
       {},
       "S ",
       2023},
      {"no dates at all", {{"MIES_VAT", "3"}}, 2024, {}, 0},
  };
  for (const P& p : przypadki) {
    SCOPED_TRACE(p.nazwa);
    wiersz(p.wiersz);
    EXPECT_EQ(EwidencjaVat::rokVat(p.rok, p.strona), p.oczekiwany);
  }
}

TEST_P(OkresVatTest, MonthDateAndFirstDayOfTheSide) {
  // MIES_VAT_D is absent, so side S falls back on the general month 5, while side Z has its own
  // month and year and gives 1 March 2025.
  wiersz({{"MIES_VAT", "5"},
          {"MIES_VAT_O", "3"},
          {"ROK_VAT_O", "2025"},
          {"DATA_OTRZ", "2025-03-04"},
          {"DATA_DOST", "2025-02-01"}});
  EXPECT_EQ(EwidencjaVat::miesiacVAT("S"), 5) << "no sales month: the general";
  EXPECT_EQ(EwidencjaVat::miesiacVAT("Z"), 3);
  EXPECT_EQ(EwidencjaVat::dataZaliczeniaDoVAT("Z"), platform::Date::fromYmd(2025, 3, 1));
  EXPECT_EQ(EwidencjaVat::dataVAT(std::nullopt), platform::Date::fromYmd(2025, 3, 4))
      << "the receipt date first";
  EXPECT_EQ(EwidencjaVat::dataVAT("S"), platform::Date::fromYmd(2025, 2, 1));
  wiersz({{"DATA_OTRZ", "2025-03-04"}});
  EXPECT_EQ(EwidencjaVat::dataVAT("S"), platform::Date::fromYmd(2025, 3, 4))
      << "no delivery date: the receipt date";
  EXPECT_TRUE(EwidencjaVat::dataZaliczeniaDoVAT("S").isEmpty()) << "no VAT month: no day";
  // By name, as the document functions of Podstawy ask.
  wiersz({{"MIES_VAT", "4"}, {"ROK_VAT", "2024"}});
  // The empty list leaves out both the year and the side, so the general pair answers. The name
  // asked for, miesiacVat, differs in case from the C++ method miesiacVAT.
  EXPECT_EQ(platform::ClassRegistry::callClassMethod("EwidencjaVat", "rokVat", {}).toInt(), 2024);
  EXPECT_EQ(platform::ClassRegistry::callClassMethod("EwidencjaVat", "miesiacVat", {}).toInt(), 4);
}

TEST_P(OkresVatTest, RegisterRowTakesThePairOfItsKind) {
  struct P {
    const char* typ;
    Kolumny wiersz;
    Kolumny oczekiwane;
  };
  // Purchases take their own pair into the general one, 2/2025 over 1/2024. Sales go the other
  // way, the general 5/2024 filling the empty sales pair. OSS sets the sales pair to 0, and SME
  // keeps the general 5 although its sales month is 7.
  const std::vector<P> przypadki{
      {EwidencjaVat::kZakupow,
       {{"MIES_VAT_O", "2"}, {"ROK_VAT_O", "2025"}, {"MIES_VAT", "1"}, {"ROK_VAT", "2024"}},
       {{"MIES_VAT", "2"}, {"ROK_VAT", "2025"}}},
      {EwidencjaVat::kSprzedazy,
       {{"MIES_VAT", "5"}, {"ROK_VAT", "2024"}},
       {{"MIES_VAT_D", "5"}, {"ROK_VAT_D", "2024"}}},
      {EwidencjaVat::kOSS,
       {{"MIES_VAT", "5"}, {"ROK_VAT", "2024"}},
       {{"MIES_VAT_D", "0"}, {"ROK_VAT_D", "0"}}},
      {EwidencjaVat::kSME, {{"MIES_VAT_D", "7"}, {"MIES_VAT", "5"}}, {{"MIES_VAT", "5"}}},
  };
  for (const P& p : przypadki) {
    SCOPED_TRACE(p.typ);
    const int obszar = wiersz(p.wiersz);
    EwidencjaVat e(obszar);
    e.typ = p.typ;
    // ustalMiesiacVAT changes the current record, so the lock is taken around it, and typ has to
    // be set beforehand, as it decides which pair is taken.
    platform::RecLock();
    e.ustalMiesiacVAT();
    platform::RecUnlock();
    const auto w = wiersze().at(0);
    for (const auto& [k, v] : p.oczekiwane) EXPECT_EQ(w.at(k), v) << k;
  }
}

KSIEGI_BOTH_BACKENDS(OkresVatTest);

}  // namespace
}  // namespace ksiegi::testy
