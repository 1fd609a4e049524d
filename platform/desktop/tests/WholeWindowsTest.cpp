// Every window a bookkeeper reaches from the main menu (and the journal's own dialogues) drawn whole, on
// both backends and, run with KSIEGI_DESKTOP_X=1, on a real X server: each control's widget lies inside
// its parent's and over none of its neighbours, the window lies inside the main window's area or the screen,
// and each button can be scrolled into sight and is the widget a click on it would hit. The journal scrolls
// sideways to its amounts and shows its total; screenshots of the windows are compared where the platform is
// offscreen.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "DesktopScript.h"
#include "DesktopTesting.h"
#include "platform/core/Text.h"
#include "platform/core/Words.h"
#include "platform/data/DaneFirmy.h"
#include "platform/data/DataLayer.h"
#include "platform/desktop/ControlView.h"
#include "platform/desktop/MainWindowView.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/host/MenuGlowne.h"
#include "platform/host/Uruchom.h"
#include "platform/services/HostContext.h"
#include "platform/services/Modul.h"
#include "platform/services/Opcje.h"
#include "platform/testing/DataTest.h"
#include "platform/testing/HostProgram.h"
#include "platform/ui/Button.h"
#include "platform/ui/Field.h"
#include "platform/ui/MainWindow.h"
#include "platform/ui/Napis.h"
#include "platform/ui/POLEREJESTRU.h"
#include "platform/ui/PROSTAPRZEGLADARKA.h"
#include "platform/ui/Plan.h"
#include "platform/ui/PoleTypuTransakcji.h"
#include "platform/ui/Window.h"

namespace platform {
namespace {

using namespace desktop_testing;

bool Offscreen() { return QGuiApplication::platformName() == QStringLiteral("offscreen"); }

std::string Name(const QWidget& w) {
  const QString text = w.property("text").toString();
  return w.metaObject()->className() + (text.isEmpty() ? std::string() : " „" + text.toStdString() + "”");
}

// What of the window cannot be seen or reached; empty when it is whole.
std::vector<std::string> Faults(WindowView& view) {
  std::vector<std::string> faults;
  const std::string title = view.window().title();
  QWidget* frame = view.frame();
  // The window inside the main window's area, or on the screen.
  if (auto* sub = qobject_cast<QMdiSubWindow*>(frame)) {
    const QRect area = sub->mdiArea()->viewport()->rect();
    if (!area.contains(sub->geometry())) faults.push_back("okno poza obszarem okna głównego");
    // One put nowhere opens at the area's top left (cascaded), not at the origin of the model, its foot.
    if (view.window().position() == Point{} && sub->y() > 8 * 24)
      faults.push_back("okno otwarte nisko, " + std::to_string(sub->y()) + " px od góry");
  } else if (const QScreen* screen = frame->screen()) {
    if (!screen->availableGeometry().contains(frame->frameGeometry())) faults.push_back("okno poza ekranem");
  }
  // And the main window it opens in.
  if (const QWidget* main = Desktop().mainWindow(); main && main->screen()) {
    if (!main->screen()->availableGeometry().contains(main->frameGeometry()))
      faults.push_back("okno główne poza ekranem");
  }
  QWidget* content = view.content();
  for (QWidget* w : content->findChildren<QWidget*>()) {
    if (!w->isVisibleTo(content) || w->parentWidget() == nullptr) continue;
    if (w->isWindow() || qobject_cast<QScrollBar*>(w)) continue;
    const QWidget* parent = w->parentWidget();
    // A frame that cuts its children off is a viewport its field scrolls to the control in focus.
    if (const ControlView* holder = view.viewOfWidget(parent); holder && ClipsChildren(holder->control()))
      continue;
    // A scroll area's own parts and what it scrolls are its business.
    if (qobject_cast<const QAbstractScrollArea*>(parent) ||
        qobject_cast<const QAbstractScrollArea*>(parent->parentWidget()))
      continue;
    if (!parent->rect().contains(w->geometry()))
      faults.push_back(Name(*w) + " wystaje poza " + Name(*parent));
  }
  // Two inputs, labels or buttons of one parent never lie over each other: one would hide the other's
  // text. A label covers what its text reaches, not the room its widget was given.
  const auto covers = [](const QWidget* w) {
    QRect r = w->geometry();
    if (const auto* label = qobject_cast<const QLabel*>(w); label && !label->wordWrap())
      r.setWidth(std::min(r.width(), label->fontMetrics().horizontalAdvance(label->text())));
    return r;
  };
  for (QWidget* parent : content->findChildren<QWidget*>()) {
    std::vector<QWidget*> leaves;
    for (QObject* object : parent->children()) {
      auto* w = qobject_cast<QWidget*>(object);
      const ControlView* shown = w ? view.viewOfWidget(w) : nullptr;
      if (!shown || shown->widget() != w || !w->isVisibleTo(content)) continue;
      const Control& c = shown->control();
      if (!dynamic_cast<const Field*>(&c) && !dynamic_cast<const Napis*>(&c) &&
          !dynamic_cast<const Button*>(&c))
        continue;
      leaves.push_back(w);
    }
    for (size_t i = 0; i < leaves.size(); ++i) {
      for (size_t j = i + 1; j < leaves.size(); ++j) {
        if (covers(leaves[i]).intersects(covers(leaves[j])))
          faults.push_back(Name(*leaves[i]) + " zachodzi na " + Name(*leaves[j]));
      }
    }
  }
  // A tab strip stays in sight: a control beside the tab group (a frame grown past its lower edge)
  // drawn over it hides the tabs.
  for (QTabWidget* tabs : content->findChildren<QTabWidget*>()) {
    QWidget* parent = tabs->parentWidget();
    if (!tabs->isVisibleTo(content) || !parent) continue;
    const QRect strip(tabs->tabBar()->mapTo(parent, QPoint(0, 0)), tabs->tabBar()->size());
    for (QObject* object : parent->children()) {
      auto* other = qobject_cast<QWidget*>(object);
      if (!other || other == tabs || other->isWindow() || !other->isVisibleTo(content)) continue;
      if (other->testAttribute(Qt::WA_TransparentForMouseEvents)) continue;  // shows nothing
      if (other->geometry().intersects(strip))
        faults.push_back(Name(*other) + " zasłania zakładki " + Name(*tabs) + " (" +
                         std::to_string(other->geometry().intersected(strip).height()) + " px)");
    }
  }
  for (QPushButton* button : content->findChildren<QPushButton*>()) {
    if (!button->isVisibleTo(content)) continue;
    view.scrollArea()->ensureWidgetVisible(button, 0, 0);
    Settle();
    const QPoint centre = button->mapTo(frame, button->rect().center());
    QWidget* hit = frame->childAt(centre);
    if (hit != button && !button->isAncestorOf(hit))
      faults.push_back(Name(*button) + " zasłonięty przez " + (hit ? Name(*hit) : std::string("nic")));
  }
  for (std::string& f : faults) f.insert(0, title + ": ");
  return faults;
}

class WholeWindowsTest : public testing::DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    if (IsSkipped()) return;
    setYear(2024);
    host().MiesiacKsiegowy = 3;
    std::filesystem::create_directories(root() + "2024");
  }
  void TearDown() override {
    GOkno().closeAll();
    Settle();
    DataTest::TearDown();
  }

  // Opens what `open` starts and checks the window it shows: a modal one while it is up (then ended),
  // another once it is open.
  void look(const std::string& what, const std::function<void()>& open, const std::string& screenshot = {}) {
    std::vector<std::string> faults;
    bool modal = false;
    QTimer watch;
    watch.setInterval(0);
    QObject::connect(&watch, &QTimer::timeout, [&] {
      WindowView* view = WindowView::of(QApplication::activeModalWidget());
      if (!view || !view->frame()->isVisible()) return;
      watch.stop();
      modal = true;
      Settle();
      faults = Faults(*view);
      if (!screenshot.empty() && Offscreen()) {
        EXPECT_TRUE(LooksLike(*view->content(), screenshot));
      }
      Window& window = view->window();
      Desktop().run([&window] { window.destroy(); });
    });
    watch.start();
    Desktop().run(open);
    watch.stop();
    Settle();
    if (!modal) {
      Window* active = GOkno().active();
      ASSERT_NE(active, nullptr) << what << ": nie otwarto okna";
      faults = Faults(ViewOf(*active));
      if (!screenshot.empty() && Offscreen()) {
        EXPECT_TRUE(LooksLike(*ViewOf(*active).content(), screenshot));
      }
    }
    for (const std::string& f : faults) ADD_FAILURE() << what << " — " << f;
  }
};

TEST_P(WholeWindowsTest, EveryWindowOfTheMenuIsWhole) {
  DodajMenuGlowne();
  Desktop().run([] { Uruchom("DziennikDemo"); });  // the demo company with its first quarter
  Settle();
  ASSERT_FALSE(GOkno().menu().empty());
  // The main menu's own items (other tests of the program add theirs).
  static const std::set<std::string> glowne = {"Firma", "Księgi", "Deklaracje", "Okres"};
  for (const MainWindow::Menu& menu : GOkno().menu()) {
    if (!glowne.count(ReadCaption(menu.caption))) continue;
    for (const MainWindow::MenuItem& item : menu.items) {
      const std::string what = ReadCaption(menu.caption) + " > " + ReadCaption(item.caption);
      // The period's change reopens the company through the host program's own functions, and the
      // yearly correction asks first; the IFT-1 form is looked at in its own test.
      static const std::set<std::string> elsewhere = {"Zmiana miesiąca i roku",
                                                      "Roczna korekta podatku naliczonego", "IFT-1/IFT-1R"};
      if (elsewhere.count(ReadCaption(item.caption))) continue;
      // The windows a new company is set up in are compared with their references too.
      static const std::map<std::string, std::string> references = {
          {"Dane firmy", "firma"}, {"Kontrahenci", "kontrahenci"}, {"Plan kont", "plan-kont"}};
      const auto reference = references.find(ReadCaption(item.caption));
      look(
          what, [&] { GOkno().pickMenuItem(menu.caption, item.caption); },
          reference != references.end() && GetParam() == platform::testing::Backend::YearFolders
              ? reference->second
              : std::string());
      GOkno().closeAll();
      Settle();
    }
  }
}

QStringList InSight(QAbstractScrollArea& grid, const char* what) {
  grid.viewport()->repaint();
  return grid.property(what).toStringList();
}

TEST_P(WholeWindowsTest, JournalScrollsToItsAmountsAndTotal) {
  look("Dziennik", [] { Uruchom("DziennikDemo"); });
  WindowView& view = ViewOf(*GOkno().active());
  QAbstractScrollArea& grid = GridOf(view);
  QScrollBar* sideways = grid.horizontalScrollBar();
  ASSERT_GT(sideways->maximum(), 0) << "dziennik ma więcej kolumn, niż mieści okno";
  EXPECT_TRUE(InSight(grid, "stopka").contains("Razem"));
  grid.setFocus(Qt::OtherFocusReason);
  for (int i = 0; i < 40 && !InSight(grid, "kolumny").contains("VAT"); ++i)
    QTest::keyClick(&grid, Qt::Key_Right);
  // The amounts in sight, the demo's six documents: 5 904,00 gross, 4 800,00 net.
  const QStringList footer = InSight(grid, "stopka");
  EXPECT_TRUE(InSight(grid, "kolumny").contains("Brutto")) << "strzałka w prawo przewija do kwot";
  EXPECT_TRUE(footer.contains("4 800,00")) << footer.join(", ").toStdString();
  EXPECT_TRUE(footer.contains("5 904,00")) << footer.join(", ").toStdString();
  EXPECT_TRUE(footer.contains("Razem")) << footer.join(", ").toStdString();
  // The reference is the year folders' journal.
  if (Offscreen() && GetParam() == platform::testing::Backend::YearFolders) {
    EXPECT_TRUE(LooksLike(*view.content(), "dziennik-kwoty"));
  }
  for (int i = 0; i < 40 && sideways->value() < sideways->maximum(); ++i)
    QTest::keyClick(&grid, Qt::Key_Right);
  EXPECT_EQ(sideways->value(), sideways->maximum()) << "strzałka w prawo przewija do ostatniej kolumny";
  for (int i = 0; i < 40 && sideways->value() > 0; ++i) QTest::keyClick(&grid, Qt::Key_Left);
  EXPECT_EQ(sideways->value(), 0);
}

// A click on a heading lists the rows in that column's index order, as the script's "list sort" does;
// a column without an order leaves them as they are.
TEST_P(WholeWindowsTest, ClickedHeadingSortsTheJournal) {
  look("Dziennik", [] { Uruchom("DziennikDemo"); });
  auto& journal = dynamic_cast<Plan&>(*GOkno().active());
  QAbstractScrollArea& grid = GridOf(ViewOf(journal));
  const auto column = [&](const std::string& heading) {
    const auto& columns = journal.Przegladarka->columns();
    for (size_t i = 0; i < columns.size(); ++i)
      if (columns[i]->heading() == heading) return i;
    throw std::runtime_error("brak kolumny " + heading);
  };
  const auto shown = [&](const std::string& heading) {
    std::vector<std::string> cells;
    for (const auto& row : journal.Przegladarka->rows())
      cells.push_back(AllTrim(row.cells[column(heading)].toText()));
    return cells;
  };
  // The user clicks the heading where it is painted.
  const auto clickHeading = [&](const QString& heading) {
    const QStringList headings = InSight(grid, "kolumny");
    const int at = static_cast<int>(headings.indexOf(heading));
    if (at < 0) throw std::runtime_error("nie widać kolumny " + heading.toStdString());
    const int x = grid.property("krawedzie").toList()[at].toInt() + 4;
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, QPoint(x, 5));
    Settle();
  };
  const std::vector<std::string> byDate = {"ALFA", "BETA", "ALFA", "GAMMA", "ALFA", "BETA"};
  ASSERT_EQ(shown("Kontrahent"), byDate);
  for (int i = 0; i < 40 && !InSight(grid, "kolumny").contains("Netto"); ++i)
    QTest::keyClick(&grid, Qt::Key_Right);
  clickHeading("Netto");
  EXPECT_EQ(shown("Kontrahent"), byDate) << "a column without an order sorts nothing";
  grid.horizontalScrollBar()->setValue(0);
  clickHeading("Kontrahent");
  EXPECT_EQ(shown("Kontrahent"), (std::vector<std::string>{"ALFA", "ALFA", "ALFA", "BETA", "BETA", "GAMMA"}));
  clickHeading("Data księgowania");
  EXPECT_EQ(shown("Kontrahent"), byDate) << "the date's heading lists them by date again";
  clickHeading("Kontrahent");
  const auto recnos = [](const Plan& list) {
    std::vector<long long> out;
    for (const auto& row : list.Przegladarka->rows()) out.push_back(row.recno);
    return out;
  };
  const std::vector<long long> clicked = recnos(journal);
  const int kontrahent = static_cast<int>(column("Kontrahent")) + 1;
  journal.destroy();
  Settle();
  // The same as the model's re-sorting, which the host's line "list sort Kontrahent" runs, does to the
  // journal opened anew.
  Desktop().run([] { Uruchom("DziennikDemo"); });
  auto& again = dynamic_cast<Plan&>(*GOkno().active());
  Desktop().run([&] { again.Przegladarka->przesortuj(kontrahent); });
  EXPECT_EQ(recnos(again), clicked);
}

TEST_P(WholeWindowsTest, JournalDialoguesAreWhole) {
  const struct {
    const char* button;
    const char* screenshot;
  } dialogues[] = {{"Filtry", "dziennik-filtry"}, {"Storno", "dziennik-storno"}};
  for (const auto& d : dialogues) {
    look("Dziennik", [] { Uruchom("DziennikDemo"); });
    WindowView& journal = ViewOf(*GOkno().active());
    look(
        d.button, [&] { journal.window().button(d.button).press(); }, d.screenshot);
    GOkno().closeAll();
    Settle();
  }
  // The posted document's preview (F2 in the list) is the entry editor's form, read only.
  look("Dziennik", [] { Uruchom("DziennikDemo"); });
  WindowView& third = ViewOf(*GOkno().active());
  look("Podgląd", [&] { third.window().button("Podgląd").press(); });
  EXPECT_NE(GOkno().active(), &third.window()) << "podgląd otwarto";
}

TEST_P(WholeWindowsTest, EntryEditorIsWhole) {
  Desktop().run([] { Uruchom("DziennikDemo"); });
  GOkno().closeAll();
  Settle();
  look(
      "Edytor dokumentu", [] { Uruchom("EdycjaWpisu"); }, "edytor-dokumentu");
  // A purchase tied to taxed and exempt sales, or to exempt ones only, with both JPK sides: the VAT
  // settings need more rows than their frame was built with.
  Window& editor = *GOkno().active();
  for (const auto& [rejestr, typ] : {std::pair{3, 19}, std::pair{3, 2}, std::pair{4, 19}}) {
    Desktop().run([&editor, rejestr = rejestr, typ = typ] {
      editor.field("Rejestr VAT").enter(POLEREJESTRU::opis(rejestr));
      editor.field("Transakcja").enter(PoleTypuTransakcji::typTransakcji(typ, rejestr));
    });
    Settle();
    for (const std::string& f : Faults(ViewOf(editor)))
      ADD_FAILURE() << "rejestr " << rejestr << ", transakcja " << typ << " — " << f;
    if (rejestr == 3 && typ == 19 && Offscreen() && GetParam() == platform::testing::Backend::YearFolders) {
      EXPECT_TRUE(LooksLike(*ViewOf(editor).content(), "edytor-dokumentu-zakup-mieszany"));
    }
  }
}

// Each page of the IFT-1/IFT-1R form, its tab picked with the keys the user presses: whole, showing the
// printed form's heading and each field's caption beside it, and compared with a reference of its own.
// Looked at, not filled: the preview saves nothing when it closes.
TEST_P(WholeWindowsTest, EveryPageOfTheIft1FormIsWhole) {
  look("IFT-1/IFT-1R", [] { Uruchom("URUCHOMDEKTAR", {Value(), Value(), Value(), Value(true)}); });
  WindowView& form = ViewOf(*GOkno().active());
  auto* pages = form.content()->findChild<QTabWidget*>();
  ASSERT_NE(pages, nullptr);
  ASSERT_EQ(pages->count(), 9);
  pages->tabBar()->setFocus(Qt::OtherFocusReason);
  for (int page = 0; page < pages->count(); ++page) {
    if (page > 0) QTest::keyClick(pages->tabBar(), Qt::Key_Right);
    Settle();
    ASSERT_EQ(pages->currentIndex(), page);
    const std::string what = "IFT-1/IFT-1R, " + pages->tabText(page).toStdString();
    for (const std::string& f : Faults(form)) ADD_FAILURE() << what << " — " << f;
    QWidget* shown = pages->currentWidget();
    QStringList texts;
    std::vector<QRect> captions;
    for (QLabel* label : shown->findChildren<QLabel*>()) {
      if (!label->isVisibleTo(shown)) continue;
      texts << label->text();
      captions.push_back(QRect(label->mapTo(shown, QPoint(0, 0)), label->size()));
    }
    EXPECT_TRUE(texts.join(u'\n').contains(QStringLiteral("INFORMACJA O WYSOKOŚCI PRZYCHODU (DOCHODU)")))
        << what << ": " << texts.join(u'\n').toStdString();
    // A field without its caption on its row could be any of the form's boxes.
    for (QLineEdit* input : shown->findChildren<QLineEdit*>()) {
      if (!input->isVisibleTo(shown)) continue;
      const QRect box(input->mapTo(shown, QPoint(0, 0)), input->size());
      EXPECT_TRUE(std::any_of(captions.begin(), captions.end(),
                              [&box](const QRect& caption) {
                                return caption.left() > box.right() && caption.top() < box.bottom() &&
                                       caption.bottom() > box.top();
                              }))
          << what << ": pole bez opisu na wysokości " << box.top();
    }
    if (Offscreen() && GetParam() == platform::testing::Backend::YearFolders) {
      EXPECT_TRUE(LooksLike(*form.content(), "ift1-strona-" + std::to_string(page + 1)));
    }
  }
}

// A cell as a reader compares it: the blanks grouping thousands aside, a number by its value (the
// desktop shows an amount's grosze, "1 230,00", where the script lists 1230).
QString Compared(QString cell) {
  cell.remove(u' ').remove(QChar(0xA0));
  bool number = false;
  const double value = QString(cell).replace(u',', u'.').toDouble(&number);
  return number ? QString::number(value, 'f', 2) : cell;
}

// A list's page as the host's script prints it ("list"): each row's cells and the footer's, every
// column shown.
struct ListedPage {
  QStringList headings;
  std::vector<QStringList> rows;
  QStringList footer;  // empty: no footer
};
QStringList Cells(const std::string& line) {  // " a | b |"
  QStringList cells = QString::fromStdString(line).split(u'|');
  cells.removeLast();
  return cells;
}
std::vector<ListedPage> ListedPages(const std::string& output) {
  std::vector<ListedPage> pages;
  bool inPage = false;
  std::istringstream lines(output);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.rfind("| ", 0) == 0) {
      pages.emplace_back().headings = Cells(line.substr(1));
      inPage = true;
    } else if (inPage && line.size() > 3 && line[2] == '|' && (line[0] == ' ' || line[0] == '>')) {
      pages.back().rows.push_back(Cells(line.substr(3)));
    } else if (inPage && line.rfind("  Razem:", 0) == 0) {
      pages.back().footer = Cells(line.substr(8));
    } else {
      inPage = false;
    }
  }
  return pages;
}

// The rows and totals the list window's grid painted against the page the host printed, cell by cell.
void ExpectPainted(Window& list, const ListedPage& printed) {
  QAbstractScrollArea& grid = GridOf(ViewOf(list));
  const QStringList painted = InSight(grid, "wiersze");
  ASSERT_EQ(static_cast<size_t>(painted.size()), printed.rows.size()) << list.title() << ":\n"
                                                                      << painted.join(u'\n').toStdString();
  for (size_t r = 0; r < printed.rows.size(); ++r) {
    const QStringList shown = painted[static_cast<int>(r)].split(QStringLiteral(" | "));
    ASSERT_EQ(shown.size(), printed.rows[r].size()) << painted[static_cast<int>(r)].toStdString();
    for (int c = 0; c < shown.size(); ++c)
      EXPECT_EQ(Compared(shown[c]).toStdString(), Compared(printed.rows[r][c]).toStdString())
          << list.title() << ", wiersz " << r << ", kolumna " << c;
  }
  const QStringList totals = grid.property("sumy").toStringList();
  ASSERT_EQ(totals.size(), printed.footer.size()) << list.title() << ": " << totals.join(u'|').toStdString();
  for (int c = 0; c < totals.size(); ++c)
    EXPECT_EQ(Compared(totals[c]).toStdString(), Compared(printed.footer[c]).toStdString())
        << list.title() << ", suma kolumny " << c;
}

// The source tree: this program's test data lies in platform/desktop/tests/testdata.
std::filesystem::path Sources() {
  return std::filesystem::path(KSIEGI_TESTDATA).parent_path().parent_path().parent_path().parent_path();
}

// A bookkeeper's path on the desktop: the host's script of a new company's first day (the company, two
// contractors and four accounts set up from the menu's windows, two sales typed into the entry editor,
// posted; the VAT register of sales narrowed to another month and back and printed, the tax book, the
// journal filtered, printed and whole) worked through the widgets, and run headless by the host program,
// a process of its own, on a new company of the same backend: each list the desktop paints shows the
// rows and totals the host printed at that line. Every window the path opens is whole, and the journal
// scrolls sideways to its amounts and total.
TEST_P(WholeWindowsTest, BookkeepersPathShowsWhatTheHostLists) {
  const std::filesystem::path script = Sources() / "platform/host/tests/scripts/nowa-firma.script";
  std::optional<platform::testing::HostProgram> headless;
  try {
    headless.emplace(GetParam());
  } catch (const std::runtime_error& e) {
    FAIL() << e.what();
  }
  std::vector<std::string> arguments = headless->company("firma", 2024, 3);
  arguments.insert(arguments.end(), {"--script", script.string()});
  const platform::testing::HostRun run = headless->run(arguments);
  ASSERT_EQ(run.status, 0) << run.output;
  const std::vector<ListedPage> pages = ListedPages(run.output);
  ASSERT_GE(pages.size(), 8U) << run.output;

  DodajMenuGlowne();
  Settle();  // the menu bar follows the model's menu
  size_t lists = 0;
  DesktopScript(script).run(
      [](Window& opened) {
        for (const std::string& f : Faults(ViewOf(opened))) ADD_FAILURE() << f;
      },
      [&](Window& list, size_t n) {
        ++lists;
        ASSERT_LT(n, pages.size()) << "host wypisał mniej list";
        ExpectPainted(list, pages[n]);
        if (list.className() != "PlanDziennika") return;
        // The journal scrolled to its amounts: the gross total in sight.
        const ListedPage& page = pages[n];
        const auto brutto = page.headings.indexOf(QStringLiteral(" Brutto "));
        ASSERT_GE(brutto, 0) << page.headings.join(u'|').toStdString();
        QAbstractScrollArea& grid = GridOf(ViewOf(list));
        grid.setFocus(Qt::OtherFocusReason);
        for (int i = 0; i < 40 && !InSight(grid, "kolumny").contains("Brutto"); ++i)
          QTest::keyClick(&grid, Qt::Key_Right);
        const QStringList footer = InSight(grid, "stopka");
        EXPECT_TRUE(footer.contains("Razem")) << footer.join(", ").toStdString();
        EXPECT_TRUE(std::any_of(footer.begin(), footer.end(), [&](const QString& total) {
          return Compared(total) == Compared(page.footer[brutto]);
        })) << footer.join(", ").toStdString();
        grid.horizontalScrollBar()->setValue(0);
      });
  EXPECT_EQ(lists, pages.size()) << "na pulpicie i w skrypcie tyle samo list";
}

KSIEGI_BOTH_BACKENDS(WholeWindowsTest);

}  // namespace
}  // namespace platform
