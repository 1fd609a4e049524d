// The schedules of receivables and payables: merged entries, the window of years, a reference day
// (paid amounts as of it, at home and in the currency, documents paid later still listed, no stock
// documents), the 2018 rule for overpaid documents of the other kind, T_ROZL_TYP, "Faktura" with TNKPUT,
// the stock documents of one contractor and of all, remarks from the row; the years to prepare and the
// row colours.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "FirmaRozliczen.h"
#include "platform/core/Text.h"
#include "platform/data/dictionary/DZIENNIK.h"
#include "platform/data/dictionary/WPISY.h"
#include "platform/data/dictionary/ZAPLATK.h"
#include "platform/services/Diagnostyka.h"
#include "platform/services/HostContext.h"
#include "platform/services/KluczeUstawienFirmy.h"
#include "platform/services/Opcje.h"
#include "podstawy/dictionary/OBROTYD.h"
#include "podstawy/settlements/FunkcjeRozliczenia.h"

namespace podstawy::testy {
namespace {

using platform::Array;
using platform::Date;
using platform::Decimal;
using platform::Value;
using platform::testing::DopiszWiersz;
using F = FunkcjeRozliczenia;

// Writes documents, stock headers and payments, asks FunkcjeRozliczenia for a schedule and checks
// which document numbers it lists and what some entries hold. An entry is an array read by
// position: 0 is the year, 1 the number, 9 the date, 10 the value, 14 the paid amount, 15 the
// remarks and 22 the amount left to pay. Without a reference day the paid amount stored in the row
// counts; with one, the payments dated up to it do. The last two tests check the choice of years
// and the row colours instead.
class Terminarz : public FirmaRozliczen {
 protected:
  void SetUp() override {
    FirmaRozliczen::SetUp();
    // A skip in the base SetUp returns just from that function, so it has to be asked about here
    // before the host is touched.
    if (IsSkipped()) return;
    // A new options object for each test, so the dark mode switched on by the colour test does not
    // carry over.
    platform::host().opcje = std::make_shared<platform::Opcje>();
  }
  // A settled document of its own number in the year's folder (the accounting year is put back).
  void dokumentRoku(int rok, const std::string& tabela, const std::string& numer, const Pola& pola) {
    // The year's folder must exist before the year is switched, and the row is written while that
    // year is the current one.
    utworzRok(rok);
    setYear(rok);
    Pola wiersz{{kolumny::DZIENNIK::NUMER_DOK, numer}, {kolumny::DZIENNIK::DATA, Date::fromYmd(rok, 3, 1)}};
    // The caller's fields come last and override the defaults: a DATA among them replaces 1 March,
    // which the tests of the window and of 2018 rely on.
    wiersz.insert(wiersz.end(), pola.begin(), pola.end());
    dokument(tabela, wiersz);
    // The table left open by dokument() belongs to the other year, so it is closed before the year
    // goes back to 2024.
    platform::ZamknijZbior();
    setYear(2024);
  }
  static std::multiset<std::string> numery(const Array& terminarz) {
    // A multiset and not a set: a document listed twice by mistake then shows up as a difference.
    std::multiset<std::string> n;
    for (const Value& e : terminarz) n.insert(platform::AllTrim(e.asArray()[1].toText()));
    return n;
  }
  // The reference points into the schedule passed in, so the callers keep the schedule in a named
  // variable.
  static const Array& wpis(const Array& terminarz, size_t i) { return terminarz.at(i).asArray(); }
};

TEST_P(Terminarz, PostedAndEnteredRowsOfADocumentMakeOneEntry) {
  dokument("DZIENNIK", {{kolumny::DZIENNIK::BRUTTO, 100},
                        {kolumny::DZIENNIK::WARTOSC_Z, 30},
                        {kolumny::DZIENNIK::TERMIN_P, Date::fromYmd(2024, 3, 20)},
                        {kolumny::DZIENNIK::FORMA_P, "przelew"},
                        {kolumny::DZIENNIK::UWAGI, "uwaga z wiersza"}});
  // The same contractor, number and date as the posted row, which makes it the same document:
  // values add up to 100 + 50 = 150, paid amounts to 30 + 0 = 30, and 120 is left to pay.
  dokument("WPISY", {{kolumny::WPISY::BRUTTO, 50},
                     {kolumny::WPISY::WARTOSC_Z, 0},
                     {kolumny::WPISY::TERMIN_P, Date::fromYmd(2024, 3, 20)},
                     {kolumny::WPISY::FORMA_P, "przelew"}});
  const Array t = F::przygotujTerminarzNaleznosciWPamieci("ABC");
  ASSERT_EQ(t.size(), 1u);
  const Array& e = wpis(t, 0);
  ASSERT_EQ(e.size(), 26u);
  EXPECT_EQ(e[0], Value(2024));
  EXPECT_EQ(e[9], Value(kData));
  EXPECT_EQ(e[10], Value(Decimal(150)));
  EXPECT_EQ(e[14], Value(Decimal(30)));
  EXPECT_EQ(e[22], Value(Decimal(120)));
  EXPECT_EQ(platform::AllTrim(e[15].toText()), "uwaga z wiersza")
      << "the remarks of the row, on both backends";
  // Positions 18 and 25 tell entries apart: here they are 1 and 0, while a payable stock document
  // has 2 and 1 in the test of stock documents further down.
  EXPECT_EQ(e[18], Value(1));
  EXPECT_EQ(e[23], Value(1));
  EXPECT_EQ(e[24], Value(1));
  EXPECT_EQ(e[25], Value(0));
  EXPECT_EQ(F::przygotujTerminarzNaleznosciWPamieci("XYZ").size(), 0u) << "another contractor";
  EXPECT_EQ(F::przygotujTerminarzNaleznosciWPamieci().size(), 1u) << "all contractors";
  EXPECT_EQ(F::przygotujTerminarzZobowiazanWPamieci().size(), 0u);
}

TEST_P(Terminarz, WindowOfYearsEndsAtTheDayAndReachesOnInDecemberForReceivables) {
  // Each dated early in December of the year before its books, so only the window tells them apart.
  for (int rok : {2019, 2020, 2025, 2026}) {
    // Books of 2026 thus hold a document of 5 December 2025, which a reference day of 10 December
    // 2025 has already passed.
    const Date data = Date::fromYmd(rok - 1, 12, 5);
    dokumentRoku(rok, "DZIENNIK", "N" + std::to_string(rok),
                 {{kolumny::DZIENNIK::BRUTTO, 100}, {kolumny::DZIENNIK::DATA, data}});
    dokumentRoku(rok, "DZIENNIK", "Z" + std::to_string(rok),
                 {{kolumny::DZIENNIK::ROZL_TYP, 2},
                  {kolumny::DZIENNIK::BRUTTO, 100},
                  {kolumny::DZIENNIK::DATA, data}});
  }
  // The window opens five years before the day's year, 2025 - 5 = 2020, so the books of 2019 are
  // out; in March it closes with 2025.
  EXPECT_EQ(numery(F::przygotujTerminarzNaleznosciWPamieci("", Date::fromYmd(2025, 3, 10))),
            (std::multiset<std::string>{"N2020", "N2025"}));
  // In December the receivables also take in the next year's books, which brings N2026.
  EXPECT_EQ(numery(F::przygotujTerminarzNaleznosciWPamieci("", Date::fromYmd(2025, 12, 10))),
            (std::multiset<std::string>{"N2020", "N2025", "N2026"}));
  // Payables have no such reach: on the same December day Z2026 stays out, though its date has
  // passed.
  EXPECT_EQ(numery(F::przygotujTerminarzZobowiazanWPamieci("", Date::fromYmd(2025, 12, 10))),
            (std::multiset<std::string>{"Z2020", "Z2025"}));
  // TNLLPP moves the start back by its value: 2025 - 5 - 1 = 2019.
  ustawienia().ustaw(platform::ustawienia::TNLLPP, 1);
  EXPECT_EQ(numery(F::przygotujTerminarzZobowiazanWPamieci("", Date::fromYmd(2025, 12, 10))),
            (std::multiset<std::string>{"Z2019", "Z2020", "Z2025"}));
}

// As of a day: documents dated up to it, paid as of it; one paid in full later is still open then.
TEST_P(Terminarz, AsOfADayThePaymentsAfterItDoNotCount) {
  // The row itself says fully paid. An entry as of the 8th must therefore take its paid amount
  // from the payments below, not from WARTOSC_Z.
  dokument("DZIENNIK", {{kolumny::DZIENNIK::BRUTTO, 100},
                        {kolumny::DZIENNIK::WARTOSC_R, 100},
                        {kolumny::DZIENNIK::WARTOSC_Z, 100}});
  zaplata(40, Date::fromYmd(2024, 3, 5));
  zaplata(60, Date::fromYmd(2024, 3, 12));
  dokument("DZIENNIK", {{kolumny::DZIENNIK::NUMER_DOK, "FV 2"},
                        {kolumny::DZIENNIK::DATA, Date::fromYmd(2024, 3, 9)},
                        {kolumny::DZIENNIK::BRUTTO, 10}});
  naglowek("FA ", 1,
           {{kolumny::OBROTYD::FAKTURA, "FA 1/03"},
            {kolumny::DZIENNIK::NAZWA_SKR, "ABC"},
            {kolumny::OBROTYD::WARTOSC_F, 10},
            {kolumny::OBROTYD::DATA_FAKT, kData}});
  // By the 8th the payment of 40 has come and the one of 60 has not, so FV 1 is open with 40 paid.
  // FV 2, dated the 9th, does not exist yet.
  const Array t = F::przygotujTerminarzNaleznosciWPamieci("ABC", Date::fromYmd(2024, 3, 8));
  ASSERT_EQ(numery(t), (std::multiset<std::string>{"FV 1"})) << "no stock document, nothing dated later";
  EXPECT_EQ(wpis(t, 0)[14], Value(Decimal(40)));
  // A payment made on the reference day itself counts: 40 + 60 covers FV 1 on the 12th, and FV 2,
  // unpaid, takes its place.
  EXPECT_TRUE(F::przygotujTerminarzNaleznosciWPamieci("ABC", Date::fromYmd(2024, 3, 12)).size() == 1u)
      << "FV 2 only: FV 1 is paid by then";
  // Without a day the stored 100 of 100 settles FV 1, and the stock document comes in.
  EXPECT_EQ(numery(F::przygotujTerminarzNaleznosciWPamieci("ABC")),
            (std::multiset<std::string>{"FV 2", "FA 1/03"}));
}

// As of a day the rows of one document share its payments as their paid amounts do (the posted row
// first): none counts them twice, and a document partly paid stays open.
TEST_P(Terminarz, AsOfADayTheRowsOfADocumentShareItsPayments) {
  // The stored paid amounts, 100 and 20, add up to the two payments, 30 + 90 = 120. The posted row
  // is served first and the entered one gets what is left.
  dokument("DZIENNIK", {{kolumny::DZIENNIK::BRUTTO, 100}, {kolumny::DZIENNIK::WARTOSC_Z, 100}});
  dokument("WPISY", {{kolumny::WPISY::BRUTTO, 50}, {kolumny::WPISY::WARTOSC_Z, 20}});
  zaplata(30, Date::fromYmd(2024, 3, 5));
  zaplata(90, Date::fromYmd(2024, 3, 12));
  // The WPISY row is still the current one here. Of the 120 paid by the 31st the posted row takes
  // 100, which leaves 20.
  EXPECT_EQ(F::zaplacono(false, Date::fromYmd(2024, 3, 31), 2024), 20) << "the entered row's part";
  // On the 8th the 30 falls short of the posted row's 100, so both rows are open and the entry
  // shows 30 of 150. On the 31st the posted row is covered and drops out, which leaves the entered
  // row alone with 20 of 50.
  const struct {
    Date dzien;
    int wartosc, zaplacono;
  } przypadki[] = {{Date::fromYmd(2024, 3, 8), 150, 30},
                   {Date::fromYmd(2024, 3, 31), 50, 20}};  // the posted row is paid by then
  for (const auto& p : przypadki) {
    const Array t = F::przygotujTerminarzNaleznosciWPamieci("ABC", p.dzien);
    ASSERT_EQ(t.size(), 1u) << p.dzien;
    EXPECT_EQ(wpis(t, 0)[10], Value(Decimal(p.wartosc))) << p.dzien;
    EXPECT_EQ(wpis(t, 0)[14], Value(Decimal(p.zaplacono))) << p.dzien;
  }
}

// As of a day the amounts paid and to pay in the document's currency are that day's too (a payment in
// zł counted at the document's rate): a document owed then is listed though paid in full today.
TEST_P(Terminarz, AsOfADayTheAmountsInTheCurrencyAreThoseOfTheDay) {
  // In the second case 240 zł at the rate of 4 makes 60 euro by the 8th, leaving 40; the 40 euro
  // of the 12th then settles it. The first case has no rate and no payment by the 8th, so all 100
  // is owed.
  const struct {
    int kurs;  // 0: the document has no rate
    std::vector<std::tuple<int, std::string, Date>> zaplaty;
    int zaplacono, doZaplaty;  // in euro as of the 8th
  } przypadki[] = {
      {0, {{100, "EUR", Date::fromYmd(2024, 3, 12)}}, 0, 100},
      {4, {{240, "", Date::fromYmd(2024, 3, 5)}, {40, "EUR", Date::fromYmd(2024, 3, 12)}}, 60, 40},
  };
  for (const auto& p : przypadki) {
    // WARTOSC_R carries the amount in the document's currency. The stored 100 paid is today's
    // state and must not show in the entry of the 8th.
    dokument("DZIENNIK", {{kolumny::DZIENNIK::WALUTA, "EUR"},
                          {kolumny::DZIENNIK::KURS, p.kurs},
                          {kolumny::DZIENNIK::WARTOSC_R, 100},
                          {kolumny::DZIENNIK::WARTOSC_Z, 100}});
    for (const auto& [kwota, waluta, dzien] : p.zaplaty) zaplata(kwota, dzien, waluta);
    const Array t = F::przygotujTerminarzNaleznosciWPamieci("ABC", Date::fromYmd(2024, 3, 8));
    ASSERT_EQ(t.size(), 1u) << p.kurs;
    // Positions 20 and 21 are the value and the paid amount in the currency. Position 22, the
    // amount to pay, is in the currency here, whereas for a document at home it is in zł.
    EXPECT_EQ(wpis(t, 0)[20], Value(Decimal(100))) << p.kurs;
    EXPECT_EQ(wpis(t, 0)[21], Value(Decimal(p.zaplacono))) << p.kurs;
    EXPECT_EQ(wpis(t, 0)[22], Value(Decimal(p.doZaplaty))) << p.kurs;
    EXPECT_TRUE(F::przygotujTerminarzNaleznosciWPamieci("ABC", Date::fromYmd(2024, 3, 12)).empty())
        << p.kurs << ": paid on the 12th";
    // Both cases use the same contractor, number and date, so rows left behind would merge into
    // the next case's entry and its payments would be counted there.
    for (const char* tabela : {"ZAPLATK", "DZIENNIK"}) {  // the next case starts anew
      platform::KontekstZbioru q;
      q.zapytanie("FROM " + std::string(tabela) + " WHERE ROK={1}", {2024});
      while (q.nastepny()) platform::XqlDeleteRecord(tabela);
    }
  }
}

TEST_P(Terminarz, OverpaidDocumentsOfTheOtherKindFrom2018) {
  // Two documents a day apart, each overpaid with 120 of 100, mark the boundary: the one of 1
  // January 2018 stays out of the payables, the one of 2 January is in.
  for (int dzien : {1, 2}) {
    const std::string numer = "N" + std::to_string(dzien);
    const Date data = Date::fromYmd(2018, 1, dzien);
    dokumentRoku(2018, "DZIENNIK", numer,
                 {{kolumny::DZIENNIK::DATA, data},
                  {kolumny::DZIENNIK::BRUTTO, 100},
                  {kolumny::DZIENNIK::WARTOSC_Z, 120}});
    // The payment is written out in full because zaplata() is tied to the number FV 1 and the date
    // kData. The closing 2018 names the year it goes to, as the accounting year is already back at
    // 2024.
    DopiszWiersz("ZAPLATK",
                 {{kolumny::ZAPLATK::NAZWA_SKR, "ABC"},
                  {kolumny::ZAPLATK::NUMER_DOK, numer},
                  {kolumny::ZAPLATK::DATA_DOK, data},
                  {kolumny::ZAPLATK::DATA, data},
                  {kolumny::ZAPLATK::KWOTA, 120}},
                 2018);
  }
  // The window for 2020 starts at 2015, so the books of 2018 are inside it and N1 is missing
  // because of its date alone.
  const Date naDzien = Date::fromYmd(2020, 3, 1);
  EXPECT_EQ(numery(F::przygotujTerminarzZobowiazanWPamieci("", naDzien)), (std::multiset<std::string>{"N2"}));
  EXPECT_TRUE(F::przygotujTerminarzNaleznosciWPamieci("", naDzien).empty()) << "overpaid is not underpaid";
  dokument("DZIENNIK", {{kolumny::DZIENNIK::BRUTTO, 100}, {kolumny::DZIENNIK::WARTOSC_Z, 100}});
  EXPECT_TRUE(F::przygotujTerminarzNaleznosciWPamieci("ABC").empty()) << "paid in full";
}

// A foreign-currency document without its rate is worth nothing at home; judged in its own currency it
// stays in the schedule while unpaid.
TEST_P(Terminarz, ForeignDocumentWithoutRateStaysWhileUnpaid) {
  // With no rate the value at home is 0 and so is the paid amount, which would pass for settled.
  // In euro it is 100 against 0, hence open.
  dokument("DZIENNIK", {{kolumny::DZIENNIK::WALUTA, "EUR"},
                        {kolumny::DZIENNIK::WARTOSC_R, 100},
                        {kolumny::DZIENNIK::WARTOSC_Z, 0}});
  EXPECT_EQ(numery(F::przygotujTerminarzNaleznosciWPamieci("ABC")), (std::multiset<std::string>{"FV 1"}));
  // The document's own paid amount stays 0; the two checks below differ purely by whether this
  // payment is dated up to the reference day.
  zaplata(100, Date::fromYmd(2024, 3, 12), "EUR");
  EXPECT_EQ(numery(F::przygotujTerminarzNaleznosciWPamieci("ABC", Date::fromYmd(2024, 3, 10))),
            (std::multiset<std::string>{"FV 1"}))
      << "open as of the 10th";
  EXPECT_TRUE(F::przygotujTerminarzNaleznosciWPamieci("ABC", Date::fromYmd(2024, 3, 12)).empty())
      << "paid on the 12th";
}

TEST_P(Terminarz, WithTRozlTypOpenDocumentsOfTheOwnKindAndMergedSettledOnesDrop) {
  // With this setting a document is open when it is not settled, whichever way: overpaid ones stay
  // in the schedule of their own kind.
  ustawienia().ustaw(platform::ustawienia::T_ROZL_TYP, "T");
  // Taken alone each of the two rows of FV 1 is open, by -50 and by +50. Merged they give 200 paid
  // of 200, so the entry has to be removed after the merging, and a trace says so.
  dokument("DZIENNIK",
           {{kolumny::DZIENNIK::BRUTTO, 100}, {kolumny::DZIENNIK::WARTOSC_Z, 150}});    // overpaid: open
  dokument("WPISY", {{kolumny::WPISY::BRUTTO, 100}, {kolumny::WPISY::WARTOSC_Z, 50}});  // underpaid: open
  dokument("DZIENNIK", {{kolumny::DZIENNIK::NUMER_DOK, "FZ 1"},
                        {kolumny::DZIENNIK::ROZL_TYP, 2},
                        {kolumny::DZIENNIK::BRUTTO, 100},
                        {kolumny::DZIENNIK::WARTOSC_Z, 150}});
  // Tracing is switched on for this one call, with older entries cleared, so the list compared
  // below holds nothing else. The switch is static and outlives the test, so it must be turned off
  // again; the check in between is an EXPECT, which does not leave the function on failure.
  platform::Diagnostyka::wlaczona = true;
  platform::Diagnostyka::wyczyscWpisy();
  EXPECT_TRUE(F::przygotujTerminarzNaleznosciWPamieci("ABC").empty()) << "200 paid of 200 once merged";
  platform::Diagnostyka::wlaczona = false;
  EXPECT_EQ(platform::Diagnostyka::ostatnieWpisy(),
            (std::vector<std::string>{"Usuwam zerowy dokument FV 1 "}));
  // FZ 1, overpaid by 50, is listed among the payables, its own kind.
  EXPECT_EQ(numery(F::przygotujTerminarzZobowiazanWPamieci("ABC")), (std::multiset<std::string>{"FZ 1"}));
}

TEST_P(Terminarz, InvoicesScheduleLeavesOutWhatIsNotDueWithTnkput) {
  // Today is the 15th, so the due dates lie one day either side of it.
  dokument("DZIENNIK", {{kolumny::DZIENNIK::NUMER_DOK, "JUTRO"},
                        {kolumny::DZIENNIK::BRUTTO, 100},
                        {kolumny::DZIENNIK::TERMIN_P, Date::fromYmd(2024, 3, 16)}});
  dokument("DZIENNIK", {{kolumny::DZIENNIK::NUMER_DOK, "WCZORAJ"},
                        {kolumny::DZIENNIK::BRUTTO, 100},
                        {kolumny::DZIENNIK::TERMIN_P, Date::fromYmd(2024, 3, 14)}});
  naglowek("FA ", 1,
           {{kolumny::OBROTYD::FAKTURA, "FA JUTRO"},
            {kolumny::DZIENNIK::NAZWA_SKR, "ABC"},
            {kolumny::OBROTYD::WARTOSC_F, 10},
            {kolumny::OBROTYD::TERMIN, Date::fromYmd(2024, 3, 16)}});
  EXPECT_EQ(numery(F::przygotujTerminarzNaleznosciWPamieci("ABC", {}, "Faktura")),
            (std::multiset<std::string>{"JUTRO", "WCZORAJ", "FA JUTRO"}));
  // The setting cuts both sources: the journal's JUTRO and the stock document FA JUTRO, due on the
  // 16th, disappear, and WCZORAJ, due on the 14th, remains.
  ustawienia().ustaw(platform::ustawienia::TNKPUT, true);
  EXPECT_EQ(numery(F::przygotujTerminarzNaleznosciWPamieci("ABC", {}, "Faktura")),
            (std::multiset<std::string>{"WCZORAJ"}));
  // Without the 'Faktura' argument the setting has no effect, and all three are back.
  EXPECT_EQ(numery(F::przygotujTerminarzNaleznosciWPamieci("ABC")).size(), 3u) << "other kinds of schedule";
}

// The stock documents: of their kinds, with an invoice number, not posted, not settled; the cash sales
// "RA " and "KRA" are receivables of one contractor and of all alike, on both backends.
TEST_P(Terminarz, OpenStockDocumentsOfOneContractorAndOfAll) {
  // Counts on through all the headers below, so that no two share a number within their symbol.
  int numer = 0;
  // Symbols are three characters wide, shorter ones padded with a blank, which numery() trims off:
  // "F-FA " is compared as F-FA. "ZW " belongs to neither schedule and must not appear in either.
  for (const char* symbol : {"FA ", "RA ", "KRA", "PZ ", "RR ", "ZW "}) {
    naglowek(symbol, ++numer,
             {{kolumny::OBROTYD::FAKTURA, std::string("F-") + symbol},
              {kolumny::DZIENNIK::NAZWA_SKR, "ABC"},
              {kolumny::OBROTYD::WARTOSC_F, 10},
              {kolumny::OBROTYD::DATA_FAKT, kData}});
  }
  // From here on each header breaks one condition: this one is posted, the next has no invoice
  // number, the third is paid 10 of 10, and the last belongs to another contractor.
  naglowek("FA ", ++numer,
           {{kolumny::OBROTYD::FAKTURA, "F-ZAKSIEGOWANA"},
            {kolumny::DZIENNIK::NAZWA_SKR, "ABC"},
            {kolumny::OBROTYD::WARTOSC_F, 10},
            {kolumny::OBROTYD::STAN, 1}});
  naglowek("FA ", ++numer,
           {{kolumny::DZIENNIK::NAZWA_SKR, "ABC"}, {kolumny::OBROTYD::WARTOSC_F, 10}});  // no invoice number
  naglowek("FA ", ++numer,
           {{kolumny::OBROTYD::FAKTURA, "F-ZAPLACONA"},
            {kolumny::DZIENNIK::NAZWA_SKR, "ABC"},
            {kolumny::OBROTYD::WARTOSC_F, 10},
            {kolumny::DZIENNIK::WARTOSC_Z, 10}});
  naglowek("FA ", ++numer,
           {{kolumny::OBROTYD::FAKTURA, "F-INNY"},
            {kolumny::DZIENNIK::NAZWA_SKR, "XYZ"},
            {kolumny::OBROTYD::WARTOSC_F, 10}});
  const std::multiset<std::string> naleznosci{"F-FA", "F-RA", "F-KRA"};
  EXPECT_EQ(numery(F::przygotujTerminarzNaleznosciWPamieci("ABC")), naleznosci);
  auto wszystkie = naleznosci;
  // Asking for all contractors adds the other contractor's document and must change nothing else.
  wszystkie.insert("F-INNY");
  EXPECT_EQ(numery(F::przygotujTerminarzNaleznosciWPamieci()), wszystkie);
  const Array zobowiazania = F::przygotujTerminarzZobowiazanWPamieci("ABC");
  EXPECT_EQ(numery(zobowiazania), (std::multiset<std::string>{"F-PZ", "F-RR"}));
  // The entry may be either of the two payables, so what is checked holds for both.
  const Array& e = wpis(zobowiazania, 0);
  EXPECT_EQ(e[0], Value(2024));
  EXPECT_EQ(e[18], Value(2));
  EXPECT_EQ(e[25], Value(1));
  EXPECT_EQ(e[15], Value(""));
}

TEST_P(Terminarz, YearsToPrepare) {
  // More years exist than may be chosen, so the result shows the limits of the window and not
  // those of the folders.
  for (int rok = 2015; rok <= 2026; ++rok) utworzRok(rok);
  ustawienia().ustaw(platform::ustawienia::TNLLPP, 2);
  // The start is 2025 - 5 - 2 = 2018, and the year after the one asked for is included; 2015 to
  // 2017 are left out.
  EXPECT_EQ(F::wybierzLataDoPrzygotowania(2025),
            (std::vector<int>{2018, 2019, 2020, 2021, 2022, 2023, 2024, 2025, 2026}));
  ustawienia().ustaw(platform::ustawienia::TNLLPP, std::nullopt);
  EXPECT_EQ(F::wybierzLataDoPrzygotowania().front(), 2019) << "the accounting year 2024 less 5";
}

TEST_P(Terminarz, RowColoursBySettlementAndDueDate) {
  const Date wczoraj = Date::fromYmd(2024, 3, 14);
  const Date jutro = Date::fromYmd(2024, 3, 16);
  // The colour depends on two questions: underpaid or overpaid, and past due or not, which gives
  // four colours. A settled row gets an empty Value instead of a pair, even when its due date has
  // passed.
  const struct {
    int zaplacono;
    Date termin;
    Value kolor;
  } przypadki[] = {{50, wczoraj, Array{Value(), 21976025}},
                   {50, jutro, Array{Value(), 21933552}},
                   {150, wczoraj, Array{Value(), 22853724}},
                   {150, jutro, Array{Value(), 24819507}},
                   {100, wczoraj, Value()}};
  // Earlier rows may stay, since colorBlock() judges the row that dokument() has just left
  // current.
  for (const auto& p : przypadki) {
    dokument("DZIENNIK", {{kolumny::DZIENNIK::BRUTTO, 100},
                          {kolumny::DZIENNIK::WARTOSC_Z, p.zaplacono},
                          {kolumny::DZIENNIK::TERMIN_P, p.termin}});
    EXPECT_EQ(F::colorBlock(), p.kolor) << p.zaplacono << " " << p.termin;
  }
  // Underpaid and past due again, as in the first case, so the different colour comes from the
  // dark mode alone.
  platform::host().opcje->darkMode = true;
  dokument("DZIENNIK", {{kolumny::DZIENNIK::BRUTTO, 100},
                        {kolumny::DZIENNIK::WARTOSC_Z, 50},
                        {kolumny::DZIENNIK::TERMIN_P, wczoraj}});
  EXPECT_EQ(F::colorBlock(), Value(Array{Value(), (1 << 24) | (29 << 16) | (38 << 8) | 142}));
}

KSIEGI_BOTH_BACKENDS(Terminarz);

}  // namespace
}  // namespace podstawy::testy
