// The controls on the desktop that the windows of the books share, driven as a user drives them: the
// main window's menu, a tab group, a pop-up menu picked by its accelerator, a button by Alt and its
// letter, a catalogue field's button, an in-place cell of the array browser whose typing goes back into
// its element, a field of a class the desktop does not know and a control added to a window already
// shown. Each checks what the model got.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QColor>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include "DesktopTesting.h"
#include "platform/desktop/MainWindowView.h"
#include "platform/ui/CiemnaRamka.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/GRUPAZAKLADEK.h"
#include "platform/ui/KOMORKATEKSTOWA.h"
#include "platform/ui/MainWindow.h"
#include "platform/ui/Napis.h"
#include "platform/ui/POLEKLIENTA.h"
#include "platform/ui/POLEKONTAKSIEGOWEGO.h"
#include "platform/ui/POLETEKSTOWE.h"
#include "platform/ui/Przegladarka.h"
#include "platform/ui/PrzyciskZIkona.h"
#include "platform/ui/XBPCUSTOMMENU.h"

namespace platform {
namespace {

using namespace desktop_testing;

class ControlsTest : public ::testing::Test {
 protected:
  void SetUp() override { window_ = std::make_unique<Window>(nullptr, Size{400, 300}, "Kontrolki"); }
  void TearDown() override {
    window_.reset();
    Settle();
  }
  DrawingArea& area() { return window_->drawingArea(); }
  WindowView& shown() {
    window_->show();
    Settle();
    return ViewOf(*window_);
  }

  std::unique_ptr<Window> window_;
};

// The action of the menu bar's item under the top caption, as Qt shows them ("&" for "~").
QAction* MenuAction(QMenuBar& bar, const QString& top, const QString& item) {
  for (QAction* menu : bar.actions()) {
    if (!menu->menu() || menu->text() != top) continue;
    for (QAction* action : menu->menu()->actions()) {
      if (action->text() == item) return action;
    }
  }
  return nullptr;
}

TEST_F(ControlsTest, MainWindowMenuPicksTheModelsItemsAndHoldsTheWindows) {
  int picked = 0;
  GOkno().addMenuItem("~Kartoteki", "~Kontrahenci", [&] { ++picked; });
  Settle();
  MainWindowView& main = *Desktop().mainWindow();
  QAction* contractors = MenuAction(*main.menuBar(), "&Kartoteki", "&Kontrahenci");
  ASSERT_NE(contractors, nullptr) << "the model's menu, with its accelerators";
  contractors->trigger();
  EXPECT_EQ(picked, 1);

  GOkno().enableMenuItem("Kartoteki", "Kontrahenci", false);
  GOkno().addMenuItem("Kartoteki", "Waluty", [] {});
  Settle();
  contractors = MenuAction(*main.menuBar(), "&Kartoteki", "&Kontrahenci");
  ASSERT_NE(contractors, nullptr);
  EXPECT_FALSE(contractors->isEnabled()) << "a disabled item cannot be picked";
  EXPECT_NE(MenuAction(*main.menuBar(), "&Kartoteki", "Waluty"), nullptr) << "an item added later shows";

  WindowView& view = shown();
  EXPECT_TRUE(main.area()->isAncestorOf(view.frame())) << "a window opens inside the main window";
  EXPECT_EQ(main.area()->activeSubWindow(), view.frame());
}

TEST_F(ControlsTest, MainWindowMenuDrawsItsLinesAndItsDarkScheme) {
  GOkno().addMenuItem("~Pomocnicze", "~Instrukcja", [] {});
  GOkno().addMenuSeparator("~Pomocnicze");
  GOkno().addMenuItem("~Pomocnicze", "~O programie", [] {});
  GOkno().setDarkMenu(true);
  UstawCiemnaRamke(true);
  Settle();
  MainWindowView& main = *Desktop().mainWindow();
  EXPECT_EQ(main.palette().color(QPalette::Window), QColor(59, 59, 59)) << "the dark frame";
  ASSERT_NE(MenuAction(*main.menuBar(), "&Pomocnicze", "&O programie"), nullptr);
  QList<QAction*> actions;
  for (QAction* menu : main.menuBar()->actions())
    if (menu->menu() && menu->text() == "&Pomocnicze") actions = menu->menu()->actions();
  ASSERT_EQ(actions.size(), 3);
  EXPECT_TRUE(actions[1]->isSeparator()) << "the line between the groups";
  EXPECT_FALSE(actions[0]->isSeparator());
  EXPECT_TRUE(main.menuBar()->styleSheet().contains("rgb(59, 59, 59)")) << "the dark scheme's background";

  GOkno().setDarkMenu(false);
  UstawCiemnaRamke(false);
  GOkno().removeMenu("Pomocnicze");
  Settle();
  EXPECT_TRUE(main.menuBar()->styleSheet().isEmpty());
  EXPECT_NE(main.palette().color(QPalette::Window), QColor(59, 59, 59));
  EXPECT_EQ(MenuAction(*main.menuBar(), "&Pomocnicze", "&O programie"), nullptr) << "the menu taken away";
}

TEST_F(ControlsTest, TabGroupOpensTheTabTheUserClicksAndTheOneTheProgramOpens) {
  auto& tabs = area().add<GRUPAZAKLADEK>(Point{5, 5}, Size{390, 250});
  tabs.dodaj("~Ogólne");
  bool remarks = false;
  tabs.dodaj("~Uwagi", [&] { return remarks; });
  tabs.zakladka[2]->add<POLETEKSTOWE>(Point{10, 150}, Size{200, 22});
  tabs.ustawAktywna(1);
  WindowView& view = shown();
  auto& widget = WidgetOf<QTabWidget>(tabs);
  EXPECT_EQ(widget.count(), 2);
  EXPECT_EQ(widget.tabText(1), "&Uwagi");
  widget.setCurrentIndex(1);  // the user's click on the tab
  EXPECT_EQ(tabs.aktywna(), 2);
  tabs.ustawAktywna(1);
  Settle();
  EXPECT_EQ(widget.currentIndex(), 0);
  QTest::keyClick(view.frame(), Qt::Key_U, Qt::AltModifier);
  EXPECT_EQ(tabs.aktywna(), 2) << "Alt and the tab's letter open it";
}

TEST_F(ControlsTest, ButtonIsPressedByAltAndItsLetterWithTheTypingHandedOverFirst) {
  auto& name = area().add<POLETEKSTOWE>(Point{10, 200}, Size{200, 22});
  auto& save = area().add<PrzyciskZIkona>(Point{10, 10}, Size{100, 25}, "~Zapisz", 9);
  std::string saved;
  save.activate = [&] { saved = name.text(); };
  WindowView& view = shown();
  TypeInto(WidgetOf<QLineEdit>(name), "Kowalski");
  QTest::keyClick(view.frame(), Qt::Key_Z, Qt::AltModifier);
  EXPECT_EQ(saved, "Kowalski");
}

// Typing the focus never left (its window was not the active one when it came, so the focus moved
// elsewhere as the window became active) is handed over before a button's press: nothing typed is lost.
TEST_F(ControlsTest, ButtonHandsOverTypingTheFocusLeftBehind) {
  auto& other = area().add<POLETEKSTOWE>(Point{10, 200}, Size{200, 22});
  auto& name = area().add<POLETEKSTOWE>(Point{10, 150}, Size{200, 22});
  auto& save = area().add<PrzyciskZIkona>(Point{10, 10}, Size{100, 25}, "Zapisz", 9);
  std::string saved;
  save.activate = [&] { saved = name.text(); };
  WindowView& view = shown();
  WidgetOf<QLineEdit>(other).setFocus(Qt::OtherFocusReason);
  Settle();
  auto& typed = WidgetOf<QLineEdit>(name);
  ASSERT_FALSE(typed.hasFocus());
  QTest::keyClicks(&typed, "Kowalski");  // straight to the widget, which never had the focus
  Settle();
  Click(view, QStringLiteral("Zapisz"));
  EXPECT_EQ(saved, "Kowalski");
}

// Enter in a text field presses the window's default button, not the first one that could be pressed,
// with the typing handed over first.
TEST_F(ControlsTest, EnterInAFieldPressesTheDefaultButton) {
  auto& name = area().add<POLETEKSTOWE>(Point{10, 200}, Size{200, 22});
  auto& cancel = area().add<PrzyciskZIkona>(Point{10, 10}, Size{100, 25}, "Anuluj", 24);
  auto& ok = area().add<PrzyciskZIkona>(Point{120, 10}, Size{100, 25}, "OK", 9);
  ok.isDefault = true;
  std::string pressed;
  cancel.activate = [&] { pressed += "Anuluj;"; };
  ok.activate = [&] { pressed += "OK " + name.text() + ";"; };
  shown();
  QLineEdit& field = WidgetOf<QLineEdit>(name);
  TypeInto(field, "Kowalski");
  QTest::keyClick(&field, Qt::Key_Return);
  Settle();
  EXPECT_EQ(pressed, "OK Kowalski;");
}

TEST_F(ControlsTest, PopUpMenuItemIsPickedByItsLetterAndADisabledOneIsNot) {
  auto& button = area().add<PrzyciskZIkona>(Point{10, 10}, Size{120, 25}, "Zestawienie");
  std::string chosen;
  button.activate = [&] {
    XBPCUSTOMMENU menu(button);
    menu.create();
    menu.addItem("~Ogólne", [&] { chosen = "ogólne"; });
    menu.addSeparator();
    menu.disableItem(menu.addItem("Według ~kont", [&] { chosen = "konta"; }));
    menu.popUp(button, {0, 0});
  };
  shown();
  {
    WhenShown user([](QWidget& popup) {
      auto* menu = dynamic_cast<QMenu*>(&popup);
      ASSERT_NE(menu, nullptr);
      ASSERT_EQ(menu->actions().size(), 3);
      EXPECT_EQ(menu->actions()[0]->text(), "&Ogólne") << "the items from the top";
      EXPECT_TRUE(menu->actions()[1]->isSeparator()) << "the line between them";
      EXPECT_FALSE(menu->actions()[2]->isEnabled());
      QTest::keyClick(menu, Qt::Key_K);  // the disabled item's letter
      QTest::keyClick(menu, Qt::Key_O);
    });
    Click(ViewOf(*window_), "Zestawienie");
  }
  Settle();
  EXPECT_EQ(chosen, "ogólne");
  chosen.clear();
  {
    WhenShown user([](QWidget& popup) { QTest::keyClick(&popup, Qt::Key_Escape); });
    Click(ViewOf(*window_), "Zestawienie");
  }
  Settle();
  EXPECT_EQ(chosen, "") << "closed with nothing chosen";
  EXPECT_EQ(GOkno().active(), window_.get()) << "the menu's window is gone";
}

TEST_F(ControlsTest, CatalogueFieldsButtonOpensItsList) {
  auto& contractor = area().add<POLEKLIENTA>(Point{10, 200}, Size{200, 22});
  // A catalogue nobody registered a list for.
  auto& other = area().add<POLEKONTAKSIEGOWEGO>(Point{10, 150}, Size{200, 22}, "KONTAK2");
  int opened = 0;
  contractor.lista = [&] { ++opened; };
  shown();
  auto* button = WidgetOf<QLineEdit>(contractor).findChild<QToolButton*>();
  ASSERT_NE(button, nullptr);
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(window_->focused(), &contractor) << "the field the list is for has the focus";
  EXPECT_FALSE(WidgetOf<QLineEdit>(other).findChild<QToolButton*>()->isEnabled())
      << "no list: the button does nothing";
}

TEST_F(ControlsTest, InPlaceCellTypingGoesBackIntoItsElement) {
  auto& browser = area().add<Przegladarka>(Point{5, 5}, Size{390, 250});
  browser.addColumn([&] { return browser.wiersz().asArray()[0]; }, 20, "Nazwa");
  browser.aArray = {Array{Value("Usługa")}, Array{Value("Towar")}};
  browser.update();
  auto& cell = browser.add<KOMORKATEKSTOWA>(Point{14, 190}, 20);
  cell.UstawDana(Value("Towar"));
  cell.ustawZwrot(2, 1);
  shown();
  QLineEdit& edit = WidgetOf<QLineEdit>(cell);
  EXPECT_TRUE(edit.isVisible()) << "the cell lies over the grid";
  TypeInto(edit, "Towar handlowy");
  QTest::keyClick(&edit, Qt::Key_Tab);
  Settle();
  EXPECT_EQ(browser.aArray[1].asArray()[0], Value("Towar handlowy"));
}

// An array browser's colour rule paints the cells of its rows; a row without colours, and the cursor's,
// keep the grid's own.
TEST_F(ControlsTest, AnArrayBrowsersRowColoursArePainted) {
  auto& browser = area().add<Przegladarka>(Point{5, 5}, Size{390, 250});
  browser.addColumn([&] { return browser.wiersz().asArray()[0]; }, 20, "Zdarzenie");
  browser.aArray = {Array{Value("pierwsze")}, Array{Value("błąd")}, Array{Value("zwykłe")}};
  const long long czerwony = 16777216 + 217 + 256 * 83 + 65536 * 79;
  browser.colorBlock = [&](const Kolumna&) -> Value {
    return browser.nPos == 2 ? Value(Array{Value(), Value(czerwony)}) : Value();
  };
  browser.update();
  shown();
  auto& grid = WidgetOf<QAbstractScrollArea>(browser);
  const QImage obraz = grid.viewport()->grab().toImage();
  const auto kolor = [&obraz](int wiersz) { return obraz.pixelColor(100, 20 + (wiersz - 1) * 20 + 10); };
  EXPECT_EQ(kolor(2), QColor(217, 83, 79));
  EXPECT_EQ(kolor(3), grid.viewport()->palette().base().color());
  EXPECT_NE(kolor(1), QColor(217, 83, 79)) << "the cursor's row";
}

// A field of a class made after the desktop was written: drawn and typed into as the field it derives from.
class PoleNumeruKonta : public POLETEKSTOWE {
 public:
  using POLETEKSTOWE::POLETEKSTOWE;
  std::string className() const override { return "PoleNumeruKonta"; }
};

TEST_F(ControlsTest, ControlOfALaterClassIsDrawnAsItsBase) {
  auto& account = area().add<PoleNumeruKonta>(Point{10, 200}, Size{300, 22}, 26);
  area().add<POLETEKSTOWE>(Point{10, 150}, Size{200, 22});
  shown();
  QLineEdit& edit = WidgetOf<QLineEdit>(account);
  EXPECT_EQ(edit.maxLength(), 26);
  TypeInto(edit, "61109010140000071219812874");
  QTest::keyClick(&edit, Qt::Key_Tab);
  Settle();
  EXPECT_EQ(account.text(), "61109010140000071219812874");
}

TEST_F(ControlsTest, ControlAddedToAShownWindowAppears) {
  shown();
  auto& label = area().add<Napis>(Point{10, 100}, "Dodany później");
  Settle();
  QLabel& widget = WidgetOf<QLabel>(label);
  EXPECT_TRUE(widget.isVisible());
  EXPECT_EQ(widget.text(), "Dodany później");
}

}  // namespace
}  // namespace platform
