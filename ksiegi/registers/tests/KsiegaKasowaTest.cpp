// The tax book under the cash method of income tax: a document paid more than it is worth enters the
// book only up to its value, counting the payments before the period and the earlier ones of the period.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "ksiegi/registers/tax-book/PodatkowaKsiegaPrzychodowIRozchodow.h"
#include "ksiegi/registers/tests/FirmaRejestrow.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/StatementCounts.h"
#include "platform/services/KluczeUstawienFirmy.h"
#include "platform/testing/LinieRoku.h"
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
           {{"NAZWA_SKR", "GAMMA"},
            {"NUMER_DOK", numer},
            {"NIP", "5260250274"},
            {"KAS_PIT", "T"},
            {"WARTOSC_Z", "1000.00"},
            {"DATA", "2025-03-10"},
            {"DZIEN", "10"},
            {"MIES_KS", "3"},
            {"REJESTR", "0"},
            {"ROZL_TYP", "2"},
            {"BRUTTO", "1000.00"},
            {"KSIEGA", "13"},
            {"K_13", "1000.00"}},
           2025);
  }
  // A revenue of 1000.00 (KSIEGA 7) of 10 March 2025, of which the settlements say `zaplacono` is paid.
  void przychod(const std::string& numer, const std::string& zaplacono) {
    dopisz("DZIENNIK",
           {{"NAZWA_SKR", "GAMMA"},
            {"NUMER_DOK", numer},
            {"NIP", "5260250274"},
            {"KAS_PIT", "T"},
            {"WARTOSC_Z", zaplacono},
            {"DATA", "2025-03-10"},
            {"DZIEN", "10"},
            {"MIES_KS", "3"},
            {"REJESTR", "0"},
            {"ROZL_TYP", "1"},
            {"BRUTTO", "1000.00"},
            {"KSIEGA", "7"},
            {"K_7", "1000.00"}},
           2025);
  }
  // A purchase of 10 March 2025 at 23 %, in the VAT register and settled by the cash method, with its
  // book columns.
  void zakup(const std::string& numer, const Kolumny& kolumny, const char* netto = "100.00",
             const char* vat = "23.00", const char* brutto = "123.00") {
    Kolumny d{{"NAZWA_SKR", "GAMMA"}, {"NUMER_DOK", numer},   {"NIP", "5260250274"}, {"KAS_PIT", "T"},
              {"WARTOSC_Z", brutto},  {"DATA", "2025-03-10"}, {"DZIEN", "10"},       {"MIES_KS", "3"},
              {"REJESTR", "5"},       {"NETTO22", netto},     {"VAT22", vat},        {"WARTOSC_R", brutto},
              {"MIES_VAT", "3"},      {"ROK_VAT", "2025"},    {"ROZL_TYP", "2"},     {"BRUTTO", brutto}};
    d.insert(d.end(), kolumny.begin(), kolumny.end());
    dopisz("DZIENNIK", d, 2025);
  }
  void zaplata(const std::string& numer, const std::string& data, const std::string& kwota) {
    dopisz("ZAPLATK",
           {{"NAZWA_SKR", "GAMMA"},
            {"NUMER_DOK", numer},
            {"DATA_DOK", "2025-03-10"},
            {"DATA", data},
            {"KWOTA", kwota}},
           2025);
  }
  // A cost of 100.00 in euro at 4.0000 (400.00 in column 13), dated 10 March 2025, settled by the cash
  // method, and a payment of it in euro.
  void kosztWEuro(const std::string& numer) {
    dopisz("DZIENNIK",
           {{"NAZWA_SKR", "GAMMA"},
            {"NUMER_DOK", numer},
            {"NIP", "5260250274"},
            {"KAS_PIT", "T"},
            {"WALUTA", "EUR"},
            {"KURS", "4.0000"},
            {"WARTOSC_Z", "100.00"},
            {"DATA", "2025-03-10"},
            {"DZIEN", "10"},
            {"MIES_KS", "3"},
            {"REJESTR", "0"},
            {"ROZL_TYP", "2"},
            {"BRUTTO", "400.00"},
            {"KSIEGA", "13"},
            {"K_13", "400.00"}},
           2025);
  }
  void zaplataWEuro(const std::string& numer, const std::string& data, const std::string& kwota) {
    dopisz("ZAPLATK",
           {{"NAZWA_SKR", "GAMMA"},
            {"NUMER_DOK", numer},
            {"DATA_DOK", "2025-03-10"},
            {"DATA", data},
            {"WALUTA", "EUR"},
            {"KWOTA", kwota}},
           2025);
  }
  // Those columns of each row of the month's book, separated by blanks.
  static std::vector<std::string> miesiac(int rok, int m, std::initializer_list<const char*> kolumny) {
    const int obszar = PodatkowaKsiegaPrzychodowIRozchodow::otworz(platform::Date::fromYmd(rok, m, 1),
                                                                   platform::OstatniDzienMiesiaca(rok, m));
    EXPECT_GT(obszar, 0);
    std::vector<std::string> out;
    for (const auto& w : wiersze()) {
      std::string wiersz;
      for (const char* k : kolumny) wiersz += (wiersz.empty() ? "" : " ") + w.at(k);
      out.push_back(wiersz);
    }
    platform::ZamknijZbior();
    return out;
  }
  static std::vector<std::string> kwiecien() {
    return miesiac(2025, 4, {"NUMER_DOK", "DZIEN", "K_13", "BRUTTO"});
  }
};

// 600.00 twice in April: the second payment finds 400.00 left. 700.00 in March and 500.00 in April:
// April finds 300.00 left, the payment of May counting for nothing. A payment of a document already
// settled enters nothing.
TEST_P(KsiegaKasowaTest, OverpaidDocumentEntersTheBookOnlyUpToItsValue) {
  koszt("W/1");
  zaplata("W/1", "2025-04-05", "600.00");
  zaplata("W/1", "2025-04-20", "600.00");
  koszt("W/2");
  zaplata("W/2", "2025-03-20", "700.00");
  zaplata("W/2", "2025-04-10", "500.00");
  zaplata("W/2", "2025-05-06", "100.00");
  koszt("W/3");
  zaplata("W/3", "2025-03-25", "1000.00");
  zaplata("W/3", "2025-04-15", "50.00");
  EXPECT_EQ(kwiecien(), (std::vector<std::string>{"W/1 5 600 600", "W/2 10 300 300", "W/1 20 400 400"}));
}

// A document in euro (100.00 at 4.0000, 400.00 in column 13): its 25.00 of March count at its rate,
// 100.00 before April, so April's 100.00 finds 300.00 left; a document of the same book paid in April
// alone, and one in złoty paid in March and April beside it, keep their own state.
TEST_P(KsiegaKasowaTest, ADocumentsPaymentsInEuroBeforeThePeriodCountAtItsRate) {
  kosztWEuro("E/1");
  zaplataWEuro("E/1", "2025-03-21", "25.00");
  zaplataWEuro("E/1", "2025-04-07", "100.00");
  koszt("W/1");
  zaplata("W/1", "2025-04-03", "250.00");
  koszt("W/2");
  zaplata("W/2", "2025-03-25", "900.00");
  zaplata("W/2", "2025-04-09", "500.00");
  EXPECT_EQ(kwiecien(), (std::vector<std::string>{"W/1 3 250 250", "E/1 7 300 300", "W/2 9 100 100"}));
}

// A document of two rows (600.00 and 400.00 in column 13) takes each payment row by row, each row up to
// its own value, beside a document of one row paid in between: 700.00 on the 5th fills the first row
// and gives the second 100.00; 500.00 on the 20th finds the first row settled and gives the second the
// 300.00 it has left; W/1 takes 600.00, then the 400.00 left.
TEST_P(KsiegaKasowaTest, EachRowOfADocumentTakesItsPaymentsUpToItsOwnValue) {
  for (const char* kwota : {"600.00", "400.00"}) {
    dopisz("DZIENNIK",
           {{"NAZWA_SKR", "GAMMA"},
            {"NUMER_DOK", "D/2"},
            {"NIP", "5260250274"},
            {"KAS_PIT", "T"},
            {"WARTOSC_Z", kwota},
            {"DATA", "2025-03-10"},
            {"DZIEN", "10"},
            {"MIES_KS", "3"},
            {"REJESTR", "0"},
            {"ROZL_TYP", "2"},
            {"BRUTTO", kwota},
            {"KSIEGA", "13"},
            {"K_13", kwota}},
           2025);
  }
  zaplata("D/2", "2025-04-05", "700.00");
  zaplata("D/2", "2025-04-20", "500.00");
  koszt("W/1");
  zaplata("W/1", "2025-04-10", "600.00");
  zaplata("W/1", "2025-04-25", "600.00");
  EXPECT_EQ(kwiecien(), (std::vector<std::string>{"D/2 5 600 600", "D/2 5 100 100", "W/1 10 600 600",
                                                  "D/2 20 300 300", "W/1 25 400 400"}));
}

// The book reads the period's payments and documents once, not once a document or payment:
// two more documents paid in parts before and in the period, and another one in euro, leave the
// statements sent to ZAPLATK and to DZIENNIK as they were (each counted on a second build: the first
// gives new rows their identifiers; the period's payments stay within the walk's first page).
TEST_P(KsiegaKasowaTest, TheBookReadsThePaymentsOnceWhateverTheirNumber) {
  const auto zapytania = [] {
    kwiecien();
    const auto przed = platform::data::CountedStatements();
    kwiecien();
    const auto wyslane = platform::data::CountedStatements().since(przed);
    return std::make_pair(wyslane.sent("ZAPLATK", platform::data::StatementKind::Select),
                          wyslane.sent("DZIENNIK", platform::data::StatementKind::Select));
  };
  const auto wEuro = [this](const std::string& numer) {
    kosztWEuro(numer);
    for (const char* data : {"2025-03-21", "2025-04-07"}) zaplataWEuro(numer, data, "25.00");
  };
  koszt("W/1");
  zaplata("W/1", "2025-03-20", "100.00");
  zaplata("W/1", "2025-04-05", "600.00");
  wEuro("E/1");
  const auto jeden = zapytania();
  for (const char* numer : {"W/2", "W/3"}) {
    koszt(numer);
    zaplata(numer, "2025-03-20", "100.00");
    zaplata(numer, "2025-04-05", "300.00");
    zaplata(numer, "2025-04-20", "200.00");
  }
  wEuro("E/2");
  EXPECT_EQ(zapytania(), jeden);
  // The period's payments and their documents' earlier ones, a statement a year folder each: 6 in the year
  // folders, 2 on the server. A payment's earlier ones come from those, not from the year's payments read
  // again (7 and 3 when they were).
  EXPECT_LE(jeden.first, 6);
  // The book's walk and its query for rows without an identifier (a statement each a year folder) and
  // the period's documents.
  EXPECT_LE(jeden.second, 11);
}

// With the persistent numbers written as the book is built (booking order, a day's rows as entered), a
// document paid twice in April carries the number of its last payment's row, in every build: the second
// build finds the number it is about to write in the row as read before the build, yet its first payment
// has just written another one.
TEST_P(KsiegaKasowaTest, ADocumentPaidTwiceKeepsItsLastRowsNumberInEveryBuild) {
  ustawienia().ustaw(platform::ustawienia::PKPIR_NR, true);
  firma().KPiRwedlugDatyDokumentu = false;
  firma().KPiRsortowanieWCiaguDniaJakJest = true;
  koszt("W/1");
  zaplata("W/1", "2025-04-05", "300.00");
  zaplata("W/1", "2025-04-20", "200.00");
  koszt("W/2");
  zaplata("W/2", "2025-04-10", "100.00");
  const auto numer = [] {
    platform::KontekstZbioru dziennik;
    EXPECT_TRUE(dziennik.zapytanie("FROM DZIENNIK WHERE ROK={1} AND NUMER_DOK={2}", {2025, "W/1"}));
    return platform::FieldN("PKPIR").toString(0);
  };
  for (int budowa = 1; budowa <= 3; ++budowa) {
    EXPECT_EQ(kwiecien(), (std::vector<std::string>{"W/1 5 300 300", "W/2 10 100 100", "W/1 20 200 200"}));
    EXPECT_EQ(numer(), "3") << "build " << budowa;
  }
}

// The payments take their places among the other documents in booking order, a payment before the
// documents of its day, each day's payments as they were made, numbered from the month's first number;
// a payment after the last document of the month closes the book.
TEST_P(KsiegaKasowaTest, ThePaymentsTakeTheirPlacesAmongTheDocumentsInBookingOrder) {
  setYear(2025);
  for (const auto& [numer, dzien] : std::vector<std::pair<std::string, std::string>>{
           {"A/3", "03"}, {"A/5", "05"}, {"A/12", "12"}, {"A/20", "20"}}) {
    dopisz("DZIENNIK",
           {{"NAZWA_SKR", "DELTA"},
            {"NUMER_DOK", numer},
            {"DATA", "2025-04-" + dzien},
            {"DZIEN", dzien},
            {"MIES_KS", "4"},
            {"BRUTTO", "10.00"},
            {"KSIEGA", "13"},
            {"K_13", "10.00"}},
           2025);
  }
  koszt("W/1");
  zaplata("W/1", "2025-04-05", "300.00");
  zaplata("W/1", "2025-04-28", "200.00");
  koszt("W/2");
  zaplata("W/2", "2025-04-05", "100.00");
  zaplata("W/2", "2025-04-15", "100.00");
  const auto ksiega = [] { return miesiac(2025, 4, {"NR", "NUMER_DOK", "DZIEN"}); };
  EXPECT_EQ(ksiega(), (std::vector<std::string>{"1 A/3 3", "2 W/1 5", "3 W/2 5", "4 A/5 5", "5 A/12 12",
                                                "6 W/2 15", "7 A/20 20", "8 W/1 28"}));
  platform::host().TypNumeracji = 2;
  platform::host().NumeracjaMiesiaca[3] = 41;
  EXPECT_EQ(ksiega(), (std::vector<std::string>{"41 A/3 3", "42 W/1 5", "43 W/2 5", "44 A/5 5", "45 A/12 12",
                                                "46 W/2 15", "47 A/20 20", "48 W/1 28"}));
}

// Columns 16 and 17 take their shares of each payment like the others, the completing payment the rest:
// a document booked whole in column 17 (research, 1000.00 = 400.00 + 600.00) or 16 (other, 90.00 =
// 33.33 + 56.67) outside the VAT registers; a document split 60.00 in column 13 and 40.00 in column 16,
// paid 50.00 twice: R2(50 x 60 / 100) = 30.00 and R2(50 x 40 / 100) = 20.00, then the rest, 30.00 and
// 20.00 (column 16 is not entered whole with each payment); the same split in the purchase register,
// 100.00 net and 23.00 VAT paid 61.50 twice: each payment 50.00 net, the columns scaled by 50 / 100 to
// 30.00 and 20.00 and shared by that net. As the book's view and totals read them.
TEST_P(KsiegaKasowaTest, Columns16And17TakeTheirSharesOfEachPayment) {
  const std::vector<std::tuple<const char*, const char*, const char*, Kolumny>> dokumenty{
      {"BR/1", "17", "1000.00", {}},
      {"IN/1", "16", "90.00", {}},
      {"SP/1", "13", "100.00", {{"K_13", "60.00"}, {"K_16", "40.00"}}},
      {"SP/2",
       "13",
       "123.00",
       {{"K_13", "60.00"},
        {"K_16", "40.00"},
        {"REJESTR", "5"},
        {"NETTO22", "100.00"},
        {"VAT22", "23.00"},
        {"WARTOSC_R", "123.00"},
        {"MIES_VAT", "3"},
        {"ROK_VAT", "2025"}}}};
  for (const auto& [numer, ksiega, brutto, kolumny] : dokumenty) {
    Kolumny d{{"NAZWA_SKR", "GAMMA"}, {"NUMER_DOK", numer},   {"NIP", "5260250274"}, {"KAS_PIT", "T"},
              {"WARTOSC_Z", brutto},  {"DATA", "2025-03-10"}, {"DZIEN", "10"},       {"MIES_KS", "3"},
              {"REJESTR", "0"},       {"ROZL_TYP", "2"},      {"BRUTTO", brutto},    {"KSIEGA", ksiega}};
    d.insert(d.end(), kolumny.begin(), kolumny.end());
    dopisz("DZIENNIK", d, 2025);
  }
  zaplata("BR/1", "2025-04-05", "400.00");
  zaplata("BR/1", "2025-04-20", "600.00");
  zaplata("IN/1", "2025-04-08", "33.33");
  zaplata("IN/1", "2025-04-25", "56.67");
  zaplata("SP/1", "2025-04-09", "50.00");
  zaplata("SP/1", "2025-04-26", "50.00");
  zaplata("SP/2", "2025-04-10", "61.50");
  zaplata("SP/2", "2025-04-27", "61.50");
  const int obszar = PodatkowaKsiegaPrzychodowIRozchodow::otworz(platform::Date::fromYmd(2025, 4, 1),
                                                                 platform::Date::fromYmd(2025, 4, 30));
  ASSERT_GT(obszar, 0);
  std::vector<std::string> wiersze;
  for (platform::GoTop(); !platform::Eof(); platform::Skip(1)) {
    using F = podstawy::FunkcjeKsiegowe;
    wiersze.push_back(platform::AllTrim(platform::FieldC("NUMER_DOK")) + " " +
                      F::wartoscKsiegowa(17).toString(2) + " " +
                      F::wartoscKsiegowa(16, false, false, false, false).toString(2) + " " +
                      F::wartoscKsiegowa(13).toString(2) + " " + platform::FieldN("BRUTTO").toString(2));
  }
  platform::ZamknijZbior();
  EXPECT_EQ(wiersze,
            (std::vector<std::string>{"BR/1 400.00 0.00 0.00 400.00", "IN/1 0.00 33.33 0.00 33.33",
                                      "SP/1 0.00 20.00 30.00 50.00", "SP/2 0.00 20.00 30.00 61.50",
                                      "BR/1 600.00 0.00 0.00 600.00", "IN/1 0.00 56.67 0.00 56.67",
                                      "SP/1 0.00 20.00 30.00 50.00", "SP/2 0.00 20.00 30.00 61.50"}));
}

// A payment dated before its document counts on the document's date, and there it is that day's payment,
// not one of its own earlier ones: of a purchase of 100.00 net and 23.00 VAT (column 13), 15.00 paid before
// the 10th enters on the 10th as R2(15 / 1.23) = 12.20 net and 2.80 VAT (counted twice over it came to
// R2(30 / 1.23) - 12.20 = 12.19), column 13 the same net, and 108.00 of the 20th the rest, 87.80 and
// 20.20: 100.00 net in all. Paid in the month before, it is that month's build that leaves it out, and the
// document's month's that takes it.
TEST_P(KsiegaKasowaTest, APaymentBeforeItsDocumentTakesItsShareOnceOnTheDocumentsDate) {
  // Z/1 paid before it in its own month, Z/2 in the month before.
  for (const auto& [numer, przedDokumentem] :
       {std::pair{"Z/1", "2025-03-02"}, std::pair{"Z/2", "2025-02-25"}}) {
    zakup(numer, {{"KSIEGA", "13"}, {"K_13", "100.00"}});
    zaplata(numer, przedDokumentem, "15.00");
    zaplata(numer, "2025-03-20", "108.00");
  }
  EXPECT_EQ(miesiac(2025, 3, {"NUMER_DOK", "DZIEN", "NETTO22", "VAT22", "BRUTTO"}),
            (std::vector<std::string>{"Z/1 10 12.2 2.8 15", "Z/2 10 12.2 2.8 15", "Z/1 20 87.8 20.2 108",
                                      "Z/2 20 87.8 20.2 108"}));
  const std::vector<std::string> k13 = miesiac(2025, 3, {"K_13"});
  ASSERT_EQ(k13.size(), 4U);
  EXPECT_EQ(k13[0], "12.2");
  EXPECT_EQ(k13[1], "12.2");
  EXPECT_TRUE(miesiac(2025, 2, {"NUMER_DOK"}).empty()) << "before its document a payment counts in no month";
}

// In a year of the cash method a document enters by its payments only when the method applies to it:
// settled through the settlements, with the contractor's NIP, marked for it and not a related party's.
// The others enter whole on their booking day.
TEST_P(KsiegaKasowaTest, OnlyTheDocumentsTheMethodAppliesToWaitForTheirPayments) {
  setYear(2025);
  struct Dokument {
    const char* numer;
    Kolumny inne;  // its columns other than the common ones below
  };
  const std::vector<Dokument> dokumenty{
      {"METODA", {}},        {"POZA", {{"ROZL_TYP", "0"}}},   {"BEZ_NIP", {{"NIP", ""}}},
      {"TP", {{"TP", "T"}}}, {"NIE_KAS", {{"KAS_PIT", "F"}}},
  };
  for (const Dokument& d : dokumenty) {
    Kolumny wiersz{{"NAZWA_SKR", "GAMMA"}, {"NUMER_DOK", d.numer}, {"NIP", "5260250274"},
                   {"KAS_PIT", "T"},       {"DATA", "2025-03-10"}, {"DZIEN", "10"},
                   {"MIES_KS", "3"},       {"REJESTR", "0"},       {"ROZL_TYP", "2"},
                   {"BRUTTO", "1000.00"},  {"KSIEGA", "13"},       {"K_13", "1000.00"}};
    for (const auto& inna : d.inne) {
      auto it = std::find_if(wiersz.begin(), wiersz.end(),
                             [&inna](const auto& k) { return k.first == inna.first; });
      if (it != wiersz.end())
        it->second = inna.second;
      else
        wiersz.push_back(inna);
    }
    dopisz("DZIENNIK", wiersz, 2025);
  }
  // Every document paid in part: only the one the method applies to enters by its payment, the others
  // stay whole, entered once.
  for (const Dokument& d : dokumenty) zaplata(d.numer, "2025-03-20", "400.00");
  const int obszar = PodatkowaKsiegaPrzychodowIRozchodow::otworz(platform::Date::fromYmd(2025, 3, 1),
                                                                 platform::Date::fromYmd(2025, 3, 31));
  ASSERT_GT(obszar, 0);
  std::vector<std::string> ksiega;
  for (const auto& w : wiersze())
    ksiega.push_back(w.at("NUMER_DOK") + " " + w.at("DZIEN") + " " + w.at("K_13"));
  platform::ZamknijZbior();
  EXPECT_EQ(ksiega, (std::vector<std::string>{"POZA 10 1000", "BEZ_NIP 10 1000", "TP 10 1000",
                                              "NIE_KAS 10 1000", "METODA 20 400"}));
}

// Revenue left unpaid enters the book on its 730th day (10 March 2025 + 730 days = 10 March 2027), the
// rest after its payments, in the book of that day's month only.
TEST_P(KsiegaKasowaTest, TheRevenueLeftUnpaidEntersOnIts730thDay) {
  przychod("P/1", "400.00");
  zaplata("P/1", "2025-04-05", "400.00");
  const auto ksiega = [](int rok, int m) { return miesiac(rok, m, {"NUMER_DOK", "DZIEN", "K_7", "BRUTTO"}); };
  EXPECT_EQ(ksiega(2025, 4), (std::vector<std::string>{"P/1 5 400 400"}));
  setYear(2027);
  EXPECT_EQ(ksiega(2027, 2), std::vector<std::string>{});
  EXPECT_EQ(ksiega(2027, 3), (std::vector<std::string>{"P/1 10 600 600"}));
}

// From revenue's 730th day on its payments enter nothing: what was unpaid the day before (600.00 of
// 1000.00) enters whole on that day. A cost's payment of that month enters as any other.
TEST_P(KsiegaKasowaTest, RevenuesPaymentAfterIts730thDayEntersNothing) {
  przychod("P/1", "500.00");
  zaplata("P/1", "2025-04-05", "400.00");
  zaplata("P/1", "2027-03-20", "100.00");
  koszt("W/1");
  zaplata("W/1", "2027-03-20", "100.00");
  setYear(2027);
  EXPECT_EQ(miesiac(2027, 3, {"NUMER_DOK", "DZIEN", "K_7", "K_13"}),
            (std::vector<std::string>{"P/1 10 600 0", "W/1 20 0 100"}));
}

// Revenue of 1000.00 paid 400.00 in April 2025 and the rest on or after its 730th day (10 March 2027):
// those late payments enter nothing, so the 600.00 unpaid the day before enters on that day. Counted as
// paid (the settlements' paid amount of today), they left less or nothing to enter, and the revenue never
// reached the book whole. One paid over its value before that day has nothing left: no row, where the
// overpayment entered as negative revenue.
TEST_P(KsiegaKasowaTest, TheRestUnpaidTheDayBeforeThe730thEntersWhateverWasPaidLater) {
  struct Przypadek {
    const char* numer;
    const char* zaplacono;
    std::vector<std::pair<const char*, const char*>> pozniej;
    const char* marzec;  // its row in March 2027, none when null
  };
  const std::vector<Przypadek> przypadki{
      {"P/1", "1000.00", {{"2027-03-20", "600.00"}}, "P/1 10 600"},
      {"P/2", "1000.00", {{"2027-03-10", "600.00"}}, "P/2 10 600"},
      {"P/3", "700.00", {{"2027-03-10", "100.00"}, {"2027-04-02", "200.00"}}, "P/3 10 600"},
      {"P/4", "1200.00", {{"2026-05-04", "800.00"}}, nullptr}};
  std::vector<std::string> oczekiwane;
  for (const Przypadek& p : przypadki) {
    przychod(p.numer, p.zaplacono);
    zaplata(p.numer, "2025-04-05", "400.00");
    for (const auto& [data, kwota] : p.pozniej) zaplata(p.numer, data, kwota);
    if (p.marzec) oczekiwane.emplace_back(p.marzec);
  }
  setYear(2027);
  EXPECT_EQ(miesiac(2027, 3, {"NUMER_DOK", "DZIEN", "K_7"}), oczekiwane);
  EXPECT_EQ(miesiac(2027, 4, {"NUMER_DOK", "DZIEN", "K_7"}), std::vector<std::string>{});
}

// A purchase of 100.00 net and 23.00 VAT split 60.00 in column 13 and 40.00 in column 16, paid 15.00
// twice: the second payment's net, 12.19, scales the columns to 7.314 and 4.876, which a column cannot
// hold; each is entered rounded, the book built (it stopped on the first such payment).
TEST_P(KsiegaKasowaTest, APaymentScalingAColumnPastTheGroszIsEnteredRounded) {
  zakup("S/1", {{"KSIEGA", "13"}, {"K_13", "60.00"}, {"K_16", "40.00"}});
  zaplata("S/1", "2025-04-05", "15.00");
  zaplata("S/1", "2025-04-20", "15.00");
  EXPECT_EQ(miesiac(2025, 4, {"NUMER_DOK", "DZIEN", "NETTO22", "K_13", "K_16"}),
            (std::vector<std::string>{"S/1 5 12.2 7.32 4.88", "S/1 20 12.19 7.31 4.88"}));
}

// Paid 15.00 and then the rest, 108.00, a purchase of 100.00 net and 23.00 VAT is 12.20 and 87.80 net:
// each column takes its share of the first payment's net and the rest of the second's, adding up to the
// document's column (restated at the second payment's ratio the first took 12.19, and column 13 came to
// 100.01): paid within a month, across months, in three payments, and split 60.00 in column 13 and 40.00
// in column 16.
TEST_P(KsiegaKasowaTest, TheCompletingPaymentLeavesEachColumnExactlyTheDocuments) {
  struct Przypadek {
    const char* numer;
    Kolumny kolumny;
    std::vector<std::pair<const char*, const char*>> zaplaty;
  };
  const Kolumny jedna{{"K_13", "100.00"}};
  const Kolumny dwie{{"K_13", "60.00"}, {"K_16", "40.00"}};
  const std::vector<Przypadek> przypadki{
      {"Z/1", jedna, {{"2025-04-10", "15.00"}, {"2025-04-20", "108.00"}}},
      {"Z/2", jedna, {{"2025-04-10", "15.00"}, {"2025-05-10", "108.00"}}},
      {"Z/3", dwie, {{"2025-04-10", "15.00"}, {"2025-05-10", "108.00"}}},
      {"Z/4", dwie, {{"2025-04-10", "15.00"}, {"2025-04-20", "15.00"}, {"2025-05-10", "93.00"}}}};
  for (const Przypadek& p : przypadki) {
    Kolumny kolumny{{"KSIEGA", "13"}};
    kolumny.insert(kolumny.end(), p.kolumny.begin(), p.kolumny.end());
    zakup(p.numer, kolumny);
    for (const auto& [data, kwota] : p.zaplaty) zaplata(p.numer, data, kwota);
  }
  std::map<std::string, std::map<std::string, platform::Decimal>> sumy;
  for (int m = 4; m <= 5; ++m) {
    const int obszar = PodatkowaKsiegaPrzychodowIRozchodow::otworz(platform::Date::fromYmd(2025, m, 1),
                                                                   platform::OstatniDzienMiesiaca(2025, m));
    ASSERT_GT(obszar, 0);
    for (const auto& w : wiersze())
      for (const char* k : {"K_13", "K_16", "NETTO22", "BRUTTO"})
        if (!w.at(k).empty()) sumy[w.at("NUMER_DOK")][k] += platform::Decimal::parse(w.at(k));
    platform::ZamknijZbior();
  }
  for (const Przypadek& p : przypadki) {
    SCOPED_TRACE(p.numer);
    EXPECT_EQ(sumy[p.numer]["NETTO22"], platform::Decimal::parse("100.00"));
    EXPECT_EQ(sumy[p.numer]["BRUTTO"], platform::Decimal::parse("123.00"));
    for (const char* k : {"K_13", "K_16"}) {
      const std::string wartosc = platform::testing::Kolumna(p.kolumny, k);
      EXPECT_EQ(sumy[p.numer][k], platform::Decimal::parse(wartosc.empty() ? "0" : wartosc)) << k;
    }
  }
}

// A purchase of two rows (100.00 net in column 13 and 200.00 net in column 10, 23 % VAT on each) paid
// 77.28, 247.41 and 44.31: the payments fill its rows in their order, and each row's net, VAT and column
// add up to the row's once it is paid.
TEST_P(KsiegaKasowaTest, EachRowOfAPurchaseAddsUpToItsOwnAmounts) {
  for (const auto& [netto, vat, brutto, ksiega] :
       std::vector<std::tuple<const char*, const char*, const char*, const char*>>{
           {"100.00", "23.00", "123.00", "13"}, {"200.00", "46.00", "246.00", "10"}})
    zakup("R/2", {{"KSIEGA", ksiega}, {std::string("K_") + ksiega, netto}}, netto, vat, brutto);
  zaplata("R/2", "2025-04-10", "77.28");
  zaplata("R/2", "2025-05-10", "247.41");
  zaplata("R/2", "2025-06-10", "44.31");
  // By row: the one of column 13 and the one of column 10.
  std::map<std::string, std::map<std::string, platform::Decimal>> sumy;
  for (int m = 4; m <= 6; ++m) {
    const int obszar = PodatkowaKsiegaPrzychodowIRozchodow::otworz(platform::Date::fromYmd(2025, m, 1),
                                                                   platform::OstatniDzienMiesiaca(2025, m));
    ASSERT_GT(obszar, 0);
    for (const auto& w : wiersze()) {
      const std::string wiersz =
          w.at("K_13").empty() || platform::Decimal::parse(w.at("K_13")).isZero() ? "K_10" : "K_13";
      for (const char* k : {"NETTO22", "VAT22", "BRUTTO"})
        sumy[wiersz][k] += platform::Decimal::parse(w.at(k));
      sumy[wiersz]["kolumna"] += platform::Decimal::parse(w.at(wiersz));
    }
    platform::ZamknijZbior();
  }
  const auto kwoty = [](const char* netto, const char* vat, const char* brutto) {
    return std::map<std::string, platform::Decimal>{{"NETTO22", platform::Decimal::parse(netto)},
                                                    {"VAT22", platform::Decimal::parse(vat)},
                                                    {"BRUTTO", platform::Decimal::parse(brutto)},
                                                    {"kolumna", platform::Decimal::parse(netto)}};
  };
  EXPECT_EQ(sumy["K_13"], kwoty("100", "23", "123"));
  EXPECT_EQ(sumy["K_10"], kwoty("200", "46", "246"));
}

// A purchase of 100.00 net and 23.00 VAT whose columns are below its net (a car's cost at 75 %: 75.00 in
// column 13; 45.00 in column 13 and 30.00 in column 16), paid half in April and half in May: each
// payment's net is 50.00, and each column takes its part of it, half the column each month (it took the
// whole 50.00, costs too high in April, and May only the rest).
TEST_P(KsiegaKasowaTest, ColumnsBelowTheNetTakeTheirPartOfEachPaymentsNet) {
  struct Przypadek {
    const char* numer;
    Kolumny kolumny;
    const char* kwiecien;
    const char* maj;
  };
  const std::vector<Przypadek> przypadki{
      {"C/1", {{"K_13", "75.00"}}, "C/1 50 37.5 0", "C/1 50 37.5 0"},
      {"C/2", {{"K_13", "45.00"}, {"K_16", "30.00"}}, "C/2 50 22.5 15", "C/2 50 22.5 15"}};
  for (const Przypadek& p : przypadki) {
    Kolumny kolumny{{"KSIEGA", "13"}};
    kolumny.insert(kolumny.end(), p.kolumny.begin(), p.kolumny.end());
    zakup(p.numer, kolumny);
    zaplata(p.numer, "2025-04-10", "61.50");
    zaplata(p.numer, "2025-05-10", "61.50");
  }
  std::vector<std::string> kwiecien, maj;
  for (const Przypadek& p : przypadki) {
    kwiecien.emplace_back(p.kwiecien);
    maj.emplace_back(p.maj);
  }
  EXPECT_EQ(miesiac(2025, 4, {"NUMER_DOK", "NETTO22", "K_13", "K_16"}), kwiecien);
  EXPECT_EQ(miesiac(2025, 5, {"NUMER_DOK", "NETTO22", "K_13", "K_16"}), maj);
}

// A sale of 100.00 net and 23.00 VAT split 33.33 in column 7 and 66.67 in column 8, paid half in April
// and half in May: each month's columns add up to its net, 50.00, and the two months' to the document's
// (each payment's column rounded alone, 16.67 and 33.34 each month, the sale came to 33.34 and 66.68).
TEST_P(KsiegaKasowaTest, ASaleSplitOverColumns7And8AddsUpToTheDocumentsColumns) {
  dopisz("DZIENNIK",
         {{"NAZWA_SKR", "GAMMA"},  {"NUMER_DOK", "S/7"},   {"NIP", "5260250274"}, {"KAS_PIT", "T"},
          {"WARTOSC_Z", "123.00"}, {"DATA", "2025-03-10"}, {"DZIEN", "10"},       {"MIES_KS", "3"},
          {"REJESTR", "1"},        {"TYP_FAKT", "0"},      {"NETTO22", "100.00"}, {"VAT22", "23.00"},
          {"WARTOSC_R", "123.00"}, {"MIES_VAT", "3"},      {"ROK_VAT", "2025"},   {"ROZL_TYP", "1"},
          {"BRUTTO", "123.00"},    {"KSIEGA", "7"},        {"K_7", "33.33"},      {"K_8", "66.67"}},
         2025);
  zaplata("S/7", "2025-04-10", "61.50");
  zaplata("S/7", "2025-05-10", "61.50");
  EXPECT_EQ(miesiac(2025, 4, {"NUMER_DOK", "NETTO22", "K_7", "K_8"}),
            (std::vector<std::string>{"S/7 50 16.67 33.33"}));
  EXPECT_EQ(miesiac(2025, 5, {"NUMER_DOK", "NETTO22", "K_7", "K_8"}),
            (std::vector<std::string>{"S/7 50 16.66 33.34"}));
}

// A purchase of 100.00 net and 23.00 VAT paid 1.01, 1.01 and 1.75 on 10 April and the rest, 119.23, in
// May: April's build takes the day's payments as one, 3.07 net, and May's rest adds up to the document's
// net with it (listed one by one, April's came to 3.06, and the net to 100.01, VAT to 22.99).
TEST_P(KsiegaKasowaTest, PaymentsOfOneDayCountAsTheDaysBuildTookThem) {
  zakup("D/1", {{"KSIEGA", "13"}, {"K_13", "100.00"}});
  for (const char* kwota : {"1.01", "1.01", "1.75"}) zaplata("D/1", "2025-04-10", kwota);
  zaplata("D/1", "2025-05-10", "119.23");
  std::map<std::string, platform::Decimal> sumy;
  for (int m = 4; m <= 5; ++m) {
    const int obszar = PodatkowaKsiegaPrzychodowIRozchodow::otworz(platform::Date::fromYmd(2025, m, 1),
                                                                   platform::OstatniDzienMiesiaca(2025, m));
    ASSERT_GT(obszar, 0);
    for (const auto& w : wiersze())
      for (const char* k : {"NETTO22", "VAT22", "K_13"}) sumy[k] += platform::Decimal::parse(w.at(k));
    platform::ZamknijZbior();
  }
  EXPECT_EQ(sumy, (std::map<std::string, platform::Decimal>{{"NETTO22", platform::Decimal::parse("100")},
                                                            {"VAT22", platform::Decimal::parse("23")},
                                                            {"K_13", platform::Decimal::parse("100")}}));
}

// A sale of 1000.00 at 23 % and 500.00 not subject to VAT, settled for 1230.00 (the not-subject amount
// outside the settlement), paid half in April and half in May: each half of the payment carries half of
// each column, and the two months add up to the document's columns. With the whole sale in column 7 the
// book took only the VAT-rate net, 500.00 a month, and the 500.00 not subject never entered it; with the
// not-subject part outside the columns, or the columns split, the completing payment took all of it.
TEST_P(KsiegaKasowaTest, ASaleWithANotSubjectPartOutsideTheSettlementSharesItsColumnsByThePayments) {
  struct Przypadek {
    const char* numer;
    const char* k7;
    const char* k8;
    const char* kwiecien;
    const char* maj;
  };
  const std::vector<Przypadek> przypadki{
      {"NP/1", "1500.00", "0", "NP/1 500 750 0", "NP/1 500 750 0"},
      {"NP/2", "1000.00", "0", "NP/2 500 500 0", "NP/2 500 500 0"},
      {"NP/3", "1200.00", "300.00", "NP/3 500 600 150", "NP/3 500 600 150"}};
  std::vector<std::string> kwiecien;
  std::vector<std::string> maj;
  for (const Przypadek& p : przypadki) {
    dopisz("DZIENNIK",
           {{"NAZWA_SKR", "GAMMA"},
            {"NUMER_DOK", p.numer},
            {"NIP", "5260250274"},
            {"KAS_PIT", "T"},
            {"WARTOSC_Z", "1230.00"},
            {"DATA", "2025-03-10"},
            {"DZIEN", "10"},
            {"MIES_KS", "3"},
            {"REJESTR", "1"},
            {"TYP_FAKT", "0"},
            {"NETTO22", "1000.00"},
            {"VAT22", "230.00"},
            {"NETTO_NP", "500.00"},
            {"WARTOSC_R", "1230.00"},
            {"MIES_VAT", "3"},
            {"ROK_VAT", "2025"},
            {"ROZL_TYP", "1"},
            {"BRUTTO", "1730.00"},
            {"KSIEGA", "7"},
            {"K_7", p.k7},
            {"K_8", p.k8}},
           2025);
    zaplata(p.numer, "2025-04-10", "615.00");
    zaplata(p.numer, "2025-05-10", "615.00");
    kwiecien.emplace_back(p.kwiecien);
    maj.emplace_back(p.maj);
  }
  EXPECT_EQ(miesiac(2025, 4, {"NUMER_DOK", "NETTO22", "K_7", "K_8"}), kwiecien);
  EXPECT_EQ(miesiac(2025, 5, {"NUMER_DOK", "NETTO22", "K_7", "K_8"}), maj);
}

// A purchase (column 13) and a sale (column 7) of 100.00 EUR net and 23.00 EUR VAT at 4.2777 (427.77 and
// 98.39 zł), each paid 61.50 EUR in April and 61.50 EUR in May: May's payment settles the document and
// takes what April's left, so the months add up to its net, VAT and column. May's shares were worked out
// from April's 61.50 as though in złoty, the document was never seen as settled, and it came to 427.78
// and 98.38. A purchase of two such rows paid 150.00 EUR in April, which fill its first row and 27.00 EUR
// of the second, and 96.00 EUR in May: the second row settles from what it took itself.
TEST_P(KsiegaKasowaTest, ADocumentInEuroPaidInPartsAddsUpToItsAmounts) {
  struct Przypadek {
    const char *numer, *rejestr, *rozliczenie, *ksiega, *kolumna;
    int wierszy;
    std::vector<const char*> zaplaty;  // of 10 April and 10 May
  };
  const std::vector<Przypadek> przypadki{{"E/Z", "5", "2", "13", "K_13", 1, {"61.50", "61.50"}},
                                         {"E/S", "1", "1", "7", "K_7", 1, {"61.50", "61.50"}},
                                         {"E/2", "5", "2", "13", "K_13", 2, {"150.00", "96.00"}}};
  for (const Przypadek& p : przypadki) {
    for (int i = 0; i < p.wierszy; ++i)
      dopisz("DZIENNIK", {{"NAZWA_SKR", "GAMMA"},  {"NUMER_DOK", p.numer}, {"NIP", "5260250274"},
                          {"KAS_PIT", "T"},        {"WALUTA", "EUR"},      {"KURS", "4.2777"},
                          {"WARTOSC_Z", "123.00"}, {"DATA", "2025-03-10"}, {"DZIEN", "10"},
                          {"MIES_KS", "3"},        {"REJESTR", p.rejestr}, {"TYP_FAKT", "0"},
                          {"NETTO22", "427.77"},   {"VAT22", "98.39"},     {"WARTOSC_R", "123.00"},
                          {"MIES_VAT", "3"},       {"ROK_VAT", "2025"},    {"ROZL_TYP", p.rozliczenie},
                          {"BRUTTO", "526.16"},    {"KSIEGA", p.ksiega},   {p.kolumna, "427.77"}},
             2025);
    zaplataWEuro(p.numer, "2025-04-10", p.zaplaty[0]);
    zaplataWEuro(p.numer, "2025-05-10", p.zaplaty[1]);
  }
  std::map<std::string, std::map<std::string, platform::Decimal>> sumy;
  for (int m = 4; m <= 5; ++m) {
    const int obszar = PodatkowaKsiegaPrzychodowIRozchodow::otworz(platform::Date::fromYmd(2025, m, 1),
                                                                   platform::OstatniDzienMiesiaca(2025, m));
    ASSERT_GT(obszar, 0);
    for (const auto& w : wiersze())
      for (const char* k : {"NETTO22", "VAT22", "K_7", "K_13"})
        if (!w.at(k).empty()) sumy[w.at("NUMER_DOK")][k] += platform::Decimal::parse(w.at(k));
    platform::ZamknijZbior();
  }
  for (const Przypadek& p : przypadki) {
    SCOPED_TRACE(p.numer);
    const platform::Decimal wierszy(p.wierszy);
    EXPECT_EQ(sumy[p.numer]["NETTO22"], platform::Decimal::parse("427.77") * wierszy);
    EXPECT_EQ(sumy[p.numer]["VAT22"], platform::Decimal::parse("98.39") * wierszy);
    EXPECT_EQ(sumy[p.numer][p.kolumna], platform::Decimal::parse("427.77") * wierszy);
  }
}

KSIEGI_BOTH_BACKENDS(KsiegaKasowaTest);

}  // namespace
}  // namespace ksiegi::testy
