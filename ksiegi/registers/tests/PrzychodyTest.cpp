// The lump-sum income register: rows at the year's rate positions, the partners' split of rental
// documents merged into one row, one partner's register, the continuous numbering and the income of a
// period as Podstawy asks it by name.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "ksiegi/ports/EwidencjaPrzychodow.h"
#include "ksiegi/registers/lump-sum/EwidencjaPrzychodow.h"
#include "ksiegi/registers/tests/FirmaRyczaltowa.h"
#include "platform/data/DataLayer.h"
#include "platform/services/KluczeUstawienFirmy.h"
#include "platform/services/UstawieniaFirmy.h"

namespace ksiegi::testy {
namespace {

using platform::testing::n;

class PrzychodyTest : public FirmaRyczaltowa {
 protected:
  void SetUp() override {
    FirmaRyczaltowa::SetUp();
    if (IsSkipped()) return;
    stawki2024();
    dopisz("KONTA", {{"KONTO", "750"}, {"NAJEM_TYP", "1"}}, 2024);
    dopisz("WSPOLNIK",
           {{"NAZWISKO", "Pierwszy"},
            {"PESEL", "1"},
            {"UDZIAL01", "60"},
            {"UDZIAL02", "60"},
            {"UDZIAL03", "60"},
            {"UDZIAL04", "60"}},
           2024);
    dopisz("WSPOLNIK",
           {{"NAZWISKO", "Drugi"},
            {"PESEL", "2"},
            {"UDZIAL01", "40"},
            {"UDZIAL02", "40"},
            {"UDZIAL03", "40"},
            {"UDZIAL04", "40"}},
           2024);
    dopisz("WSPOLNIK", {{"NAZWISKO", "Pomocnik"}, {"PESEL", "3"}, {"KOD_T_UB", "051100"}, {"UDZIAL03", "10"}},
           2024);
    auto dok = [&](const char* numer, const char* ksiega, const char* kolumna, const char* kwota,
                   const char* data, const char* konto = "0") {
      dopisz("DZIENNIK",
             {{"NUMER_DOK", numer},
              {"KSIEGA", ksiega},
              {kolumna, kwota},
              {"BRUTTO", kwota},
              {"REJESTR", "1"},
              {"NETTO22", kwota},
              {"DATA", data},
              {"DATA_ZDAR", data},
              {"KONTO", konto},
              {"DZIEN", data + 8},
              {"MIES_KS", std::string(data + 5, 2)}},
             2024);
    };
    dok("A", "2", "K_8", "1000.00", "2024-03-05");
    dok("B", "6", "K_11", "200.00", "2024-03-06");
    dok("C5", "5", "K_7", "50.00", "2024-03-07");
    dok("C11", "11", "K_7", "50.00", "2024-03-07");
    dok("N", "1", "K_7", "1000.00", "2024-03-10", "750");
    dok("NL", "1", "K_7", "300.00", "2024-02-10", "750");
  }
  static std::vector<std::map<std::string, std::string>> zbuduj(int obszar) {
    EXPECT_GT(obszar, 0);
    platform::Wybierz(obszar);
    // The order the build leaves (the record order where the rows went in rising numbers) shows what
    // the order by number shows.
    const auto zostawione = wiersze(platform::Porzadek());
    auto w = wiersze();
    EXPECT_EQ(zostawione, w);
    platform::ZamknijZbior();
    return w;
  }
  const platform::Date marzec = platform::Date::fromYmd(2024, 3, 1);
  const platform::Date koniecMarca = platform::Date::fromYmd(2024, 3, 31);
};

TEST_P(PrzychodyTest, RowsAtRatePositionsAndTheRentalSplitMergedIntoOne) {
  const auto w = zbuduj(EwidencjaPrzychodow::otworz(marzec, koniecMarca));
  ASSERT_EQ(w.size(), 3u);
  EXPECT_EQ(w[0].at("NUMER_DOK"), "A");
  EXPECT_EQ(n(w[0].at("K_8")), 1000);
  EXPECT_EQ(n(w[0].at("K_8_WSP")), 1000);
  EXPECT_EQ(w[0].at("REJESTR"), "1") << "the whole document: its VAT data kept";
  EXPECT_EQ(w[1].at("NUMER_DOK"), "B");
  EXPECT_EQ(n(w[1].at("K_11")), 200) << "code 6 is position 5";
  // The rental document split 60/40 and merged: the partners' rows had their document data cleared.
  EXPECT_EQ(w[2].at("NUMER_DOK"), "N");
  EXPECT_EQ(w[2].at("NR"), "3");
  EXPECT_EQ(n(w[2].at("K_7")), 1000);
  EXPECT_EQ(n(w[2].at("K_7_WSP")), 1000);
  EXPECT_EQ(n(w[2].at("BRUTTO")), 1000);
  EXPECT_EQ(w[2].at("REJESTR"), "0");
  EXPECT_EQ(n(w[2].at("NETTO22")), 0);
  EXPECT_EQ(w[2].at("WSP_IDX"), "1");
  EXPECT_EQ(EwidencjaPrzychodow::aWspolnik.size(), 2u) << "the cooperating person is no partner";
}

TEST_P(PrzychodyTest, OnePartnersRegisterCarriesItsShare) {
  auto w = zbuduj(EwidencjaPrzychodow::otworz(marzec, koniecMarca, {}, {}, {}, 2));
  ASSERT_EQ(w.size(), 3u);
  EXPECT_EQ(n(w[0].at("BRUTTO")), 400);
  EXPECT_EQ(n(w[0].at("K_8_WSP")), 400);
  EXPECT_EQ(n(w[0].at("K_8")), 0);
  EXPECT_EQ(w[0].at("REJESTR"), "0");
  EXPECT_EQ(w[0].at("WSP_IDX"), "2");
}

// A partner's share is the one of the month the income belongs to, not of the period's last month.
TEST_P(PrzychodyTest, APartnersShareIsTheOneOfTheIncomesMonth) {
  {
    platform::KontekstZbioru t;
    ASSERT_TRUE(t.zapytanie("FROM WSPOLNIK WHERE PESEL={1}", {"2"}));
    ASSERT_TRUE(platform::RecLock());
    platform::FieldPut("UDZIAL02", platform::Decimal(25));
    platform::RecUnlock();
  }
  const auto w =
      zbuduj(EwidencjaPrzychodow::otworz(platform::Date::fromYmd(2024, 2, 1), koniecMarca, {}, {}, {}, 2));
  std::map<std::string, platform::Decimal> brutto;
  for (const auto& r : w) brutto[r.at("NUMER_DOK")] = n(r.at("BRUTTO"));
  EXPECT_EQ(brutto["NL"], 75) << "February's 25 % of 300.00";
  EXPECT_EQ(brutto["N"], 400) << "March's 40 % of 1000.00";
}

// A document's health contribution (ZDROW) goes to its own row's ZDROW_WSP: whole in the business's
// register, by the partner's share in a partner's.
TEST_P(PrzychodyTest, TheHealthContributionGoesToItsRowByThePartnersShare) {
  dopisz("DZIENNIK",
         {{"NUMER_DOK", "Z"},
          {"KSIEGA", "2"},
          {"K_8", "500.00"},
          {"BRUTTO", "500.00"},
          {"ZDROW", "300.00"},
          {"DATA", "2024-03-08"},
          {"DATA_ZDAR", "2024-03-08"},
          {"DZIEN", "8"},
          {"MIES_KS", "03"}},
         2024);
  for (const auto& [wspolnik, oczekiwana] : {std::pair{0LL, 300}, std::pair{2LL, 120}}) {
    SCOPED_TRACE(wspolnik);
    const auto w = zbuduj(EwidencjaPrzychodow::otworz(marzec, koniecMarca, {}, {}, {}, wspolnik));
    std::map<std::string, platform::Decimal> zdrowotna;
    for (const auto& r : w) zdrowotna[r.at("NUMER_DOK")] += n(r.at("ZDROW_WSP"));
    EXPECT_EQ(zdrowotna["Z"], oczekiwana);
    EXPECT_EQ(zdrowotna["A"], 0);
    EXPECT_EQ(zdrowotna["N"], 0);
  }
}

// A document's non-deductible percent moves its VAT in its row as in the VAT register's, while its income
// stays its rate's amount; a document without one keeps its VAT as entered.
TEST_P(PrzychodyTest, ANonDeductiblePercentMovesTheRowsVatAndLeavesItsIncome) {
  dopisz("DZIENNIK",
         {{"NUMER_DOK", "P"},
          {"KSIEGA", "2"},
          {"K_8", "100.00"},
          {"BRUTTO", "123.00"},
          {"REJESTR", "1"},
          {"NETTO22", "100.00"},
          {"VAT22", "23.00"},
          {"BEZODL_P", "30"},
          {"DATA", "2024-03-08"},
          {"DATA_ZDAR", "2024-03-08"},
          {"DZIEN", "8"},
          {"MIES_KS", "03"}},
         2024);
  const auto w = zbuduj(EwidencjaPrzychodow::otworz(marzec, koniecMarca));
  std::map<std::string, std::map<std::string, std::string>> poNumerze;
  for (const auto& r : w) poNumerze[r.at("NUMER_DOK")] = r;
  ASSERT_EQ(poNumerze.count("P"), 1u);
  const auto& p = poNumerze["P"];
  EXPECT_EQ(n(p.at("VAT22")), platform::Decimal::parse("16.10")) << "R2(30 x 23.00 / 100) = 6.90 out";
  EXPECT_EQ(n(p.at("BEZODL")), platform::Decimal::parse("6.90"));
  EXPECT_EQ(n(p.at("K_8")), 100) << "the rate's amount, not the book's share of the VAT moved";
  EXPECT_EQ(n(p.at("K_8_WSP")), 100);
  EXPECT_EQ(n(p.at("BRUTTO")), 100);
  const auto& a = poNumerze["A"];
  EXPECT_EQ(n(a.at("VAT22")), 0) << "entered without VAT";
  EXPECT_EQ(n(a.at("NETTO22")), 1000);
  EXPECT_EQ(n(a.at("BEZODL")), 0);
}

// Receipt invoices (FP, however padded) dated from October 2020 enter only with the setting.
TEST_P(PrzychodyTest, ReceiptInvoicesFromOctober2020EnterOnlyWithTheSetting) {
  for (const char* oznaczenie : {"FP", " FP"}) {
    dopisz("DZIENNIK",
           {{"NUMER_DOK", std::string("FP") + oznaczenie},
            {"KSIEGA", "2"},
            {"K_8", "10.00"},
            {"BRUTTO", "10.00"},
            {"OZN_VAT", oznaczenie},
            {"DATA", "2024-03-09"},
            {"DATA_ZDAR", "2024-03-09"},
            {"DZIEN", "9"},
            {"MIES_KS", "03"}},
           2024);
  }
  auto numery = [&] {
    std::vector<std::string> wynik;
    for (const auto& r : zbuduj(EwidencjaPrzychodow::otworz(marzec, koniecMarca)))
      wynik.push_back(r.at("NUMER_DOK"));
    return wynik;
  };
  EXPECT_EQ(numery(), (std::vector<std::string>{"A", "B", "N"}));
  ustawienia().ustaw(platform::ustawienia::PKPIRFP, true);
  EXPECT_EQ(numery(), (std::vector<std::string>{"A", "B", "FPFP", "FP FP", "N"}));
}

TEST_P(PrzychodyTest, ContinuousNumberingStartsAfterTheEarlierMonths) {
  platform::host().TypNumeracji = 1;
  dopisz("DZIENNIK",
         {{"NUMER_DOK", "K"},
          {"KSIEGA", "1"},
          {"K_7", "10.00"},
          {"BRUTTO", "10.00"},
          {"DATA_ZDAR", "2024-04-02"},
          {"DZIEN", "2"},
          {"MIES_KS", "4"}},
         2024);
  // January to March of the second partner: A, B, NL and N, four rows.
  const auto w = zbuduj(EwidencjaPrzychodow::otworz(platform::Date::fromYmd(2024, 4, 1),
                                                    platform::Date::fromYmd(2024, 4, 30), {}, {}, {}, 2));
  ASSERT_EQ(w.size(), 1u);
  EXPECT_EQ(w[0].at("NR"), "5");
  EXPECT_EQ(EwidencjaPrzychodow::nWspolnikRekord, 2) << "the nested build left the outer partner alone";
}

TEST_P(PrzychodyTest, IncomeOfAPeriodByNameSumsThePartnerColumns) {
  const platform::Decimal przychod = ports::EwidencjaPrzychodow::przychodZaOkres(
      marzec, koniecMarca, std::nullopt, std::nullopt, std::nullopt, true);
  EXPECT_EQ(przychod, 2200);
  EXPECT_EQ(platform::host().RokKsiegowy, 2024);
  EXPECT_EQ(EwidencjaPrzychodow::przychodZaOkres(platform::Date::fromYmd(2024, 2, 1),
                                                 platform::Date::fromYmd(2024, 2, 29), {}, {}, {}, true),
            300);
}

KSIEGI_BOTH_BACKENDS(PrzychodyTest);

}  // namespace
}  // namespace ksiegi::testy
