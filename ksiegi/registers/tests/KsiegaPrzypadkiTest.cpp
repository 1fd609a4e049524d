// The tax book's edge cases: receipt invoices around 1 October 2020, the return from the lump sum on
// 1 July 2022, a company without the book, and the numbering context.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ksiegi/registers/tax-book/PodatkowaKsiegaPrzychodowIRozchodow.h"
#include "ksiegi/registers/tests/FirmaRejestrow.h"
#include "platform/data/DataLayer.h"
#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"
#include "platform/services/KluczeUstawienFirmy.h"
#include "platform/services/UstawieniaFirmy.h"

namespace ksiegi::testy {
namespace {

using platform::Date;

class KsiegaPrzypadkiTest : public FirmaRejestrow {
 protected:
  // A book document booked on that day (its year's folder) with 10.00 in column 13.
  void dokument(const std::string& numer, const std::string& data, const std::string& ozn = "") {
    const int rok = std::stoi(data.substr(0, 4));
    utworzRok(rok);
    dopisz("DZIENNIK",
           {{"NAZWA_SKR", "GAMMA"},
            {"NUMER_DOK", numer},
            {"DATA", data},
            {"MIES_KS", data.substr(5, 2)},
            {"DZIEN", data.substr(8, 2)},
            {"OZN_VAT", ozn},
            {"BRUTTO", "10.00"},
            {"KSIEGA", "13"},
            {"K_13", "10.00"}},
           rok);
  }
  std::vector<std::string> ksiega(const std::string& od, const std::string& doDnia,
                                  std::optional<bool> niezaksiegowane = {}) {
    const auto d = [](const std::string& t) { return wartosc("DZIENNIK", "DATA", t).asDate(); };
    const int obszar = PodatkowaKsiegaPrzychodowIRozchodow::otworz(d(od), d(doDnia), {}, niezaksiegowane);
    EXPECT_GT(obszar, 0);
    // The order the build leaves (the record order where the rows were made in their numbers' order)
    // shows what the order by number shows.
    const auto zostawione = wiersze(platform::Porzadek());
    const auto poNumerach = wiersze();
    std::vector<std::string> numery;
    numery.reserve(poNumerach.size());
    for (const auto& w : poNumerach) numery.push_back(w.at("NR") + " " + w.at("NUMER_DOK"));
    EXPECT_EQ(zostawione, poNumerach);
    platform::ZamknijZbior();
    return numery;
  }
};

TEST_P(KsiegaPrzypadkiTest, ReceiptInvoicesFromOctober2020EnterOnlyWithTheSetting) {
  dokument("FP/WRZ", "2020-09-30", "FP");
  dokument("FP/PAZ", "2020-10-01", "FP");
  EXPECT_EQ(ksiega("2020-09-01", "2020-10-31"), (std::vector<std::string>{"1 FP/WRZ"}));
  ustawienia().ustaw(platform::ustawienia::PKPIRFP, true);
  EXPECT_EQ(ksiega("2020-09-01", "2020-10-31"), (std::vector<std::string>{"1 FP/WRZ", "2 FP/PAZ"}));
}

TEST_P(KsiegaPrzypadkiTest, ACompanyBackFromTheLumpSumBooksFromTheFirstOfJuly2022) {
  dokument("CZERWIEC", "2022-06-30");
  dokument("LIPIEC", "2022-07-01");
  firma().pkpir = false;
  firma().powrotNaPkpir = true;
  EXPECT_EQ(ksiega("2022-06-01", "2022-07-31"), (std::vector<std::string>{"1 LIPIEC"}));
  firma().powrotNaPkpir = false;
  EXPECT_TRUE(ksiega("2022-06-01", "2022-07-31").empty()) << "a company without the book gets an empty one";
  firma().koloGospodynWiejskich = true;
  EXPECT_EQ(ksiega("2022-06-01", "2022-07-31"), (std::vector<std::string>{"1 CZERWIEC", "2 LIPIEC"}));
}

// Month by month in a context, continuous numbering gives what each month's own build gives.
TEST_P(KsiegaPrzypadkiTest, TheNumberingContextGivesTheNumbersOfSeparateBuilds) {
  dokument("STY", "2024-01-10");
  dokument("LUT/1", "2024-02-10");
  dokument("LUT/2", "2024-02-11");
  dokument("MAR", "2024-03-10");
  platform::host().TypNumeracji = 1;
  const std::vector<std::vector<std::string>> oczekiwane = {{"1 STY"}, {"2 LUT/1", "3 LUT/2"}, {"4 MAR"}};
  PodatkowaKsiegaPrzychodowIRozchodow::rozpocznijKontekst();
  EXPECT_TRUE(PodatkowaKsiegaPrzychodowIRozchodow::kontekstOtwarty());
  for (int m = 3; m >= 1; --m) {
    const std::string mm = "0" + std::to_string(m);
    EXPECT_EQ(ksiega("2024-" + mm + "-01", "2024-" + mm + "-" + (m == 2 ? "29" : "31")), oczekiwane[m - 1]);
  }
  PodatkowaKsiegaPrzychodowIRozchodow::zakonczKontekst();
  EXPECT_FALSE(PodatkowaKsiegaPrzychodowIRozchodow::kontekstOtwarty());
  EXPECT_EQ(ksiega("2024-03-01", "2024-03-31"), oczekiwane[2]);
}

// The numbers follow the booking order, whether the rows were made in it or out of it (a document being
// entered, booked between two of the journal's), and from the month's first number.
TEST_P(KsiegaPrzypadkiTest, TheNumbersFollowTheBookingOrderHoweverTheRowsCame) {
  dokument("STY/1", "2024-01-10");
  dokument("STY/2", "2024-01-20");
  dokument("LUT", "2024-02-05");
  dopisz("WPISY",
         {{"NUMER_DOK", "WPIS"},
          {"DATA", "2024-01-15"},
          {"MIES_KS", "01"},
          {"DZIEN", "15"},
          {"KSIEGA", "13"},
          {"K_13", "10.00"}},
         2024);
  EXPECT_EQ(ksiega("2024-01-01", "2024-02-29", false),
            (std::vector<std::string>{"1 STY/1", "2 STY/2", "3 LUT"}));
  EXPECT_EQ(ksiega("2024-01-01", "2024-02-29", true),
            (std::vector<std::string>{"1 STY/1", "2 WPIS", "3 STY/2", "4 LUT"}));
  platform::host().TypNumeracji = 1;
  EXPECT_EQ(ksiega("2024-02-01", "2024-02-29", true), (std::vector<std::string>{"4 LUT"}));
}

// The walk tells from a journal row alone (its percent, its register) that its copy moves no
// non-deductible VAT; a row whose percent, register or year's proportion asks for it has it moved all the
// same, and VAT_NIEODA is filled where the proportion is posted by hand.
TEST_P(KsiegaPrzypadkiTest, NonDeductibleVatMovesWhereTheRowsPercentRegisterOrYearAsksIt) {
  struct Wiersz {
    const char* numer;
    const char* rejestr;
    const char* procent;  // BEZODL_P
    const char* kup;
    const char* vat22;
    const char* k13;
    const char* nieodliczonyA;  // VAT_NIEODA
  };
  struct Rok {
    const char* nazwa;
    Kolumny firma;  // FIRMA's row of 2024
    std::vector<Wiersz> wiersze;
  };
  const std::vector<Rok> lata{
      {"proportion 80 posted as a cost",
       {{"WSP_SPVAT", "100"}, {"WSP_SPVATA", "80"}},
       {{"Z/1", "5", "30", "F", "16.10", "106.90", "0"},
        {"Z/2", "5", "0", "F", "23", "100", "0"},
        {"Z/3", "5", "30", "T", "23", "100", "0"},
        {"Z/4", "7", "0", "F", "0", "123", "0"},
        {"Z/5", "6", "0", "F", "18.40", "104.60", "0"}}},
      {"proportion 80 posted by hand",
       {{"WSP_SPVAT", "80"}, {"WSP_SPVATA", "100"}},
       {{"Z/1", "5", "0", "F", "23", "100", "0"}, {"Z/2", "6", "0", "F", "18.40", "100", "4.60"}}},
  };
  firma().NettoProcentOdliczeniaVAT = false;
  for (const Rok& rok : lata) {
    SCOPED_TRACE(rok.nazwa);
    ASSERT_TRUE(platform::Xql("#DELETE FROM FIRMA"));
    ASSERT_TRUE(platform::Xql("#DELETE FROM DZIENNIK"));
    dopisz("FIRMA", rok.firma, 2024);
    for (const Wiersz& w : rok.wiersze)
      dopisz("DZIENNIK",
             {{"NAZWA_SKR", "K"},
              {"NUMER_DOK", w.numer},
              {"DATA", "2024-03-04"},
              {"MIES_KS", "3"},
              {"DZIEN", "4"},
              {"MIES_VAT", "3"},
              {"ROK_VAT", "2024"},
              {"REJESTR", w.rejestr},
              {"BEZODL_P", w.procent},
              {"KUP", w.kup},
              {"NETTO22", "100.00"},
              {"VAT22", "23.00"},
              {"BRUTTO", "123.00"},
              {"KSIEGA", "13"},
              {"K_13", "100.00"}},
             2024);
    const int obszar =
        PodatkowaKsiegaPrzychodowIRozchodow::otworz(Date::fromYmd(2024, 3, 1), Date::fromYmd(2024, 3, 31));
    ASSERT_GT(obszar, 0);
    const auto wynik = wiersze();
    platform::ZamknijZbior();
    ASSERT_EQ(wynik.size(), rok.wiersze.size());
    for (size_t i = 0; i < wynik.size(); ++i) {
      const Wiersz& w = rok.wiersze[i];
      SCOPED_TRACE(w.numer);
      EXPECT_EQ(wynik[i].at("NUMER_DOK"), w.numer);
      for (const auto& [kolumna, oczekiwana] :
           {std::pair{"VAT22", w.vat22}, std::pair{"K_13", w.k13}, std::pair{"VAT_NIEODA", w.nieodliczonyA}})
        EXPECT_EQ(platform::Decimal::parse(wynik[i].at(kolumna)), platform::Decimal::parse(oczekiwana))
            << kolumna;
    }
  }
}

KSIEGI_BOTH_BACKENDS(KsiegaPrzypadkiTest);

}  // namespace
}  // namespace ksiegi::testy
