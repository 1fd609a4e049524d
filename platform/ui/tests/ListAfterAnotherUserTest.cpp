// A list window while another user changes its table, on both backends: a refreshed list shows the
// table as it is now (rows gone, rows changed, rows added, and the total of them), and a row another
// user deleted is reported as gone, not as being edited.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/expr/BlokPola.h"
#include "platform/testing/ChildProcess.h"
#include "platform/testing/DataTest.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/MainWindow.h"
#include "platform/ui/PROSTAPRZEGLADARKA.h"
#include "platform/ui/Plan.h"
#include "platform/ui/tests/dictionary/TLISTAINNA.h"

namespace platform {
namespace {

using testing::ChildLink;
using testing::ChildProcess;

class Lista : public Plan {
 public:
  Lista() {
    init(nullptr, {600, 400}, "Lista", std::nullopt, 1);
    Przegladarka = &drawingArea().add<PROSTAPRZEGLADARKA>(this, Point{5, 70}, Size{590, 325}, "TLISTAINNA");
    Przegladarka->create();
    WorkSpace = Wybrany();
    UstawPorzadek(1);
    Przegladarka->setPageSize(5);
    Przegladarka->addColumn(BlokPola(kolumny::TLISTAINNA::NUMER.name(), "N"), 6, "Numer", "N");
    Przegladarka->addColumn(BlokPola(kolumny::TLISTAINNA::KWOTA.name(), "N"), 12, "Kwota", "N")
        .kolumnaSumowana();
    Przegladarka->RefreshAll();
    show();
  }
};

class ListAfterAnotherUserTest : public testing::DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    if (IsSkipped()) return;
    KontekstZbioru keep;
    ASSERT_GT(OtworzZbior("TLISTAINNA"), 0);
    for (int n = 1; n <= 8; ++n) {
      ASSERT_TRUE(RecAppend());
      FieldPut(kolumny::TLISTAINNA::NUMER, n);
      FieldPut(kolumny::TLISTAINNA::KWOTA, n * 10);
      RecUnlock();
    }
    ZamknijZbior();
  }
  void TearDown() override {
    GOkno().closeAll();
    DataTest::TearDown();
  }
  // Another user's process does this to the table and ends.
  static void anotherUser(const std::function<void()>& change) {
    ChildProcess other([&change](ChildLink&) {
      if (OtworzZbior("TLISTAINNA") <= 0) return 2;
      UstawPorzadek(1);
      change();
      return 0;
    });
    ASSERT_EQ(other.wait(), 0);
  }
  static void deleteNumber(int n) {
    ASSERT_TRUE(Seek({n}));
    ASSERT_TRUE(UsunRekord());
  }
  static std::vector<long long> numbers(PROSTAPRZEGLADARKA& browser) {
    std::vector<long long> seen;
    for (const auto& row : browser.rows()) seen.push_back(row.cells[0].toInt());
    return seen;
  }
};

TEST_P(ListAfterAnotherUserTest, ARefreshedListShowsTheTableAsItIsNow) {
  Lista lista;
  PROSTAPRZEGLADARKA& browser = *lista.Przegladarka;
  browser.down(2);  // on number 3
  EXPECT_EQ(numbers(browser), (std::vector<long long>{1, 2, 3, 4, 5}));
  EXPECT_EQ(browser.stopka().at(1), Value(360));
  anotherUser([] {
    deleteNumber(2);
    deleteNumber(3);  // the cursor's row
    ASSERT_TRUE(Seek({4}));
    ASSERT_TRUE(RecLock());
    FieldPut(kolumny::TLISTAINNA::KWOTA, 1000);
    RecUnlock();
    ASSERT_TRUE(RecAppend());
    FieldPut(kolumny::TLISTAINNA::NUMER, 9);
    FieldPut(kolumny::TLISTAINNA::KWOTA, 90);
    RecUnlock();
  });
  // the page shown is read as the table is now, and so is its total
  std::ostringstream page;
  browser.describePage(page);
  EXPECT_EQ(page.str(),
            "| Numer | Kwota |\n> | 1 | 10 |\n  | 4 | 1000 |\n  | 5 | 50 |\n  | 6 | 60 |\n  | 7 | 70 |\n"
            "  Razem:  | 1360.00 |\n");
  EXPECT_EQ(numbers(browser), (std::vector<long long>{1, 4, 5, 6, 7}));
  EXPECT_EQ(browser.rows()[1].cells[1], Value(1000));
  EXPECT_EQ(browser.stopka().at(1), Value(1360));
  Wybierz(lista.WorkSpace);
  EXPECT_FALSE(Eof());
  EXPECT_EQ(RecNo(), browser.current()) << "the cursor stands on a row that is there";
  EXPECT_NE(FieldN(kolumny::TLISTAINNA::NUMER), Decimal(3));
  browser.skoczNaKoniec();
  EXPECT_EQ(numbers(browser).back(), 9);
}

TEST_P(ListAfterAnotherUserTest, ARowAnotherUserDeletedIsReportedAsGone) {
  Lista lista;
  PROSTAPRZEGLADARKA& browser = *lista.Przegladarka;
  browser.down(2);  // on number 3, as the user sees it
  anotherUser([] { deleteNumber(3); });
  Wybierz(lista.WorkSpace);
  EXPECT_FALSE(RecLock());
  EXPECT_EQ(PowodOdmowy(), Odmowa::Usuniety);
  EXPECT_FALSE(UsunRekord()) << "nothing was deleted by this user";
  EXPECT_EQ(PowodOdmowy(), Odmowa::Usuniety);
  // a row another user holds is still reported as held
  browser.RefreshAll();
  browser.skoczNaPoczatek();
  Wybierz(lista.WorkSpace);
  const long long first = RecNo();
  ChildProcess holder([first](ChildLink& link) {
    if (OtworzZbior("TLISTAINNA") <= 0 || !GoTo(first) || !RecLock()) return 2;
    link.ready();
    link.waitForParent();
    return 0;
  });
  ASSERT_TRUE(holder.waitReady());
  Wybierz(lista.WorkSpace);
  EXPECT_FALSE(UsunRekord());
  EXPECT_EQ(PowodOdmowy(), Odmowa::Zablokowany);
  EXPECT_FALSE(XqlDeleteRecord("TLISTAINNA"));
  EXPECT_EQ(PowodOdmowy(), Odmowa::Zablokowany);
  holder.release();
  EXPECT_EQ(holder.wait(), 0);
}

TEST_P(ListAfterAnotherUserTest, TheLoserOfADeleteRaceIsToldTheRowIsGone) {
  Lista lista;
  Wybierz(lista.WorkSpace);
  GoTop();
  const long long first = RecNo();
  // the winner holds the row while its delete commits
  ChildProcess winner([first](ChildLink& link) {
    if (OtworzZbior("TLISTAINNA") <= 0 || !GoTo(first)) return 2;
    Transakcja transaction;
    if (!RecLock() || !UsunRekord()) return 3;
    link.ready();
    link.waitForParent();
    transaction.commit();
    return 0;
  });
  ASSERT_TRUE(winner.waitReady());
  Wybierz(lista.WorkSpace);
  // held by the winner and not yet gone for anyone else: the loser is refused as for any holder
  EXPECT_FALSE(UsunRekord());
  EXPECT_EQ(PowodOdmowy(), Odmowa::Zablokowany);
  winner.release();
  ASSERT_EQ(winner.wait(), 0);
  EXPECT_FALSE(UsunRekord());
  EXPECT_EQ(PowodOdmowy(), Odmowa::Usuniety);
}

KSIEGI_BOTH_BACKENDS(ListAfterAnotherUserTest);

}  // namespace
}  // namespace platform
