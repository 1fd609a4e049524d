// Dates of payment: the payment date of a fully paid document, the delay against its due date, and due
// dates from a payment form in calendar or working days (public holidays do not count).
#include <gtest/gtest.h>

#include "FirmaRozliczen.h"
#include "platform/data/dictionary/DZIENNIK.h"
#include "platform/data/dictionary/WPISY.h"
#include "podstawy/dictionary/FZAPLATY.h"
#include "podstawy/settlements/FunkcjeRozliczenia.h"

namespace podstawy::testy {
namespace {

using platform::testing::DopiszWiersz;

using platform::Date;
using F = FunkcjeRozliczenia;

// Both helpers fix the key to contractor ABC, document FV 1, kData and year 2024, so a test's rows
// and payments count only under that same key.
class Terminy : public FirmaRozliczen {
 protected:
  // The pointer is an optional second result: the payment date is written through it, and null
  // leaves it out.
  int opoznienie(Date* zaplata = nullptr) { return F::opoznienie("ABC", "FV 1", kData, 2024, zaplata); }
  Date dataZaplaty() { return F::dataZaplaty("ABC", "FV 1", kData, 2024); }
};

// The date stays empty until the payments add up to the value. The payment that completes the 100
// is entered second but dated earlier, so expecting 8 March proves that the latest date is taken,
// not the last row entered.
TEST_P(Terminy, PaymentDateIsTheLatestPaymentOfAFullyPaidDocument) {
  dokument("DZIENNIK", {{kolumny::DZIENNIK::BRUTTO, 100}});
  EXPECT_EQ(dataZaplaty(), Date()) << "no payment";
  zaplata(60, Date::fromYmd(2024, 3, 8));
  EXPECT_EQ(dataZaplaty(), Date()) << "60 of 100";
  zaplata(40, Date::fromYmd(2024, 3, 4));
  EXPECT_EQ(dataZaplaty(), Date::fromYmd(2024, 3, 8));
}

// A correction's value and payments are negative: it is paid when their magnitudes meet.
TEST_P(Terminy, CorrectionIsPaidOnlyInFull) {
  // Compared with their signs, -60 is greater than -100 and would pass for paid; by magnitude 60
  // is less than 100, so the date must stay empty.
  dokument("DZIENNIK", {{kolumny::DZIENNIK::BRUTTO, -100}});
  zaplata(-60, Date::fromYmd(2024, 3, 8));
  EXPECT_EQ(dataZaplaty(), Date()) << "-60 of -100";
  zaplata(-40, Date::fromYmd(2024, 3, 4));
  EXPECT_EQ(dataZaplaty(), Date::fromYmd(2024, 3, 8));
}

// A document only entered, not yet posted: its entered rows tell whether it is paid in full.
TEST_P(Terminy, EnteredDocumentIsPaidOnlyInFull) {
  dokument("WPISY", {{kolumny::WPISY::BRUTTO, 100}, {kolumny::WPISY::TERMIN_P, Date::fromYmd(2024, 3, 1)}});
  zaplata(10, Date::fromYmd(2024, 3, 4));
  EXPECT_EQ(dataZaplaty(), Date()) << "10 of 100";
  // The variable starts with a real date on purpose: for an unpaid document the call must
  // overwrite it with an empty one, not leave it alone.
  Date dzien = Date::fromYmd(2024, 3, 4);
  EXPECT_EQ(opoznienie(&dzien), 14) << "still unpaid today";
  EXPECT_EQ(dzien, Date());
  // 10 + 90 completes the 100, so the delay stops at the last payment, 6 March, five days after
  // the due date of 1 March, and no longer runs to today.
  zaplata(90, Date::fromYmd(2024, 3, 6));
  EXPECT_EQ(dataZaplaty(), Date::fromYmd(2024, 3, 6));
  EXPECT_EQ(opoznienie(), 5);
}

TEST_P(Terminy, DelayAgainstTheLatestDueDate) {
  // Today is 15.03.2024.
  const struct {
    // An empty date stands for a document without a due date, which has no delay. From 1 January
    // 1990 to today there are 12,492 days, and the result is capped at 9999.
    Date termin;
    int opoznienie;
  } nieoplacone[] = {{Date::fromYmd(2024, 3, 15), 0},
                     {Date::fromYmd(2024, 3, 5), 10},
                     {Date(), 0},
                     {Date::fromYmd(1990, 1, 1), 9999}};
  for (const auto& p : nieoplacone) {
    dokument("DZIENNIK", {{kolumny::DZIENNIK::BRUTTO, 100}, {kolumny::DZIENNIK::TERMIN_P, p.termin}});
    EXPECT_EQ(opoznienie(), p.opoznienie) << p.termin;
    // The rows of the cases share one key and the latest due date counts, so the first case's 15
    // March would turn the second case's 10 days into 0. A row with ROZL_TYP 0 takes no part in
    // settlement.
    platform::ForceRecLock();
    platform::FieldPut(kolumny::DZIENNIK::ROZL_TYP, 0);  // out of the way of the next case
    platform::RecUnlock();
  }
  dokument("DZIENNIK",
           {{kolumny::DZIENNIK::BRUTTO, 100}, {kolumny::DZIENNIK::TERMIN_P, Date::fromYmd(2024, 3, 1)}});
  // The document is now paid in full, so the delay runs from 1 to 4 March and not to today, which
  // would give 14.
  zaplata(100, Date::fromYmd(2024, 3, 4));
  Date zaplata;
  EXPECT_EQ(opoznienie(&zaplata), 3) << "paid three days after the due date";
  EXPECT_EQ(zaplata, Date::fromYmd(2024, 3, 4));
}

// The entered row due on 1 March stays in place when the posted one is added, so the change from
// 14 to 5 days shows which table is asked first.
TEST_P(Terminy, DueDateFromThePostedRowsFirst) {
  dokument("WPISY", {{kolumny::WPISY::BRUTTO, 100}, {kolumny::WPISY::TERMIN_P, Date::fromYmd(2024, 3, 1)}});
  EXPECT_EQ(opoznienie(), 14) << "only an entered row";
  dokument("DZIENNIK",
           {{kolumny::DZIENNIK::BRUTTO, 100}, {kolumny::DZIENNIK::TERMIN_P, Date::fromYmd(2024, 3, 10)}});
  EXPECT_EQ(opoznienie(), 5) << "the posted row's due date";
}

TEST_P(Terminy, DueDatesInCalendarAndWorkingDays) {
  // METODA 0 counts calendar days and 1 working days; TERMIN is the number of days.
  DopiszWiersz("FZAPLATY", {{kolumny::FZAPLATY::NAZWA, "przelew 14 dni"},
                            {kolumny::FZAPLATY::METODA, 0},
                            {kolumny::FZAPLATY::TERMIN, 14}});
  DopiszWiersz("FZAPLATY", {{kolumny::FZAPLATY::NAZWA, "przelew 2 dni robocze"},
                            {kolumny::FZAPLATY::METODA, 1},
                            {kolumny::FZAPLATY::TERMIN, 2}});
  const Date piatek = Date::fromYmd(2024, 3, 15);
  // With an empty form name the method and the number of days come from the last two arguments.
  EXPECT_EQ(F::obliczTerminZaplaty(piatek, {}, 1, 1), Date::fromYmd(2024, 3, 18)) << "Friday + 1: Monday";
  EXPECT_EQ(F::obliczTerminZaplaty(Date::fromYmd(2024, 1, 30), {}, 0, 3), Date::fromYmd(2024, 2, 2));
  // With an unknown form, an unknown method or no terms given, the result is the starting date
  // itself, not an empty date or an error.
  EXPECT_EQ(F::obliczTerminZaplaty(piatek, "gotówka"), piatek) << "an unknown form";
  EXPECT_EQ(F::obliczTerminZaplaty(piatek, "przelew 14 dni"), Date::fromYmd(2024, 3, 29));
  EXPECT_EQ(F::obliczTerminZaplaty(piatek, {}, 7, 3), piatek) << "an unknown method";
  EXPECT_EQ(F::obliczTerminZaplaty(piatek), piatek);
  // Public holidays do not count: 1 May, 3 May 2024 (a Friday).
  const Date wtorek = Date::fromYmd(2024, 4, 30);
  EXPECT_EQ(F::obliczTerminZaplaty(wtorek, {}, 1, 1), Date::fromYmd(2024, 5, 2));
  // 2 May is the first working day; 3 May is a holiday and 4 and 5 May a weekend, so the second is
  // Monday, 6 May.
  EXPECT_EQ(F::obliczTerminZaplaty(wtorek, "przelew 2 dni robocze"), Date::fromYmd(2024, 5, 6));
}

// TEST_P bodies run only once their suite is instantiated, here for both backends.
KSIEGI_BOTH_BACKENDS(Terminy);

}  // namespace
}  // namespace podstawy::testy
