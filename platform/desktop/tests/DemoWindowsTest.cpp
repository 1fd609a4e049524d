// The host's demo windows on the desktop, on both backends, driven as a bookkeeper drives them: the list
// opens its editor with F2, the fields are typed into and left with Tab, Enter saves, Escape cancels,
// the questions are answered in their boxes; the rows land in the table and the list paints them. Typing
// and moving between fields read no table. A list, an edit window and a question are compared with
// their screenshots.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>

#include "DesktopTesting.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/StatementCounts.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/host/demo/dictionary/TDEMO.h"
#include "platform/services/HostContext.h"
#include "platform/testing/DataTest.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/ui/Field.h"
#include "platform/ui/MainWindow.h"
#include "platform/ui/OknoEdycji.h"
#include "platform/ui/PROSTAPRZEGLADARKA.h"
#include "platform/ui/Plan.h"

namespace platform {
namespace {

using namespace desktop_testing;

class DemoWindowsTest : public testing::DataTest {
 protected:
  void TearDown() override {
    GOkno().closeAll();
    Settle();
    DataTest::TearDown();
  }

  // The demo's list, opened by name as the host opens it.
  Plan& openList() {
    auto list = std::dynamic_pointer_cast<Plan>(ClassRegistry::create("ListaDemo"));
    if (!list) throw std::runtime_error("brak ListaDemo");
    Plan& shown = GOkno().adopt(list);
    Settle();
    return shown;
  }
  // Whether the window is still one of the open ones. An ended window the list adopted is freed once
  // the events settle, so it is told by its address, never read.
  static bool stillOpen(const Window& w) {
    for (const Window* open : GOkno().windows()) {
      if (open == &w) return true;
    }
    return false;
  }
  OknoEdycji& editor() {
    auto* edit = dynamic_cast<OknoEdycji*>(GOkno().active());
    if (!edit) throw std::runtime_error("nie otwarto okna edycji");
    return *edit;
  }
  QWidget& focused() {
    Settle();
    QWidget* focus = QApplication::focusWidget();
    if (!focus) throw std::runtime_error("żaden widżet nie ma fokusu");
    return *focus;
  }
  // The user types into the field that has the focus and moves on with Tab.
  void typeAndTab(const QString& text) {
    QWidget& field = focused();
    QTest::keyClick(&field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(&field, text);
    QTest::keyClick(&field, Qt::Key_Tab);
    Settle();
  }
  // "number|date|amount|paid" of the year's documents, by number.
  std::vector<std::string> documents() {
    std::vector<std::string> rows;
    KontekstZbioru keep;
    if (keep.zapytanie("FROM TDEMO WHERE ROK={1} ORDER BY NUMER", {host().RokKsiegowy})) {
      while (keep.nastepny()) {
        rows.push_back(AllTrim(FieldC(kolumny::TDEMO::NUMER)) + "|" +
                       FormatujDate(FieldD(kolumny::TDEMO::DATA), "DD.MM.RRRR") + "|" +
                       FieldN(kolumny::TDEMO::KWOTA).toString(2) + "|" +
                       (FieldL(kolumny::TDEMO::ZAPLACONY) ? "tak" : "nie"));
      }
    }
    return rows;
  }
  // A document entered as the user does it: F2 in the list, three fields, Enter.
  void enter(Plan& list, const QString& number, const QString& date, const QString& amount) {
    Press(ViewOf(list), Qt::Key_F2);
    typeAndTab(number);
    typeAndTab(date);
    typeAndTab(amount);
    Press(ViewOf(editor()), Qt::Key_Return);
    Settle();
  }
};

TEST_P(DemoWindowsTest, DocumentIsEnteredWithTheKeyboard) {
  Plan& list = openList();
  Press(ViewOf(list), Qt::Key_F2);
  OknoEdycji& edit = editor();
  EXPECT_EQ(edit.title(), "Nowy dokument");
  EXPECT_EQ(&focused(), &WidgetOf<QLineEdit>(*edit.Pole[1])) << "the form opens on its first field";
  typeAndTab("FV/1/2024");
  EXPECT_EQ(edit.Pole[1]->PobierzDana(), Value("FV/1/2024")) << "Tab hands the typing to the model";
  EXPECT_EQ(&focused(), &WidgetOf<QLineEdit>(*edit.Pole[2])) << "Tab moves in the form's order";
  EXPECT_EQ(edit.focused(), edit.Pole[2]) << "the model's focus follows";
  typeAndTab("05.03.2024");
  typeAndTab("1 230,00");
  EXPECT_EQ(WidgetOf<QLineEdit>(*edit.Pole[3]).text(), "1 230,00") << "the amount as the field shows it";
  QTest::keyClick(&focused(), Qt::Key_Space);  // the check box "Zapłacony"
  EXPECT_TRUE(WidgetOf<QCheckBox>(*edit.Pole[4]).isChecked());
  Press(ViewOf(edit), Qt::Key_Return);
  Settle();
  EXPECT_FALSE(stillOpen(edit)) << "Enter is the OK button";
  EXPECT_EQ(documents(), std::vector<std::string>{"FV/1/2024|05.03.2024|1230.00|tak"});
  ASSERT_EQ(list.Przegladarka->rows().size(), 1u);
  EXPECT_EQ(AllTrim(list.Przegladarka->rows()[0].cells[0].toText()), "FV/1/2024");
}

TEST_P(DemoWindowsTest, RefusedTypingIsToldAndKeptForCorrection) {
  Plan& list = openList();
  Press(ViewOf(list), Qt::Key_F2);
  OknoEdycji& edit = editor();
  QLineEdit& amount = WidgetOf<QLineEdit>(*edit.Pole[3]);
  {
    ScriptedDialogs dialogs({{DialogKind::Niepowodzenie, "„12,345” ma więcej niż 2 miejsc po przecinku"}});
    dialogs.strict();
    TypeInto(amount, "12,345");
    QTest::keyClick(&amount, Qt::Key_Tab);
    Settle();
  }
  EXPECT_EQ(&focused(), &amount) << "the field gets the focus back";
  EXPECT_EQ(amount.text(), "12,345") << "nothing typed is lost";
  EXPECT_EQ(edit.Pole[3]->PobierzDana().toNumber(), Decimal()) << "the model took nothing";
  TypeInto(amount, "12,34");
  QTest::keyClick(&amount, Qt::Key_Tab);
  Settle();
  EXPECT_EQ(edit.Pole[3]->PobierzDana().toNumber(), Decimal::parse("12.34"));
}

TEST_P(DemoWindowsTest, EscapeCancelsAndSavesNothing) {
  Plan& list = openList();
  Press(ViewOf(list), Qt::Key_F2);
  OknoEdycji& edit = editor();
  typeAndTab("FV/9/2024");
  Press(ViewOf(edit), Qt::Key_Escape);
  Settle();
  EXPECT_FALSE(stillOpen(edit));
  EXPECT_EQ(Desktop().viewOf(edit), nullptr) << "its window is gone from the desktop";
  EXPECT_TRUE(documents().empty());
}

TEST_P(DemoWindowsTest, QuestionIsAnsweredInItsBox) {
  Plan& list = openList();
  Press(ViewOf(list), Qt::Key_F2);
  OknoEdycji& edit = editor();
  typeAndTab("FV/2/2024");
  typeAndTab("12.03.2024");
  typeAndTab("0");
  {
    WhenShown no([](QWidget& box) {
      EXPECT_NE(dynamic_cast<QMessageBox*>(&box), nullptr);
      EXPECT_TRUE(LooksLike(box, "pytanie"));
      ClickIn(box, "Nie");
    });
    Click(ViewOf(edit), "OK");
  }
  Settle();
  EXPECT_FALSE(edit.isDestroyed()) << "no keeps the form open";
  EXPECT_EQ(&focused(), &WidgetOf<QLineEdit>(*edit.Pole[3])) << "on the amount the question was about";
  {
    WhenShown yes([](QWidget& box) { ClickIn(box, "Tak"); });
    Click(ViewOf(edit), "OK");
  }
  Settle();
  EXPECT_FALSE(stillOpen(edit));
  EXPECT_EQ(documents(), std::vector<std::string>{"FV/2/2024|12.03.2024|0.00|nie"});
}

TEST_P(DemoWindowsTest, TypingAndTabbingReadNoTable) {
  Plan& list = openList();
  enter(list, "FV/1/2024", "05.03.2024", "100");
  enter(list, "FV/2/2024", "06.03.2024", "200");
  Press(ViewOf(list), Qt::Key_F2);
  OknoEdycji& edit = editor();
  Settle();
  const data::StatementCounts before = data::CountedStatements();
  const long long rowsBefore = list.Przegladarka->rowsRead();
  typeAndTab("FV/3/2024");
  typeAndTab("07.03.2024");
  typeAndTab("300");
  const data::StatementCounts after = data::CountedStatements().since(before);
  EXPECT_EQ(after.sent(), 0);
  EXPECT_EQ(after.fetched(), 0);
  EXPECT_EQ(list.Przegladarka->rowsRead(), rowsBefore) << "the list behind is not read again";
  EXPECT_EQ(edit.Pole[3]->PobierzDana().toNumber(), Decimal(300));
}

TEST_P(DemoWindowsTest, ListAndEditWindowLookAsTheyShould) {
  Plan& list = openList();
  enter(list, "FV/1/2024", "05.03.2024", "1 230,00");
  enter(list, "FV/2/2024", "12.03.2024", "615,50");
  Press(ViewOf(list), Qt::Key_F3);  // marks the row the cursor is on
  Settle();
  EXPECT_TRUE(LooksLike(*ViewOf(list).content(), "lista"));

  Press(ViewOf(list), Qt::Key_F2);
  OknoEdycji& edit = editor();
  typeAndTab("FV/3/2024");
  typeAndTab("20.03.2024");
  typeAndTab("99,99");
  EXPECT_TRUE(LooksLike(*ViewOf(edit).content(), "edycja"));
}

TEST_P(DemoWindowsTest, ModalWindowIsWorkedByTheUser) {
  bool answer = false;
  {
    WhenShown yes([](QWidget& window) {
      EXPECT_EQ(window.windowTitle(), "Pytanie");
      ClickIn(window, "Tak");
    });
    answer =
        ClassRegistry::callClassMethod("Demo", "pytaj", {Value("Czy wydrukować zestawienie?")}).toLogical();
  }
  EXPECT_TRUE(answer);
  {
    // Its close box is Cancel: the demo's question then answers no.
    WhenShown close([](QWidget& window) { window.close(); });
    answer =
        ClassRegistry::callClassMethod("Demo", "pytaj", {Value("Czy wydrukować zestawienie?")}).toLogical();
  }
  EXPECT_FALSE(answer);
}

// What the run command opens on a display: the journal of Ksiegi on the demo company's documents,
// written once and found again when it opens a second time.
TEST_P(DemoWindowsTest, RunCommandsJournalShowsTheDemoCompanysDocuments) {
  company().createCompanyRecord();
  company().createCompanySettings();
  for (int opened = 0; opened < 2; ++opened) {
    auto journal = std::dynamic_pointer_cast<Plan>(ClassRegistry::create("DziennikDemo"));
    ASSERT_NE(journal, nullptr);
    Plan& shown = GOkno().adopt(journal);
    Settle();
    EXPECT_EQ(shown.className(), "PlanDziennika");
    EXPECT_EQ(
        ViewOf(shown).frame()->windowTitle().toStdString().rfind("Ewidencja dokumentów zaksięgowanych", 0),
        0u);
    ASSERT_NE(shown.Przegladarka, nullptr);
    EXPECT_EQ(shown.Przegladarka->rows().size(), 6u);
    EXPECT_EQ(ClassRegistry::callClassMethod("Demo", "dziennik").toInt(), 6) << "written once";
    shown.destroy();
    Settle();
  }
}

KSIEGI_BOTH_BACKENDS(DemoWindowsTest);

}  // namespace
}  // namespace platform
