// The tax book under the cash method of income tax: a document paid more than it is worth enters the
// book only up to its value, counting the payments before the period and the earlier ones of the period.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "ksiegi/registers/PodatkowaKsiegaPrzychodowIRozchodow.h"
#include "ksiegi/registers/tests/FirmaRejestrow.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "podstawy/documents/FunkcjeKsiegowe.h"

namespace ksiegi::testy {
namespace {

class KsiegaKasowaTest : public FirmaRejestrow {
 protected:
  void SetUp() override {
    FirmaRejestrow::SetUp();
    if (IsSkipped()) return;
    dopisz("FIRMA", {{"KAS_PIT", "T"}}, 2025);
  }
  // A cost of 1000.00 in column 13, dated 10 March 2025, settled by the cash method.
  void koszt(const std::string& numer) {
    dopisz("DZIENNIK",
           {{"NAZWA_SKR", "GAMMA"}, {"NUMER_DOK", numer}, {"NIP", "5260250274"}, {"KAS_PIT", "T"},
            {"WARTOSC_Z", "1000.00"}, {"DATA", "2025-03-10"}, {"DZIEN", "10"}, {"MIES_KS", "3"}, {"REJESTR", "0"},
            {"ROZL_TYP", "2"}, {"BRUTTO", "1000.00"}, {"KSIEGA", "13"}, {"K_13", "1000.00"}},
           2025);
  }
  void zaplata(const std::string& numer, const std::string& data, const std::string& kwota) {
    dopisz("ZAPLATK", {{"NAZWA_SKR", "GAMMA"}, {"NUMER_DOK", numer}, {"DATA_DOK", "2025-03-10"}, {"DATA", data},
                       {"KWOTA", kwota}},
           2025);
  }
  // "NUMER_DOK DZIEN K_13 BRUTTO" of each row of April 2025's book.
  static std::vector<std::string> kwiecien() {
    const int obszar = PodatkowaKsiegaPrzychodowIRozchodow::otworz(platform::Date::fromYmd(2025, 4, 1),
                                                                   platform::Date::fromYmd(2025, 4, 30));
    EXPECT_GT(obszar, 0);
    std::vector<std::string> out;
    for (const auto& w : wiersze())
      out.push_back(w.at("NUMER_DOK") + " " + w.at("DZIEN") + " " + w.at("K_13") + " " + w.at("BRUTTO"));
    platform::ZamknijZbior();
    return out;
  }
};

// 600.00 twice in April: the second payment finds 400.00 left. 700.00 in March and 500.00 in April:
// April finds 300.00 left. A payment of a document already settled enters nothing.
TEST_P(KsiegaKasowaTest, OverpaidDocumentEntersTheBookOnlyUpToItsValue) {
  koszt("W/1");
  zaplata("W/1", "2025-04-05", "600.00");
  zaplata("W/1", "2025-04-20", "600.00");
  koszt("W/2");
  zaplata("W/2", "2025-03-20", "700.00");
  zaplata("W/2", "2025-04-10", "500.00");
  koszt("W/3");
  zaplata("W/3", "2025-03-25", "1000.00");
  zaplata("W/3", "2025-04-15", "50.00");
  EXPECT_EQ(kwiecien(), (std::vector<std::string>{"W/1 5 600 600", "W/2 10 300 300", "W/1 20 400 400"}));
}

// A document booked whole in column 17 (research) or 16 (other), outside the VAT registers, has no
// amount in the columns the payments are shared over: each payment still enters with its share of the
// document's value in the document's column, the completing one with the rest (1000.00 = 400.00 + 600.00;
// 90.00 = 33.33 + 56.67), as the book's view and totals read it.
TEST_P(KsiegaKasowaTest, ADocumentBookedWholeInColumn17Or16EntersWithEachPaymentsShare) {
  for (const auto& [numer, ksiega, brutto] : {std::tuple{"BR/1", "17", "1000.00"}, std::tuple{"IN/1", "16", "90.00"}}) {
    dopisz("DZIENNIK",
           {{"NAZWA_SKR", "GAMMA"}, {"NUMER_DOK", numer}, {"NIP", "5260250274"}, {"KAS_PIT", "T"},
            {"WARTOSC_Z", brutto}, {"DATA", "2025-03-10"}, {"DZIEN", "10"}, {"MIES_KS", "3"}, {"REJESTR", "0"},
            {"ROZL_TYP", "2"}, {"BRUTTO", brutto}, {"KSIEGA", ksiega}},
           2025);
  }
  zaplata("BR/1", "2025-04-05", "400.00");
  zaplata("BR/1", "2025-04-20", "600.00");
  zaplata("IN/1", "2025-04-08", "33.33");
  zaplata("IN/1", "2025-04-25", "56.67");
  const int obszar = PodatkowaKsiegaPrzychodowIRozchodow::otworz(platform::Date::fromYmd(2025, 4, 1),
                                                                 platform::Date::fromYmd(2025, 4, 30));
  ASSERT_GT(obszar, 0);
  std::vector<std::string> wiersze;
  for (platform::GoTop(); !platform::Eof(); platform::Skip(1)) {
    using F = podstawy::FunkcjeKsiegowe;
    wiersze.push_back(platform::AllTrim(platform::FieldC("NUMER_DOK")) + " " + F::wartoscKsiegowa(17).toString(2) + " " +
                      F::wartoscKsiegowa(16, false, false, false, false).toString(2) + " " +
                      F::wartoscKsiegowa(13).toString(2));
  }
  platform::ZamknijZbior();
  EXPECT_EQ(wiersze, (std::vector<std::string>{"BR/1 400.00 0.00 0.00", "IN/1 0.00 33.33 0.00",
                                               "BR/1 600.00 0.00 0.00", "IN/1 0.00 56.67 0.00"}));
}

KSIEGI_BOTH_BACKENDS(KsiegaKasowaTest);

}  // namespace
}  // namespace ksiegi::testy
