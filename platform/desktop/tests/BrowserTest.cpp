// The table browser on the desktop over 100,000 rows, on both backends: it opens reading the page it
// paints, goes to its end reading one page more, and painting again reads nothing; the keys, a click, a
// double click, the wheel and the scroll bar move it as the model's own moves do; marks and row colours
// are painted; files dragged onto a browser that takes them are dropped on it, others refused.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTest>
#include <QUrl>
#include <QWheelEvent>
#include <string>
#include <vector>

#include "DesktopTesting.h"
#include "platform/data/DataLayer.h"
#include "platform/data/StatementCounts.h"
#include "platform/desktop/tests/dictionary/TDUZA.h"
#include "platform/expr/BlokPola.h"
#include "platform/testing/DataTest.h"
#include "platform/ui/DRAGANDDROP.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/PROSTAPRZEGLADARKA.h"
#include "platform/ui/Window.h"

namespace platform {
namespace {

using namespace desktop_testing;

// Drives a browser inside a real window through Qt events and compares the model with what the
// grid shows. Each test calls open(), which fills the table, builds the window with its browser
// and lets the first painting finish, then sends keys, mouse, wheel or drag events to the grid or
// its viewport. Results are read back from the browser (rows, current record, count of rows read),
// from the grid's scroll bars and properties, or from a picture. Row n holds the number n, so a
// cell's value is also the row's place in the list. The fixture owns the window until TearDown.
constexpr int kRows = 100000;
constexpr int kFewRows = 300;  // where the size is not what is tested

class BrowserTest : public testing::DataTest {
 protected:
  // The table's rows numbered 1..rows.
  static void fill(int rows) {
    KontekstZbioru keep;
    ASSERT_TRUE(keep.otworz("TDUZA"));
    Transakcja transaction;
    for (int n = 1; n <= rows; ++n) {
      RecAppend(true);
      FieldPut(kolumny::TDUZA::NUMER, n);
      RecUnlock();
    }
    transaction.commit();
  }
  void TearDown() override {
    // The window ends before the data layer under it is torn down. Settle comes between the two
    // because the widgets outlive the model's window until Qt is done with them.
    window_.reset();
    Settle();
    DataTest::TearDown();
  }

  // A window with the browser over a table of that many rows, shown and painted once.
  PROSTAPRZEGLADARKA& open(int rows) {
    // The rows must be there before the window shows, since showing it paints the first page.
    // Settle at the end has that page read and painted before a test takes its first count or
    // sends its first key.
    fill(rows);
    window_ = std::make_unique<Window>(nullptr, Size{300, 250}, "Duża lista");
    auto& browser =
        window_->drawingArea().add<PROSTAPRZEGLADARKA>(window_.get(), Point{5, 5}, Size{290, 240}, "TDUZA");
    browser.create();
    UstawPorzadek(1);
    browser.addColumn(BlokPola(kolumny::TDUZA::NUMER.name(), "N"), 8, "Numer", "N");
    window_->show();
    grid(browser).setFocus();
    Settle();
    return browser;
  }
  static QAbstractScrollArea& grid(PROSTAPRZEGLADARKA& browser) {
    return WidgetOf<QAbstractScrollArea>(browser);
  }
  static long long firstShown(PROSTAPRZEGLADARKA& browser) { return browser.rows().front().cells[0].toInt(); }
  static long long current(PROSTAPRZEGLADARKA& browser) {
    // Looks only among the rows the browser holds. The 0 returned when the current record is not
    // one of them cannot be mistaken for a row, as numbering starts at 1.
    for (const auto& row : browser.rows())
      if (row.recno == browser.current()) return row.cells[0].toInt();
    return 0;
  }

  std::unique_ptr<Window> window_;
};

TEST_P(BrowserTest, GoesToTheEndOfAHugeTableReadingTwoPages) {
  // Taken before open(), so the limit of 1000 fetched rows below covers filling and opening as
  // well as the jump to the end.
  const data::StatementCounts start = data::CountedStatements();
  PROSTAPRZEGLADARKA& browser = open(kRows);
  const long long page = browser.pageSize();
  ASSERT_GT(page, 5);
  EXPECT_EQ(browser.rowsRead(), page) << "opening reads the page it paints";
  QTest::keyClick(&grid(browser), Qt::Key_End);
  Settle();
  EXPECT_EQ(current(browser), kRows);
  EXPECT_EQ(browser.rows().back().cells[0].toInt(), kRows) << "the last page is painted";
  EXPECT_EQ(browser.rowsRead(), 2 * page) << "the end is one page more, and painting it reads nothing";
  // repaint() paints at once, without waiting for the event loop, so a read caused by painting
  // would already show in the next count.
  grid(browser).viewport()->repaint();
  EXPECT_EQ(browser.rowsRead(), 2 * page);
  EXPECT_LT(data::CountedStatements().since(start).fetched("TDUZA"), 1000)
      << "the table is not walked to find its end";
  EXPECT_EQ(grid(browser).verticalScrollBar()->value(), grid(browser).verticalScrollBar()->maximum())
      << "the scroll bar shows the end";
}

// The columns the user sees, as the grid tells them.
QStringList InSight(QAbstractScrollArea& grid) {
  // Painting first makes the answer fit the present scroll position. The tests read the footer's
  // property after this call for the same reason.
  grid.viewport()->repaint();
  return grid.property("kolumny").toStringList();
}

TEST_P(BrowserTest, FrozenColumnsStayWhileTheOthersScrollSideways) {
  PROSTAPRZEGLADARKA& browser = open(kFewRows);
  // The five added columns repeat the same field, so each has the same total: 300 * 301 / 2 =
  // 45150. Their widths also push the columns past the edge of the list, without which there would
  // be nothing to scroll.
  for (const char* heading : {"Druga", "Trzecia", "Czwarta", "Piąta", "Szósta"})
    browser.addColumn(BlokPola(kolumny::TDUZA::NUMER.name(), "N"), 12, heading, "Z").kolumnaSumowana();
  browser.refreshFooter();
  QAbstractScrollArea& view = grid(browser);
  for (const int frozen : {0, 1, 2}) {
    SCOPED_TRACE(frozen);
    browser.setLeftFrozen(frozen);
    // The pass before left the bar at its maximum, so each one starts again from the left edge.
    view.horizontalScrollBar()->setValue(0);
    EXPECT_TRUE(InSight(view).contains("Numer"));
    ASSERT_GT(view.horizontalScrollBar()->maximum(), 0) << "the columns are wider than the list";
    EXPECT_TRUE(view.property("stopka").toStringList().contains("Razem"));
    // Twenty presses are meant to be more than the way to the right edge needs; the next check
    // proves that the edge was reached.
    for (int i = 0; i < 20; ++i) QTest::keyClick(&view, Qt::Key_Right);
    EXPECT_EQ(view.horizontalScrollBar()->value(), view.horizontalScrollBar()->maximum());
    const QStringList shown = InSight(view);
    const QStringList footer = view.property("stopka").toStringList();
    EXPECT_TRUE(shown.contains("Szósta")) << "the last column reached";
    EXPECT_EQ(shown.contains("Numer"), frozen >= 1) << shown.join(", ").toStdString();
    EXPECT_EQ(shown.contains("Druga"), frozen >= 2) << shown.join(", ").toStdString();
    // An amount column shows its grosze: the total of the rows 1..300.
    EXPECT_TRUE(footer.contains("45 150,00")) << footer.join(", ").toStdString();
    EXPECT_EQ(footer.contains("Razem"), frozen >= 1)
        << "the label stays with a frozen first column, else it goes with the first column";
  }
}

TEST_P(BrowserTest, KeysClicksWheelAndScrollBarMoveTheCursor) {
  PROSTAPRZEGLADARKA& browser = open(kFewRows);
  int selected = 0;
  browser.ItemSelected = [&] { ++selected; };
  QAbstractScrollArea& view = grid(browser);
  QTest::keyClick(&view, Qt::Key_Down);
  QTest::keyClick(&view, Qt::Key_Down);
  EXPECT_EQ(current(browser), 3);
  QTest::keyClick(&view, Qt::Key_PageDown);
  EXPECT_EQ(current(browser), 3 + browser.pageSize());
  QTest::keyClick(&view, Qt::Key_Home);
  EXPECT_EQ(current(browser), 1);
  EXPECT_EQ(view.verticalScrollBar()->value(), 0);

  // The fourth painted row, clicked; then double-clicked, which selects it.
  const QPoint fourthRow(40, 20 + 3 * 20 + 10);
  QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, fourthRow);
  EXPECT_EQ(current(browser), 4);
  QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, fourthRow);
  EXPECT_EQ(selected, 1);
  QTest::keyClick(&view, Qt::Key_Return);
  EXPECT_EQ(selected, 2) << "Enter selects the row";

  // An angle of -120 is one notch towards the user, which moves down the list: from row 4 to row
  // 7.
  QWheelEvent notch(QPointF(40, 60), view.viewport()->mapToGlobal(QPointF(40, 60)), {}, QPoint(0, -120),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(view.viewport(), &notch);
  EXPECT_EQ(current(browser), 7) << "a notch of the wheel is three rows";

  // triggerAction acts as the user's hand on the bar does: it raises actionTriggered as well,
  // which setValue would not.
  view.verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
  EXPECT_EQ(current(browser), kFewRows);
  view.verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
  EXPECT_EQ(current(browser), kFewRows - 1);
  view.verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMinimum);
  EXPECT_EQ(current(browser), 1);
}

TEST_P(BrowserTest, MarksAndRowColoursArePainted) {
  PROSTAPRZEGLADARKA& browser = open(kFewRows);
  // Every third row on a green background, every fifth in palette colour 4 (dark red).
  browser.colorBlock = []() -> Value {
    const long long n = FieldN(kolumny::TDUZA::NUMER).toLongLong();
    return Array{n % 5 == 0 ? Value(4) : Value(),
                 n % 3 == 0 ? Value(16777216 + 92 + 184 * 256 + 92 * 65536) : Value()};
  };
  browser.repaint();
  QTest::keyClick(&grid(browser), Qt::Key_Down);
  // Row 2 is marked and the cursor then moves on to row 3, so the picture shows the mark and the
  // cursor on different rows.
  browser.mark(browser.current(), true);
  QTest::keyClick(&grid(browser), Qt::Key_Down);
  EXPECT_TRUE(LooksLike(*ViewOf(*window_).content(), "przegladarka"));
}

TEST_P(BrowserTest, FilesOfTheKindsItTakesAreDroppedOnIt) {
  PROSTAPRZEGLADARKA& browser = open(kFewRows);
  std::vector<std::vector<std::string>> dropped;
  DRAGANDDROP::allowDrop(browser, {"PDF", "JPG"},
                         [&](const std::vector<std::string>& files) { dropped.push_back(files); });
  QWidget* viewport = grid(browser).viewport();
  const auto file = [](const char* path) { return QUrl::fromLocalFile(QString::fromUtf8(path)); };
  struct Case {
    const char* what;
    QList<QUrl> urls;
    bool taken;
  };
  // One file of another kind refuses the whole drag, and the case of the extension does not
  // matter. The web address ends in .pdf too, but is no local file.
  const Case cases[] = {
      {"a PDF file", {file("/tmp/faktura.pdf")}, true},
      {"two files of kinds taken, in capitals", {file("/tmp/A.PDF"), file("/tmp/skan ł.JPG")}, true},
      {"a file of another kind", {file("/tmp/umowa.docx")}, false},
      {"a PDF file with a file of another kind", {file("/tmp/faktura.pdf"), file("/tmp/umowa.docx")}, false},
      {"a web address", {QUrl("https://example.org/faktura.pdf")}, false},
      {"no file at all", {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dropped.clear();
    QMimeData data;
    if (c.urls.isEmpty()) {
      data.setText("FV 1/03");
    } else {
      data.setUrls(c.urls);
    }
    QDragEnterEvent enter(QPoint(40, 60), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // Starts as refused, so that isAccepted() afterwards gives the grid's own answer.
    enter.ignore();
    QApplication::sendEvent(viewport, &enter);
    EXPECT_EQ(enter.isAccepted(), c.taken) << "the drag is offered the drop only when it is taken";
    // Sent even after a refused drag, where Qt itself would deliver no drop: the drop has to check
    // the files again by itself.
    QDropEvent drop(QPointF(40, 60), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &drop);
    if (!c.taken) {
      EXPECT_TRUE(dropped.empty());
      continue;
    }
    // Two files dropped together arrive in one call, in the order they were dragged, with their
    // paths in UTF-8.
    ASSERT_EQ(dropped.size(), 1U);
    ASSERT_EQ(dropped[0].size(), static_cast<size_t>(c.urls.size()));
    for (qsizetype i = 0; i < c.urls.size(); ++i)
      EXPECT_EQ(dropped[0][static_cast<size_t>(i)], c.urls[i].toLocalFile().toStdString());
  }
}

// TEST_P only defines the tests; they run for the parameters an instantiation like this one
// supplies.
KSIEGI_BOTH_BACKENDS(BrowserTest);

}  // namespace
}  // namespace platform
