// Dates and booking period of a document row: the year of a row, the booking-date rule of cost
// documents, the VAT sales-register dates and the refresh stamp.
#include <gtest/gtest.h>

#include "platform/core/Clock.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/DZIENNIK.h"
#include "platform/data/dictionary/ROK.h"
#include "platform/data/dictionary/WPISY.h"
#include "platform/testing/FirmaTestowa.h"
#include "podstawy/documents/FunkcjeKsiegowe.h"

namespace podstawy::testy {
namespace {

using platform::testing::DopiszWierszBiezacy;
using platform::testing::FirmaTestowa;
using platform::testing::kTeraz;

using platform::Date;
using F = FunkcjeKsiegowe;

// Checks the date and period functions of FunkcjeKsiegowe one row at a time. A test adds a row
// with DopiszWierszBiezacy, which makes it the current row, and then calls functions that take
// their data from that row, from the company settings set through firma() and, where one is
// passed, from an enumerator's year. Rows are given dates that differ from one another, so the
// expected result shows which source was used. The order inside a test matters, because settings
// and the current row stay in force until the next change.
class Daty : public FirmaTestowa {
 protected:
  void SetUp() override {
    FirmaTestowa::SetUp();
    // A skip in the base SetUp returns from that function alone, so without this check the tables
    // would be registered for a test that is not going to run.
    if (IsSkipped()) return;
    zarejestrujTabeleTestowe();
  }
};

// An enumerator standing on a row of the given year, as a register builder's walk would.
struct Enumerator {
  // Just the year is set and no walk is started; the row under test is still the one added last,
  // even when it is in another table.
  explicit Enumerator(int rok) : e("WPISY") { e.Rok = rok; }
  platform::EnumeratorRekordow e;
};

// The year of a row is looked for in ROK_KS, then ROK, then the enumerator, then the accounting
// year. Each step removes the source that answered before, so the next one has to show itself.
TEST_P(Daty, RokWierszaWKolejnosciZrodel) {
  DopiszWierszBiezacy(
      "EWIDTEST",
      {{kolumny::ROK::ROK_KS, 2023}, {kolumny::DZIENNIK::MIES_KS, 5}, {kolumny::DZIENNIK::DZIEN, 10}});
  // 2023 differs from the accounting year 2024, so the answer can come from ROK_KS alone.
  EXPECT_EQ(F::rokWiersza(), 2023);
  EXPECT_EQ(F::dataZdarzeniaGospodarczego(), Date::fromYmd(2023, 5, 10));

  // ROK_KS 0 falls through to ROK (the row's year folder, 2024), then no further.
  DopiszWierszBiezacy(
      "EWIDTEST",
      {{kolumny::ROK::ROK_KS, 0}, {kolumny::DZIENNIK::MIES_KS, 5}, {kolumny::DZIENNIK::DZIEN, 10}});
  EXPECT_EQ(F::rokWiersza(), 2024);

  // A table without ROK_KS and ROK: the enumerator's year, else the accounting year.
  DopiszWierszBiezacy("WIERSZTEST", {{kolumny::DZIENNIK::MIES_KS, 5}, {kolumny::DZIENNIK::DZIEN, 10}});
  Enumerator e2022(2022);
  // The row stays the same for both calls: with the enumerator its 10 May falls in 2022, without
  // it in 2024.
  EXPECT_EQ(F::dataZdarzeniaGospodarczego(&e2022.e), Date::fromYmd(2022, 5, 10));
  EXPECT_EQ(F::dataZdarzeniaGospodarczego(), Date::fromYmd(2024, 5, 10));

  // An event date of its own wins; DZIEN 0 builds no date.
  DopiszWierszBiezacy("WIERSZTEST", {{kolumny::DZIENNIK::DATA_ZDAR, Date::fromYmd(2024, 1, 3)},
                                     {kolumny::DZIENNIK::MIES_KS, 5}});
  EXPECT_EQ(F::dataZdarzeniaGospodarczego(), Date::fromYmd(2024, 1, 3));
  DopiszWierszBiezacy("WIERSZTEST", {{kolumny::DZIENNIK::MIES_KS, 5}, {kolumny::DZIENNIK::DZIEN, 0}});
  EXPECT_TRUE(F::dataZdarzeniaGospodarczego().isEmpty());
}

// One line of the settings table: the first two fields go into the company's flags and rokWiersza
// into ROK_KS of the row.
struct PrzypadekKsiegowania {
  bool wedlugDaty;
  bool wczesniej;
  int rokWiersza;
  bool oczekiwanaDataDokumentu;  // the booking date is DATA (else DZIEN/MIES_KS of the row's year)
};

TEST_P(Daty, DataKsiegowaniaKosztuWedlugUstawien) {
  // All eight combinations are listed. For a row of 2024, the accounting year, wedlugDaty decides;
  // for a row of 2023 wczesniej does. So {true, false, 2023} expects the booking day, although the
  // first flag is on.
  const PrzypadekKsiegowania tablica[] = {
      {true, true, 2024, true},    {true, true, 2023, true},    {true, false, 2024, true},
      {true, false, 2023, false},  {false, true, 2023, true},   {false, true, 2024, false},
      {false, false, 2023, false}, {false, false, 2024, false},
  };
  // 28 December shares neither month nor day with the row's 5 February, so the two possible
  // answers differ even for rows of 2023.
  const Date data = Date::fromYmd(2023, 12, 28);
  for (const auto& p : tablica) {
    firma().KPiRwedlugDatyDokumentu = p.wedlugDaty;
    firma().KPiRwedlugDatyDokumentuWczesniej = p.wczesniej;
    DopiszWierszBiezacy("EWIDTEST", {{kolumny::ROK::ROK_KS, p.rokWiersza},
                                     {kolumny::DZIENNIK::KSIEGA, 10},
                                     {kolumny::DZIENNIK::DATA, data},
                                     {kolumny::DZIENNIK::MIES_KS, 2},
                                     {kolumny::DZIENNIK::DZIEN, 5}});
    // For {true, false, 2023} this is 5 February 2023, for {false, true, 2023} it is 28 December
    // 2023.
    const Date oczekiwana = p.oczekiwanaDataDokumentu ? data : Date::fromYmd(p.rokWiersza, 2, 5);
    // The flags and the year are printed without separators: 102023 on failure means true, false,
    // 2023.
    EXPECT_EQ(F::dataKsiegowania(), oczekiwana) << p.wedlugDaty << p.wczesniej << p.rokWiersza;
    // The parts are checked against the same expected date, so month, day and year must follow the
    // rule that chose the whole date.
    EXPECT_EQ(F::miesiacKsiegowania(), oczekiwana.month());
    EXPECT_EQ(F::dzienKsiegowania(), oczekiwana.day());
    EXPECT_EQ(F::rokKsiegowania(), oczekiwana.year());
  }
}

TEST_P(Daty, PrzychodIDataZdarzeniaZawszeWedlugDniaKsiegowania) {
  // Both flags are on, so where the booking day still wins, the kind of row or its event date is
  // the reason and not a setting.
  firma().KPiRwedlugDatyDokumentu = firma().KPiRwedlugDatyDokumentuWczesniej = true;
  const Date data = Date::fromYmd(2024, 1, 30);
  DopiszWierszBiezacy("WPISY", {{kolumny::WPISY::KSIEGA, 7},
                                {kolumny::WPISY::DATA, data},
                                {kolumny::WPISY::MIES_KS, 2},
                                {kolumny::WPISY::DZIEN, 5}});
  // A revenue row, KSIEGA 7, keeps 5 February although its document date is 30 January.
  EXPECT_EQ(F::dataKsiegowania(), Date::fromYmd(2024, 2, 5));
  DopiszWierszBiezacy("WPISY", {{kolumny::WPISY::KSIEGA, 10},
                                {kolumny::WPISY::DATA, data},
                                {kolumny::WPISY::DATA_ZDAR, data},
                                {kolumny::WPISY::MIES_KS, 2},
                                {kolumny::WPISY::DZIEN, 5}});
  // This cost row has an event date, and that alone brings the booking day back; the next row
  // differs just by lacking it and gets DATA.
  EXPECT_EQ(F::dataKsiegowania(), Date::fromYmd(2024, 2, 5));
  DopiszWierszBiezacy("WPISY", {{kolumny::WPISY::KSIEGA, 10},
                                {kolumny::WPISY::DATA, data},
                                {kolumny::WPISY::MIES_KS, 2},
                                {kolumny::WPISY::DZIEN, 5}});
  EXPECT_EQ(F::dataKsiegowania(), data);
  // the last revenue column and the first cost one, on either side of the rule
  DopiszWierszBiezacy("WPISY", {{kolumny::WPISY::KSIEGA, 9},
                                {kolumny::WPISY::DATA, data},
                                {kolumny::WPISY::MIES_KS, 2},
                                {kolumny::WPISY::DZIEN, 5}});
  EXPECT_EQ(F::dataKsiegowania(), Date::fromYmd(2024, 2, 5));
}

TEST_P(Daty, EnumeratorWRegulePrzedRokiemWiersza) {
  firma().KPiRwedlugDatyDokumentu = true;
  // With this flag off, a year before the accounting year leads to the booking day, so the year
  // used by the rule can be told from the result.
  firma().KPiRwedlugDatyDokumentuWczesniej = false;
  DopiszWierszBiezacy("EWIDTEST", {{kolumny::ROK::ROK_KS, 2024},
                                   {kolumny::DZIENNIK::KSIEGA, 10},
                                   {kolumny::DZIENNIK::DATA, Date::fromYmd(2024, 3, 1)},
                                   {kolumny::DZIENNIK::MIES_KS, 2},
                                   {kolumny::DZIENNIK::DZIEN, 5}});
  Enumerator e2023(2023);
  // The enumerator's 2023 comes before the row's own 2024 here. Had the rule taken 2024, the date
  // below would be the document's 1 March.
  EXPECT_EQ(F::rokKsiegowania(&e2023.e), 2023);
  EXPECT_EQ(F::dataKsiegowania(&e2023.e), Date::fromYmd(2024, 2, 5));  // built with ROK_KS
  // ROK_KS 0: rokKsiegowania answers it, the built date falls through to ROK.
  DopiszWierszBiezacy("EWIDTEST", {{kolumny::ROK::ROK_KS, 0},
                                   {kolumny::DZIENNIK::KSIEGA, 7},
                                   {kolumny::DZIENNIK::MIES_KS, 2},
                                   {kolumny::DZIENNIK::DZIEN, 5}});
  EXPECT_EQ(F::rokKsiegowania(), 0);
  EXPECT_EQ(F::dataKsiegowania(), Date::fromYmd(2024, 2, 5));
}

TEST_P(Daty, DataUzyskaniaPrzychodu) {
  // Document, event and booking dates are 2, 3 and 4 (January, January, February), so each result
  // points to one column or to the built date.
  DopiszWierszBiezacy("WPISY", {{kolumny::WPISY::KSIEGA, 7},
                                {kolumny::WPISY::DATA, Date::fromYmd(2024, 1, 2)},
                                {kolumny::WPISY::DATA_ZDAR, Date::fromYmd(2024, 1, 3)},
                                {kolumny::WPISY::MIES_KS, 2},
                                {kolumny::WPISY::DZIEN, 4}});
  // Setting 0 takes the event date, 1 the document date, 2 the booking day; 3 gives the document
  // date for this row as well.
  const std::pair<int, Date> ustawienia[] = {{0, Date::fromYmd(2024, 1, 3)},
                                             {1, Date::fromYmd(2024, 1, 2)},
                                             {2, Date::fromYmd(2024, 2, 4)},
                                             {3, Date::fromYmd(2024, 1, 2)}};
  for (const auto& [ustawienie, data] : ustawienia) {
    firma().dataUzyskaniaPrzychodu = ustawienie;
    EXPECT_EQ(F::dataUzyskaniaPrzychodu(), data) << ustawienie;
  }
  EXPECT_EQ(F::DataPowrotuNaPKPiR(), Date::fromYmd(2022, 7, 1));
}

TEST_P(Daty, DatyEwidencjiSprzedazyVat) {
  // Delivery and receipt are two days apart to show which of them becomes the tax-point date.
  const Date dostawa = Date::fromYmd(2024, 2, 10), otrzymanie = Date::fromYmd(2024, 2, 12);
  // A purchase of transaction type 1 enters the sales register.
  DopiszWierszBiezacy("WPISY", {{kolumny::WPISY::REJESTR, 5},
                                {kolumny::WPISY::TYP_FAKT, 1},
                                {kolumny::WPISY::DATA_DOST, dostawa},
                                {kolumny::WPISY::DATA_OTRZ, otrzymanie}});
  EXPECT_TRUE(F::uwzgledniajWEwidencjiVATSprzedazy());
  EXPECT_EQ(F::dataObowiazkuPodatkowego(), dostawa);
  // The key is year, month and day without separators, so text order is date order.
  EXPECT_EQ(F::dataSprzedazyDlaIndeksowania(), "20240210");
  DopiszWierszBiezacy("WPISY", {{kolumny::WPISY::REJESTR, 5},
                                {kolumny::WPISY::TYP_FAKT, 0},
                                {kolumny::WPISY::DATA_DOST, dostawa},
                                {kolumny::WPISY::DATA_OTRZ, otrzymanie}});
  // TYP_FAKT is the one change from the row before, and it both takes the purchase out of the
  // sales register and moves the tax point to the receipt date.
  EXPECT_FALSE(F::uwzgledniajWEwidencjiVATSprzedazy());
  EXPECT_EQ(F::dataObowiazkuPodatkowego(), otrzymanie);
  // Outside the sales register the key is a text that sorts after those of real dates, which puts
  // such rows at the end of an index.
  EXPECT_EQ(F::dataSprzedazyDlaIndeksowania(), "99999999");
  EXPECT_FALSE(F::dataSprzedazyDlaEwidencjiSprzedazyVAT().has_value());
  // The argument true makes the function answer the date even for a row that is not in the
  // register.
  EXPECT_EQ(F::dataSprzedazyDlaEwidencjiSprzedazyVAT(true), dostawa);

  DopiszWierszBiezacy("WPISY",
                      {{kolumny::WPISY::REJESTR, 0}, {kolumny::WPISY::DATA_SPRZ, Date::fromYmd(2024, 2, 1)}});
  EXPECT_EQ(F::dataSprzedazyDlaEwidencjiSprzedazyVAT(), Date::fromYmd(2024, 2, 1));
  DopiszWierszBiezacy("WPISY", {{kolumny::WPISY::REJESTR, 1}});
  // Two kinds of nothing are told apart: dataSprzedazy answers an empty date, the register
  // function an optional without a value.
  EXPECT_TRUE(F::dataSprzedazy().isEmpty());
  EXPECT_FALSE(F::dataOtrzymaniaDlaEwidencjiSprzedazyVAT().has_value());

  // With the company's sale date taken from the event date, the index key is the event date even
  // when the row has a sale date of its own.
  firma().dataSprzedazy = 1;
  DopiszWierszBiezacy("WPISY", {{kolumny::WPISY::REJESTR, 1},
                                {kolumny::WPISY::DATA_SPRZ, Date::fromYmd(2024, 2, 1)},
                                {kolumny::WPISY::MIES_KS, 2},
                                {kolumny::WPISY::DZIEN, 9}});
  // The row has no DATA_ZDAR, so its event date is built from MIES_KS 2, DZIEN 9 and the
  // accounting year: 20240209. The register date below still comes from DATA_SPRZ.
  EXPECT_EQ(F::dataSprzedazyDlaIndeksowania(), "20240209");
  EXPECT_EQ(F::dataSprzedazyDlaEwidencjiSprzedazyVAT(), Date::fromYmd(2024, 2, 1));
}

TEST_P(Daty, ZnacznikOdswiezania) {
  // Reporting a change first sets the stamp from the test clock, so the expected text does not
  // depend on what was there before.
  F::zmianaWDokumentachKsiegowych();
  const std::string pierwszy = F::dataOstatniejModyfikacji();
  EXPECT_EQ(pierwszy, "15.03.2024 10:30:00");
  EXPECT_EQ(F::dataOstatniejModyfikacji(), pierwszy);
  // The clock moves 60 seconds on, so a stamp taken again at reading would show 10:31:00 in the
  // next check.
  platform::Clock::set(
      [] { return std::chrono::system_clock::time_point(std::chrono::seconds(kTeraz + 60)); });
  EXPECT_EQ(F::dataOstatniejModyfikacji(), pierwszy);  // reading does not move it
  // The stamp set by a call without a table is moved by a call that names one, so both forms share
  // it.
  F::zmianaWDokumentachKsiegowych("WPISY");
  const std::string drugi = F::dataOstatniejModyfikacji();
  EXPECT_EQ(drugi, "15.03.2024 10:31:00");
  F::zmianaWDokumentachKsiegowych();
  EXPECT_EQ(F::dataOstatniejModyfikacji(), drugi);  // the same second, whatever the table
}

// TEST_P bodies run only for an instantiated suite; without this line the tests above would not be
// executed.
KSIEGI_BOTH_BACKENDS(Daty);

}  // namespace
}  // namespace podstawy::testy
