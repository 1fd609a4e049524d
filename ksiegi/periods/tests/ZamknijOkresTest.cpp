// Closing the books up to a month and reopening them: the window's defaults and year list, the date
// stored (leap February, December, earlier than before), "Anuluj", the month preset after a year is
// picked, the two questions; the closing date kept in USTAW, after reopening and for another process.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "FirmaOkresow.h"
#include "ksiegi/periods/ZamknijOkres.h"
#include "platform/data/DataSession.h"
#include "platform/data/dictionary/DZIENNIK.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/expr/Expression.h"
#include "platform/services/KluczeUstawienFirmy.h"
#include "platform/testing/ChildProcess.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/ui/POLEWYBORUMIESIACA.h"
#include "platform/ui/PoleZwijane.h"
#include "podstawy/documents/FunkcjeKsiegowe.h"

namespace ksiegi::testy {
namespace {

using platform::Date;
using platform::DialogKind;
using platform::host;
using platform::ScriptedDialogs;
using platform::Window;

// Fixture that closes the books the way a user does, through the window, so a test covers the
// fields, the button and the stored date together.
class ZamknijOkresTest : public FirmaOkresow {
 protected:
  // Closes the books in the window: picks the year and the month, then OK.
  void zamknij(const std::string& rok, int miesiac) {
    // Queued before pokaz(), which works the window until it closes. The captured references stay
    // valid because the step has run by the time this method returns.
    okna().then("Zamykanie okresu księgowego", [&](Window& w) {
      // The year goes in first: choosing a year may preset the month, which would overwrite a
      // month entered before it.
      w.field("Rok księgowy").enter(rok);
      w.field("Miesiąc księgowy").enter(std::to_string(miesiac));
      w.button("OK").press();
    });
    ZamknijOkres::pokaz();
  }
};

TEST_P(ZamknijOkresTest, OpensOnTheAccountingPeriodOrTheClosingDate) {
  // No closing date is stored yet, so the window falls back on the accounting period of the
  // fixture, March 2024.
  ZamknijOkres otwarte;
  EXPECT_EQ(otwarte.poleRoku().text(), "2024");
  EXPECT_EQ(otwarte.poleMiesiaca().PobierzDana(), platform::Value(3));

  // Once a closing date is stored, it wins over the accounting period.
  host().oUstawieniaFirmy->zapisz(platform::ustawienia::ZAMK_DATA, Date::fromYmd(2022, 11, 30));
  ZamknijOkres zamkniete;
  EXPECT_EQ(zamkniete.poleRoku().text(), "2022") << "a year before the first one with data is still shown";
  EXPECT_EQ(zamkniete.poleMiesiaca().PobierzDana(), platform::Value(11));

  // Arguments win over both: the closing date of November 2022 is still stored at this point.
  ZamknijOkres podane(2023, 7);
  EXPECT_EQ(podane.poleRoku().text(), "2023");
  EXPECT_EQ(podane.poleMiesiaca().PobierzDana(), platform::Value(7));
}

TEST_P(ZamknijOkresTest, YearListStartsAYearBeforeTheFirstWithData) {
  utworzRok(2021);
  utworzRok(2022);
  ZamknijOkres okno;
  // The list has no gaps from 2020, one before the earliest year created here, up to the
  // accounting year 2024.
  EXPECT_EQ(okno.poleRoku().items(), (std::vector<std::string>{"2020", "2021", "2022", "2023", "2024"}));
  EXPECT_EQ(okno.title(), "Zamykanie okresu księgowego");
  EXPECT_EQ(okno.currentSize(), (platform::Size{480, 105}));
}

TEST_P(ZamknijOkresTest, StoresTheLastDayOfTheChosenMonth) {
  zamknij("2024", 2);
  // The day is worked out from the calendar: February of the leap year 2024 ends on the 29th.
  EXPECT_EQ(zamkniecie(), Date::fromYmd(2024, 2, 29));
  zamknij("2023", 12);
  EXPECT_EQ(zamkniecie(), Date::fromYmd(2023, 12, 31)) << "an earlier month moves the closing date back";

  // A month is entered before cancelling, so the check shows that the entry is dropped and not
  // merely that an untouched window stores nothing.
  okna().then("Zamykanie okresu księgowego", [](Window& w) {
    w.field("Miesiąc księgowy").enter("5");
    w.button("Anuluj").press();
  });
  ZamknijOkres::pokaz();
  EXPECT_EQ(zamkniecie(), Date::fromYmd(2023, 12, 31)) << "Anuluj stores nothing";

  EXPECT_TRUE(ZamknijOkres::otworz());
  // Open books are represented by an empty date and not by a missing setting.
  EXPECT_EQ(zamkniecie(), Date());
  EXPECT_TRUE(ZamknijOkres::otworz()) << "reopening open books stores the empty date again";
  EXPECT_EQ(zamkniecie(), Date());
  EXPECT_TRUE(okna().finished());
}

TEST_P(ZamknijOkresTest, MonthPresetAfterAYearIsPicked) {
  // Today is put inside the accounting year 2024, and 2025 is created so that the list offers a
  // later year to pick.
  dzis(2024, 3, 15);
  utworzRok(2025);
  ZamknijOkres okno;
  // 5 differs from the presets expected here, 12, 3 and 1, so a month that was left alone can be
  // told from one that was set.
  okno.poleMiesiaca().UstawDana(5);
  okno.poleRoku().pick("2023");
  EXPECT_EQ(okno.poleMiesiaca().PobierzDana(), platform::Value(12)) << "an earlier year";
  okno.poleMiesiaca().UstawDana(5);
  okno.poleRoku().pick("2024");
  EXPECT_EQ(okno.poleMiesiaca().PobierzDana(), platform::Value(5)) << "the accounting year leaves the month";
  okno.poleRoku().pick("2025");
  // For a later year the month depends on today: while the accounting year is also the calendar
  // year, the current month is proposed.
  EXPECT_EQ(okno.poleMiesiaca().PobierzDana(), platform::Value(3)) << "the current month in this year";

  // The same window is used on, so today's date has to be read when a year is picked and not kept
  // from construction. Now that 2024 is past, picking 2025 proposes January.
  dzis(2025, 8, 1);  // the accounting year 2024 is no longer this calendar year
  okno.poleRoku().pick("2025");
  EXPECT_EQ(okno.poleMiesiaca().PobierzDana(), platform::Value(1));
}

TEST_P(ZamknijOkresTest, QuestionsNameTheDocumentTrimmedAndAnswerAsTheUserDid) {
  // The closed-period questions share this ending with its line breaks. The suspension questions
  // have a shorter one, so they are written out in full.
  const std::string reszta =
      "\r\n\r\nJeżeli wprowadzisz tą zmianę konieczne może być ponowne obliczenie podatku, złożenie "
      "deklaracji "
      "lub wysłanie plików JPK za okres, którego dotyczy lub dotyczył dokument.\r\n\r\nCzy na pewno chcesz "
      "kontynuować?";
  ScriptedDialogs dialogi;
  dialogi.strict();
  // The questions are expected in the order of the calls below. The answers alternate, so a method
  // that returned a fixed value would fail.
  dialogi.expect({DialogKind::Pytanie, "Dokument FV 12/2024 dotyczy okresu zamkniętego" + reszta, true});
  dialogi.expect({DialogKind::Pytanie,
                  "Zmiana którą zamierzasz wprowadzić dotyczy okresu zamkniętego." + reszta, false});
  dialogi.expect(
      {DialogKind::Pytanie,
       "Dokument FV 1 dotyczy okresu w którym działalność była zawieszona.\r\n\r\nCzy na pewno chcesz "
       "kontynuować?",
       true});
  dialogi.expect({DialogKind::Pytanie,
                  "Zmiana którą zamierzasz wprowadzić dotyczy okresu w którym działalność była "
                  "zawieszona.\r\n\r\nCzy na pewno chcesz kontynuować?",
                  false});
  EXPECT_TRUE(ZamknijOkres::pytanie("  FV 12/2024   "));
  // A name of nothing but spaces is empty once trimmed, and the question then speaks of the change
  // instead of a document. Leaving out the argument, as further down, has the same effect.
  EXPECT_FALSE(ZamknijOkres::pytanie("   "));
  EXPECT_TRUE(ZamknijOkres::pytanieZawieszenie("FV 1 "));
  EXPECT_FALSE(ZamknijOkres::pytanieZawieszenie());
  dialogi.finish();
  for (const auto& a : dialogi.asked()) EXPECT_TRUE(a.expected) << a.request.text;
}

TEST_P(ZamknijOkresTest, ReachedByName) {
  // Giving just the start of the text is enough for a match, so the full wording is pinned in the
  // previous test alone.
  ScriptedDialogs dialogi({{DialogKind::Pytanie, "Dokument A/1 dotyczy okresu zamkniętego", true}});
  // Called from expression text, the methods work on the class itself: no window has to be opened
  // for the question or for reopening the books.
  EXPECT_EQ(platform::EvaluateText("ZamknijOkres():pytanie('A/1')"), platform::Value(true));
  host().oUstawieniaFirmy->zapisz(platform::ustawienia::ZAMK_DATA, Date::fromYmd(2024, 1, 31));
  EXPECT_EQ(platform::EvaluateText("ZamknijOkres():otworz()"), platform::Value(true));
  EXPECT_EQ(zamkniecie(), Date());
  auto okno = platform::ClassRegistry::createAs<ZamknijOkres>("ZamknijOkres", {2023, 6});
  EXPECT_EQ(okno->poleRoku().text(), "2023");
  // The change is made on a window that was never shown, so it takes its period straight from the
  // arguments: June 2023 gives the 30th.
  EXPECT_EQ(platform::ClassRegistry::callMethod(*okno, "zmien"), platform::Value(true));
  EXPECT_EQ(zamkniecie(), Date::fromYmd(2023, 6, 30));
}

// The closing is a company setting: in USTAW, there after the company is opened again, and seen by
// another process of the company at its next closed-period test, with no reopening.
TEST_P(ZamknijOkresTest, ClosingIsSeenAfterReopeningAndByAnotherProcess) {
  // The row is written before the child starts, and its number is what the child uses to find it.
  const long long luty =
      platform::testing::DopiszWiersz("DZIENNIK", {{kolumny::DZIENNIK::NUMER_DOK, "FV 2/02"},
                                                   {kolumny::DZIENNIK::MIES_KS, 2},
                                                   {kolumny::DZIENNIK::DZIEN, 10},
                                                   {kolumny::DZIENNIK::REJESTR, 0}});
  // The exit code tells which step failed: 2 the table or the row, 3 February already closed at
  // the start, 4 the closing not noticed. The row number is captured by value because the child is
  // a separate process.
  platform::testing::ChildProcess inny([luty](platform::testing::ChildLink& link) {
    if (platform::OtworzZbior("DZIENNIK") <= 0 || !platform::GoTo(luty)) return 2;
    // This first test matters beyond its result: it makes the child use the setting while the
    // books are open, so a value it kept from then would be caught by the second test.
    if (podstawy::FunkcjeKsiegowe::dotyczyOkresuZamknietego()) return 3;
    link.ready();
    link.waitForParent();
    return podstawy::FunkcjeKsiegowe::dotyczyOkresuZamknietego() ? 0 : 4;
  });
  // The books may be closed only after the child has seen February open; otherwise its first test
  // could fail by chance of timing.
  ASSERT_TRUE(inny.waitReady());
  zamknij("2024", 2);
  inny.release();
  EXPECT_EQ(inny.wait(), 0) << "the other process sees February closed";

  // Closing the company data and loading it anew makes the settings come from the stored table,
  // not from the objects that wrote them.
  platform::CloseCompanyData();
  platform::WczytajDaneFirmy();
  EXPECT_EQ(host().oUstawieniaFirmy->pobierz(platform::ustawienia::ZAMK_DATA),
            platform::Value(Date::fromYmd(2024, 2, 29)));
  ZamknijOkres okno;
  EXPECT_EQ(okno.poleMiesiaca().PobierzDana(), platform::Value(2));
}

KSIEGI_BOTH_BACKENDS(ZamknijOkresTest);

}  // namespace
}  // namespace ksiegi::testy
