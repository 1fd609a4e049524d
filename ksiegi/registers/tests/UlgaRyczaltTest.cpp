// The bad-debt relief register of the lump-sum records and its list window: entries split by partner,
// the months of the period, the numbering schemes and the renumbering by revenue date.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ksiegi/registers/settlements/PlanUlgiNaZleDlugiRyczalt.h"
#include "ksiegi/registers/settlements/UlgaNaZleDlugiRyczalt.h"
#include "ksiegi/registers/tests/FirmaRyczaltowa.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"
#include "platform/testing/ModalScript.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/ui/PROSTAPRZEGLADARKA.h"
#include "platform/ui/PROSTYPRZYCISK.h"

namespace ksiegi::testy {
namespace {

using platform::Date;
using platform::Decimal;

class UlgaRyczaltTest : public FirmaRyczaltowa {
 protected:
  void SetUp() override {
    FirmaRyczaltowa::SetUp();
    if (IsSkipped()) return;
    firma().dataUzyskaniaPrzychodu = 0;
    stawki2024();
    // Entries of 2024: U/0 in February, U/1 (+1000.00 at 15 %) and U/2 (-500.00 at 8.5 %) in March, U/4
    // in April; beside them an ordinary revenue of March and an entry at code 5, which has no rate.
    relief("U/0", "2", "-200.00", "2024-02-12");
    relief("U/2", "7", "-500.00", "2024-03-20");
    relief("U/1", "2", "1000.00", "2024-03-10");
    relief("U/4", "2", "80.00", "2024-04-03");
    relief("U/5", "5", "70.00", "2024-03-11");
    dopisz("DZIENNIK",
           {{"NUMER_DOK", "ZWYKLY"},
            {"KSIEGA", "2"},
            {"BRUTTO", "300.00"},
            {"DZIEN", "5"},
            {"MIES_KS", "3"},
            {"DATA", "2024-03-05"}},
           2024);
  }
  void relief(const std::string& numer, const std::string& ksiega, const std::string& kwota,
              const std::string& data, const std::string& tabela = "DZIENNIK") {
    dopisz(tabela,
           {{"NUMER_DOK", numer},
            {"NAZWA_SKR", "ALFA"},
            {"KSIEGA", ksiega},
            {"BRUTTO", kwota},
            {"REJESTR", "1"},
            {"NETTO22", kwota},
            {"ZLY_DLUG", "T"},
            {"DATA", data},
            {"DATA_ZDAR", data},
            {"DZIEN", data.substr(8, 2)},
            {"MIES_KS", data.substr(5, 2)}},
           2024);
  }
  void wspolnicy(const std::string& pierwszy, const std::string& drugi) {
    dopisz("WSPOLNIK", {{"NAZWISKO", "Pierwszy"}, {"PESEL", "1"}, {"UDZIAL03", pierwszy}}, 2024);
    if (!drugi.empty())
      dopisz("WSPOLNIK", {{"NAZWISKO", "Drugi"}, {"PESEL", "2"}, {"UDZIAL03", drugi}}, 2024);
    // A cooperating person with a share is no partner.
    dopisz("WSPOLNIK", {{"NAZWISKO", "Pomocnik"}, {"PESEL", "3"}, {"KOD_T_UB", "051100"}, {"UDZIAL03", "10"}},
           2024);
  }
  // "NR NUMER_DOK BRUTTO K_8 K_8_WSP REJESTR" of each row of the register built.
  static std::vector<std::string> rejestr(int obszar) {
    EXPECT_GT(obszar, 0);
    std::vector<std::string> out;
    platform::Wybierz(obszar);
    for (const auto& w : wiersze(0))
      out.push_back(w.at("NR") + " " + w.at("NUMER_DOK") + " " + w.at("BRUTTO") + " " + w.at("K_8") + " " +
                    w.at("K_8_WSP") + " " + w.at("REJESTR"));
    platform::ZamknijZbior();
    return out;
  }
  static int marzec(std::optional<long long> wspolnik = {}) {
    return UlgaNaZleDlugiRyczalt::otworz(Date::fromYmd(2024, 3, 1), Date::fromYmd(2024, 3, 31), {}, {}, {},
                                         wspolnik);
  }
};

// Shares 60/40 in March: 1000.00 gives 600.00 and 400.00; a partner's row keeps only BRUTTO and its own
// columns. U/2 is at 8.5 % (code 7), so its K_8 columns are 0.
TEST_P(UlgaRyczaltTest, EachPartnersRegisterCarriesItsShareOfAnEntry) {
  wspolnicy("60", "40");
  EXPECT_EQ(rejestr(marzec()), (std::vector<std::string>{"1 U/1 1000 1000 1000 1", "2 U/2 -500 0 0 1"}));
  EXPECT_EQ(UlgaNaZleDlugiRyczalt::aWspolnik.size(), 2u);
  EXPECT_EQ(rejestr(marzec(1)), (std::vector<std::string>{"1 U/1 600 0 600 0", "2 U/2 -300 0 0 0"}));
  EXPECT_EQ(rejestr(marzec(2)), (std::vector<std::string>{"1 U/1 400 0 400 0", "2 U/2 -200 0 0 0"}));
  EXPECT_EQ(UlgaNaZleDlugiRyczalt::nWspolnik, 2);
  // A record that is no partner: the entries are still listed, with nothing allocated.
  EXPECT_EQ(rejestr(marzec(9)), (std::vector<std::string>{"1 U/1 0 0 0 0", "2 U/2 0 0 0 0"}));
}

TEST_P(UlgaRyczaltTest, ASolePartnerOrNoneTakesTheWholeEntry) {
  wspolnicy("50", "");
  EXPECT_EQ(rejestr(marzec(1)), (std::vector<std::string>{"1 U/1 1000 1000 1000 1", "2 U/2 -500 0 0 1"}));
  EXPECT_EQ(UlgaNaZleDlugiRyczalt::aWspolnik.at(0).udzial[2], 100);
  // Without WSPOLNIK rows the business is one partner of 100 %.
  dopisz("WSPOLNIK", {}, 2024);
  EXPECT_EQ(rejestr(marzec()), (std::vector<std::string>{"1 U/1 1000 1000 1000 1", "2 U/2 -500 0 0 1"}));
}

// The period's whole months count: from 15 March the register still lists U/1 of 10 March.
TEST_P(UlgaRyczaltTest, NumberingSchemesGiveTheFirstNumber) {
  const auto od15 = [] {
    return UlgaNaZleDlugiRyczalt::otworz(Date::fromYmd(2024, 3, 15), Date::fromYmd(2024, 4, 30));
  };
  auto& h = platform::host();
  EXPECT_EQ(rejestr(od15()),
            (std::vector<std::string>{"1 U/1 1000 1000 1000 1", "2 U/2 -500 0 0 1", "3 U/4 80 80 80 1"}));
  // Continuous: the months before March hold U/0 only.
  h.TypNumeracji = 1;
  EXPECT_EQ(rejestr(od15()),
            (std::vector<std::string>{"2 U/1 1000 1000 1000 1", "3 U/2 -500 0 0 1", "4 U/4 80 80 80 1"}));
  EXPECT_EQ(rejestr(UlgaNaZleDlugiRyczalt::otworz(Date::fromYmd(2024, 4, 1), Date::fromYmd(2024, 4, 30))),
            (std::vector<std::string>{"4 U/4 80 80 80 1"}));
  EXPECT_EQ(rejestr(UlgaNaZleDlugiRyczalt::otworz(Date::fromYmd(2024, 1, 1), Date::fromYmd(2024, 2, 29))),
            (std::vector<std::string>{"1 U/0 -200 -200 -200 1"}));
  // The user's first numbers, 0 included.
  h.TypNumeracji = 2;
  h.NumeracjaMiesiaca[3] = 7;
  EXPECT_EQ(rejestr(UlgaNaZleDlugiRyczalt::otworz(Date::fromYmd(2024, 4, 1), Date::fromYmd(2024, 4, 30))),
            (std::vector<std::string>{"7 U/4 80 80 80 1"}));
  EXPECT_EQ(rejestr(marzec()), (std::vector<std::string>{"0 U/1 1000 1000 1000 1", "1 U/2 -500 0 0 1"}));
}

// Entries being entered follow the journal's; by a revenue date other than the event's the register
// is renumbered in its date order from its first number.
TEST_P(UlgaRyczaltTest, EntriesBeingEnteredComeLastAndRevenueDateRenumbers) {
  relief("W/1", "2", "10.00", "2024-03-01", "WPISY");
  EXPECT_EQ(
      rejestr(UlgaNaZleDlugiRyczalt::otworz(Date::fromYmd(2024, 3, 1), Date::fromYmd(2024, 3, 31), {}, true)),
      (std::vector<std::string>{"1 U/1 1000 1000 1000 1", "2 U/2 -500 0 0 1", "3 W/1 10 10 10 1"}));
  firma().dataUzyskaniaPrzychodu = 1;
  EXPECT_EQ(
      rejestr(UlgaNaZleDlugiRyczalt::otworz(Date::fromYmd(2024, 3, 1), Date::fromYmd(2024, 3, 31), {}, true)),
      (std::vector<std::string>{"2 U/1 1000 1000 1000 1", "3 U/2 -500 0 0 1", "1 W/1 10 10 10 1"}));
}

TEST_P(UlgaRyczaltTest, TheListWindowShowsTheRevenueReliefOfTheMonth) {
  wspolnicy("60", "40");
  platform::host().MiesiacKsiegowy = 3;
  const auto skrypt = std::make_shared<platform::ModalScript>();
  const platform::FrontEndScope zakres(skrypt);
  auto okno = std::make_shared<PlanUlgiNaZleDlugiRyczalt>();
  ASSERT_TRUE(okno->init(nullptr, true));
  EXPECT_EQ(okno->title(), "Ulga na złe długi w ewidencji przychodów marzec");
  std::vector<std::string> numery;
  for (const auto& w : okno->Przegladarka->rows())
    numery.push_back(platform::AllTrim(w.cells.at(3).toText()));
  EXPECT_EQ(numery, (std::vector<std::string>{"U/1", "U/2"}));
  // U/1 raises the revenue by 1000.00, U/2 lowers it by 500.00.
  const auto& stopka = okno->Przegladarka->stopka();
  ASSERT_EQ(stopka.size(), 7u);
  EXPECT_EQ(stopka[5].toNumber(), Decimal(1000));
  EXPECT_EQ(stopka[6].toNumber(), Decimal(500));
  EXPECT_EQ(okno->aPrzyciskMiesiac()[2]->kolorRamki(), PlanUlgiNaZleDlugi::kKolorWybranego);
  okno->aPrzyciskMiesiac()[3]->press();
  EXPECT_EQ(okno->title(), "Ulga na złe długi w ewidencji przychodów kwiecień");
  EXPECT_EQ(okno->Przegladarka->rows().size(), 1u);
  okno->destroy();
}

// A build that fails (the company's data out of reach) tells why and leaves March listed: its rows,
// totals, title, mark and period, for a month, a range and a refresh alike.
TEST_P(UlgaRyczaltTest, AFailedBuildKeepsTheListOfThePeriodShown) {
  platform::host().MiesiacKsiegowy = 3;
  const auto skrypt = std::make_shared<platform::ModalScript>();
  const platform::FrontEndScope zakres(skrypt);
  auto okno = std::make_shared<PlanUlgiNaZleDlugiRyczalt>();
  ASSERT_TRUE(okno->init(nullptr, true));
  const std::string tytul = okno->title();
  ASSERT_EQ(tytul, "Ulga na złe długi w ewidencji przychodów marzec");
  const std::function<void()> kroki[] = {
      [&] { okno->aPrzyciskMiesiac()[3]->press(); },
      [&] {
        okno->filtruj(std::nullopt, std::make_pair(Date::fromYmd(2024, 4, 1), Date::fromYmd(2024, 4, 30)));
      },
      [&] { okno->filtruj(); }};
  for (const auto& krok : kroki) {
    {
      platform::HostScope poza;
      platform::host().KatalogKorzenia.clear();
      platform::host().KatalogDanych.clear();
      platform::ScriptedDialogs dialogi(
          {{platform::DialogKind::Niepowodzenie, "Nie można przygotować ulgi"}});
      krok();
    }
    EXPECT_EQ(okno->title(), tytul);
    EXPECT_EQ(okno->UstawionyFiltr().toInt(), 3);
    EXPECT_EQ(okno->Przegladarka->rows().size(), 2u);
    ASSERT_EQ(okno->Przegladarka->stopka().size(), 7u);
    EXPECT_EQ(okno->Przegladarka->stopka()[5].toNumber(), Decimal(1000));
    EXPECT_EQ(okno->aPrzyciskMiesiac()[2]->kolorRamki(), PlanUlgiNaZleDlugi::kKolorWybranego);
    EXPECT_FALSE(okno->aPrzyciskMiesiac()[3]->kolorRamki());
  }
  okno->destroy();
}

KSIEGI_BOTH_BACKENDS(UlgaRyczaltTest);

}  // namespace
}  // namespace ksiegi::testy
