// Posting entered documents in bulk on both backends: what each choice posts, the closed-period
// questions, a posted row kept whole, one message for the documents that stayed, the shown
// sub-register, and two processes (or one killed mid-run) leaving each document in exactly one table.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ksiegi/entry/EdycjaWpisu.h"
#include "ksiegi/lists/entered/PlanWpisow.h"
#include "ksiegi/lists/entered/tests/ListaWpisow.h"
#include "platform/core/Date.h"
#include "platform/data/dictionary/WPISY.h"
#include "platform/services/KluczeUstawienFirmy.h"
#include "platform/testing/ChildProcess.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/testing/WierszeTekstem.h"
#include "platform/ui/Button.h"

namespace ksiegi::testy {
namespace {

using platform::Date;
using platform::Decimal;
using platform::DialogKind;
using platform::ScriptedDialogs;
using platform::testing::ChildLink;
using platform::testing::ChildProcess;
namespace k = kolumny::WPISY;

// Runs the posting methods of PlanWpisow on real tables and checks which document numbers reach
// DZIENNIK and which stay in WPISY. A typical test enters rows with wpis, scripts the dialogs it
// expects, calls one posting method and compares the sorted numbers of both tables. The tests with
// a second process let the child report that it is ready and then wait, so the order of events
// does not depend on timing. The hooks of EdycjaWpisu that some tests change are static and
// outlive a test, which is why TearDown sets them back.
constexpr const char* kZamkniety = "dotyczy okresu zamkniętego";

class KsiegowanieWpisow : public ListaWpisow {
 protected:
  // The copy hook is removed and the row wait returns to 5000 ms before the base tears down, so a
  // hook or a short wait from one test cannot reach the next.
  void TearDown() override {
    EdycjaWpisu::poKopiiDoDziennika = nullptr;
    EdycjaWpisu::czekanieNaWierszMs = 5000;
    ListaWpisow::TearDown();
  }
  // Puts the browser, not just the work area, on the document, because posting and marking start
  // from the browser's current row. The failing assertions return from this helper only; the
  // calling test goes on.
  void naWierszu(const std::string& numer) {
    platform::KontekstZbioru obszar;
    platform::Wybierz(plan().WorkSpace);
    for (platform::GoTop(); !platform::Eof(); platform::Skip(1)) {
      if (platform::AllTrim(platform::FieldC(k::NUMER_DOK)) == numer) {
        ASSERT_TRUE(plan().Przegladarka->idzDoRekordu(platform::RecNo()));
        return;
      }
    }
    FAIL() << "brak dokumentu " << numer;
  }
  void zaznacz(const std::string& numer) {
    naWierszu(numer);
    plan().Zaznacz();
  }
  std::vector<std::string> numeryW(const std::string& tabela) {
    std::vector<std::string> wynik;
    platform::KontekstZbioru q;
    if (q.zapytanie("FROM " + tabela + " WHERE ROK={1}", {2024})) {
      while (q.nastepny()) wynik.push_back(platform::AllTrim(platform::FieldC(k::NUMER_DOK)));
    }
    // Sorted so that results compare with literal lists whatever order the query returns.
    // Duplicates are kept, so a document posted twice would show. The order is that of text:
    // "R/10" comes before "R/2".
    std::sort(wynik.begin(), wynik.end());
    return wynik;
  }
  // Every column of the document's row in that table but its ID.
  std::map<std::string, std::string> wiersz(const std::string& tabela, const std::string& numer) {
    platform::KontekstZbioru q;
    if (!q.zapytanie("FROM " + tabela + " WHERE ROK={1} AND NUMER_DOK={2}", {2024, numer})) return {};
    auto out = platform::testing::WierszDoslownie(tabela);
    // The ID is left out because a row in the journal need not have the ID it had in WPISY; the
    // other columns have to match.
    out.erase("ID");
    return out;
  }
  // Closes the books up to that day: a row booked on or before it asks its question.
  void zamknij(const Date& dzien) { ustawienia().zapisz(platform::ustawienia::ZAMK_DATA, dzien); }
  // Presses a button of the posting choice, the confirmation answered as given.
  void wybor(const std::string& przycisk, const std::vector<ScriptedDialogs::Step>& dialogi) {
    // The handler is queued before ksieguj opens the dialog. The scripted answers exist only while
    // the button is being pressed, which is when the confirmation is asked.
    okna().then("Księgowanie dokumentów", [przycisk, dialogi](platform::Window& w) {
      ScriptedDialogs d(dialogi);
      w.button(przycisk).press();
    });
    plan().ksieguj(plan().WorkSpace);
    // Fails if the choice dialog never appeared, which an unchanged table alone would not reveal.
    EXPECT_TRUE(okna().finished());
  }
  static ScriptedDialogs::Step potwierdzenie(bool tak = true) {
    return {DialogKind::Pytanie, PlanWpisow::kPytanieKsiegowania, tak};
  }
};

// One case: the button to press and the numbers, without the case's prefix, expected in each table
// afterwards.
struct Wybor {
  const char* przycisk;
  std::vector<std::string> zaksiegowane, pozostale;
};

TEST_P(KsiegowanieWpisow, EachChoicePostsItsRows) {
  // Each case enters its own documents; what earlier cases left is not looked at.
  const std::vector<Wybor> wybory = {
      {"Wybrany dokument", {"F/2"}, {"F/1", "F/3"}},
      {"Dokumenty miesiąca marzec", {"F/1", "F/3"}, {"F/2"}},
      {"Wszystkie dokumenty", {"F/1", "F/2", "F/3"}, {}},
  };
  int przypadek = 0;
  for (const Wybor& w : wybory) {
    SCOPED_TRACE(w.przycisk);
    // The case number goes in front of the document number, giving "1F/1" or "2F/1". It is needed
    // because the cases share the tables: the March documents left by the first case are posted by
    // the second.
    const std::string p = std::to_string(++przypadek);
    wpis(p + "F/1", 3);
    wpis(p + "F/2", 2);
    wpis(p + "F/3", 3);
    plan().Przegladarka->RefreshAll();
    naWierszu(p + "F/2");
    wybor(w.przycisk, {potwierdzenie()});
    // Keeps the numbers of this case and cuts off the prefix, so "2F/3" is compared as "F/3".
    const auto swoje = [&p](const std::vector<std::string>& numery) {
      std::vector<std::string> out;
      for (const auto& n : numery) {
        if (n.starts_with(p)) out.push_back(n.substr(p.size()));
      }
      return out;
    };
    EXPECT_EQ(swoje(numeryW("DZIENNIK")), w.zaksiegowane);
    EXPECT_EQ(swoje(numeryW("WPISY")), w.pozostale);
  }
}

TEST_P(KsiegowanieWpisow, NoToTheConfirmationOrCancelPostsNothing) {
  wpis("F/1");
  wybor("Wszystkie dokumenty", {potwierdzenie(false)});
  // Cancel gets an empty script, since no confirmation is expected after it.
  wybor("Anuluj", {});
  EXPECT_EQ(numeryW("WPISY"), std::vector<std::string>{"F/1"});
  EXPECT_TRUE(numeryW("DZIENNIK").empty());
}

TEST_P(KsiegowanieWpisow, APostedRowKeepsEveryColumnAndTheRunSetsTheStamp) {
  wpis("F/1", 3,
       {{k::NOTATKI, "notatka do dokumentu"},
        {k::OPIS_KDBR, "prace badawcze"},
        {k::UWAGI, "uwagi"},
        {k::NETTO22, Decimal(100)},
        {k::VAT22, Decimal(23)},
        {k::REJESTR, 1},
        {k::K_7, Decimal(100)}});
  wpis("F/2");
  // Read before posting, because afterwards the row is no longer in WPISY to compare with.
  const auto przed = wiersz("WPISY", "F/1");
  const std::string stempel = podstawy::FunkcjeKsiegowe::dataOstatniejModyfikacji();
  // The clock moves 60 seconds past the tests' time, so a stamp set by the run can differ from the
  // one read above.
  platform::Clock::set([] {
    return std::chrono::system_clock::time_point(std::chrono::seconds(platform::testing::kTeraz + 60));
  });
  // Called with true, so no confirmation has to be scripted.
  plan().ksiegujDokumenty(".T.", true);
  EXPECT_EQ(wiersz("DZIENNIK", "F/1"), przed);
  EXPECT_TRUE(numeryW("WPISY").empty());
  EXPECT_NE(podstawy::FunkcjeKsiegowe::dataOstatniejModyfikacji(), stempel);
  EXPECT_TRUE(plan().niezaksiegowane().empty());
}

TEST_P(KsiegowanieWpisow, NoToAClosedPeriodsQuestionPostsNothingAtAll) {
  wpis("Z/1", 1);
  wpis("Z/2", 1);
  wpis("Z/3", 1);
  wpis("O/1", 3);
  zamknij(Date::fromYmd(2024, 1, 31));
  plan();
  // Two closed-period questions get a yes and the third a no. The rows already agreed to are only
  // collected at that point, so the no drops them too, and O/1 in open March stays as well: 4
  // documents in WPISY, none in the journal.
  ScriptedDialogs d({potwierdzenie(),
                     {DialogKind::Pytanie, std::string("Dokument Z/1 ") + kZamkniety, true},
                     {DialogKind::Pytanie, std::string("Dokument Z/2 ") + kZamkniety, true},
                     {DialogKind::Pytanie, std::string("Dokument Z/3 ") + kZamkniety, false}});
  plan().ksiegujDokumenty(".T.");
  EXPECT_TRUE(numeryW("DZIENNIK").empty());
  EXPECT_EQ(numeryW("WPISY").size(), 4U);
}

// M/2 is dated January, closed up to the 31st, and its question gets a no; M/4 is not marked. Only
// M/1 and M/3 are posted, unlike the criterion run, where one no stops everything.
TEST_P(KsiegowanieWpisow, MarkedRowsOneQuestionAndANoLeavesOnlyThatRow) {
  wpis("M/1", 3);
  wpis("M/2", 1);
  wpis("M/3", 3);
  wpis("M/4", 3);
  zamknij(Date::fromYmd(2024, 1, 31));
  zaznacz("M/1");
  zaznacz("M/2");
  zaznacz("M/3");
  {
    ScriptedDialogs d(
        {potwierdzenie(), {DialogKind::Pytanie, std::string("Dokument M/2 ") + kZamkniety, false}});
    d.strict();
    plan().ksiegujPrzycisk();
  }
  EXPECT_EQ(numeryW("DZIENNIK"), (std::vector<std::string>{"M/1", "M/3"}));
  EXPECT_EQ(numeryW("WPISY"), (std::vector<std::string>{"M/2", "M/4"}));
}

TEST_P(KsiegowanieWpisow, OnlyTheShownSubRegisterIsPosted) {
  podstawy::Ewidencje::EwidencjeAktywne = true;
  // Chosen before the documents are entered and the run starts. The criterion ".T." accepts every
  // row, so it is the list's filter alone that keeps E2/1 out.
  podstawy::Ewidencje::PokazNumerEwidencji = 1;
  wpis("E1/1", 3, {{k::NR_EWID, 1}});
  wpis("E2/1", 3, {{k::NR_EWID, 2}});
  wpis("E1/2", 3, {{k::NR_EWID, 1}});
  ScriptedDialogs d({potwierdzenie()});
  plan().ksiegujDokumenty(".T.");
  EXPECT_EQ(numeryW("DZIENNIK"), (std::vector<std::string>{"E1/1", "E1/2"}));
  EXPECT_EQ(numeryW("WPISY"), std::vector<std::string>{"E2/1"});
}

TEST_P(KsiegowanieWpisow, ARowHeldElsewhereStaysAndIsNamedInOneMessage) {
  wpis("H/1");
  const long long trzymany = wpis("H/2");
  wpis("H/3");
  plan();
  // The default of 5000 ms would be spent waiting for a row that stays locked throughout the run;
  // 100 ms makes the refusal quick.
  EdycjaWpisu::czekanieNaWierszMs = 100;
  ChildProcess drugi([trzymany](ChildLink& link) {
    platform::OtworzZbior("WPISY");
    // The child reports ready only once it holds the lock, and keeps it until released, so the
    // parent's run is sure to meet a locked row.
    if (!platform::GoTo(trzymany) || !platform::RecLock()) return 1;
    link.ready();
    link.waitForParent();
    return 0;
  });
  ASSERT_TRUE(drugi.waitReady());
  {
    // One message is expected for the whole run, naming H/2 with its reason. H/3 comes after the
    // refused row and is still posted.
    ScriptedDialogs d(
        {{DialogKind::Niepowodzenie, "Nie udało się zaksięgować dokumentów:\r\nH/2: dokument jest"}});
    d.strict();
    plan().ksiegujDokumenty(".T.", true);
  }
  drugi.release();
  EXPECT_EQ(drugi.wait(), 0);
  EXPECT_EQ(numeryW("DZIENNIK"), (std::vector<std::string>{"H/1", "H/3"}));
  EXPECT_EQ(numeryW("WPISY"), std::vector<std::string>{"H/2"});
  EXPECT_EQ(plan().niezaksiegowane().size(), 1U);
}

// A thousand entered documents in one transaction.
void tysiac(int od, int ile) {
  platform::Transakcja t;
  platform::KontekstZbioru wpisy;
  ASSERT_TRUE(wpisy.otworz("WPISY"));
  // Numbers run from od to od + ile - 1, so they do not repeat. The day, 1 + i % 28, stays within
  // 1 to 28: 27 gives 28 and 28 gives 1, so the order by date differs from the order of entry.
  for (int i = od; i < od + ile; ++i) {
    platform::testing::Dopisz({{k::NUMER_DOK, "R/" + std::to_string(i)},
                               {k::NAZWA_SKR, "NOWAK"},
                               {k::MIES_KS, 3},
                               {k::DZIEN, 1 + i % 28},
                               {k::BRUTTO, Decimal(i)}});
  }
  t.commit();
}

TEST_P(KsiegowanieWpisow, TwoProcessesPostingOverlappingSetsPostEachDocumentOnce) {
  constexpr int kDokumenty = 1000;
  tysiac(1, kDokumenty);
  {
    platform::KontekstZbioru dziennik;
    ASSERT_TRUE(dziennik.otworz("DZIENNIK"));
  }
  // One posts all of them, the other the marked second half, at once: the section takes them in turn
  // and the later one skips what the first has posted.
  const auto poster = [](bool polowa) {
    return [polowa](ChildLink& link) {
      // The process that comes second waits for the first one's entire run, so the section's
      // waiting time is raised to 120 seconds.
      platform::SekcjaSieciowa::ustawCzasOczekiwania(std::chrono::seconds(120));
      PlanWpisow plan;
      if (!plan.init()) return 2;
      if (polowa) {
        platform::Wybierz(plan.WorkSpace);
        for (platform::GoTop(); !platform::Eof(); platform::Skip(1)) {
          const std::string numer = platform::AllTrim(platform::FieldC(k::NUMER_DOK));
          // substr(2) drops "R/", so documents 501 to 1000 are marked, 500 in all.
          if (std::stoi(numer.substr(2)) > 500) plan.Przegladarka->mark(platform::RecNo(), true);
        }
      }
      link.ready();
      link.waitForParent();
      // Needed by the marked run, which asks for confirmation; the other run is called with true
      // and asks nothing.
      ScriptedDialogs d({{DialogKind::Pytanie, PlanWpisow::kPytanieKsiegowania, true}});
      if (polowa) {
        plan.ksiegujPrzycisk();
      } else {
        plan.ksiegujDokumenty(".T.", true);
      }
      // The exit code tells the parent what happened: 0 when no document was refused, 1 when some
      // were, 2 when the window could not be built. Documents already posted by the other process
      // are not refusals, so both are expected to return 0.
      return plan.niezaksiegowane().empty() ? 0 : 1;
    };
  };
  ChildProcess a(poster(false));
  ChildProcess b(poster(true));
  ASSERT_TRUE(a.waitReady());
  // Both windows are open and the marks are set before either process is released, so the marked
  // rows are still in WPISY when the two runs begin.
  ASSERT_TRUE(b.waitReady());
  a.release();
  b.release();
  EXPECT_EQ(a.wait(), 0);
  EXPECT_EQ(b.wait(), 0);
  const auto dziennik = numeryW("DZIENNIK");
  EXPECT_EQ(dziennik.size(), static_cast<size_t>(kDokumenty));
  // The size alone could hide one document posted twice and another lost; the set shows that the
  // 1000 numbers are distinct.
  EXPECT_EQ(std::set<std::string>(dziennik.begin(), dziennik.end()).size(), static_cast<size_t>(kDokumenty));
  EXPECT_TRUE(numeryW("WPISY").empty());
}

TEST_P(KsiegowanieWpisow, APosterKilledMidRunLeavesEachDocumentInExactlyOneTable) {
  tysiac(1, 50);
  {
    platform::KontekstZbioru dziennik;
    ASSERT_TRUE(dziennik.otworz("DZIENNIK"));
  }
  ChildProcess poster([](ChildLink& link) {
    int kopie = 0;
    EdycjaWpisu::poKopiiDoDziennika = [&link, &kopie] {
      // The child stops at its twentieth copy, with 19 documents fully moved and the twentieth
      // copied to the journal but not yet deleted from WPISY.
      if (++kopie == 20) {
        link.ready();
        link.waitForParent();
      }
    };
    PlanWpisow plan;
    if (!plan.init()) return 2;
    plan.ksiegujDokumenty(".T.", true);
    return 0;
  });
  ASSERT_TRUE(poster.waitReady());
  // Killed between copy and delete, the child never completes the twentieth move. That copy must
  // not survive, which leaves 19 documents in the journal and 31 in WPISY.
  poster.kill();
  const auto dziennik = numeryW("DZIENNIK");
  const auto wpisy = numeryW("WPISY");
  EXPECT_EQ(dziennik.size(), 19U);
  EXPECT_EQ(dziennik.size() + wpisy.size(), 50U);
  std::vector<std::string> oba;
  // set_intersection needs sorted ranges, which numeryW returns. A number found in both tables
  // would mean a half-done move.
  std::set_intersection(dziennik.begin(), dziennik.end(), wpisy.begin(), wpisy.end(),
                        std::back_inserter(oba));
  EXPECT_TRUE(oba.empty());
}

KSIEGI_BOTH_BACKENDS(KsiegowanieWpisow);

}  // namespace
}  // namespace ksiegi::testy
