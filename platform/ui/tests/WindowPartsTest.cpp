// The smaller parts of the model: tab groups, the array browser, the branching list, the progress and
// wait windows, the options window with its pages, the main window's list, and what describe() shows of
// a window.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/services/BackgroundJob.h"
#include "platform/services/Signal.h"
#include "platform/testing/ModalScript.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/testing/TestUser.h"
#include "platform/ui/Button.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/GRUPAZAKLADEK.h"
#include "platform/ui/KOMORKALICZBY.h"
#include "platform/ui/KOMORKATEKSTOWA.h"
#include "platform/ui/MainWindow.h"
#include "platform/ui/OKNOEDYCJIOPCJI.h"
#include "platform/ui/Obrazki.h"
#include "platform/ui/OknoOczekiwania.h"
#include "platform/ui/OknoPostepu.h"
#include "platform/ui/OpcjeCustom.h"
#include "platform/ui/POLEROZGALEZIONE.h"
#include "platform/ui/POLETEKSTOWE.h"
#include "platform/ui/POLEZAZNACZENIA.h"
#include "platform/ui/Przegladarka.h"
#include "platform/ui/PrzyciskZIkona.h"
#include "platform/ui/UiError.h"
#include "platform/ui/XBPCUSTOMMENU.h"

namespace platform {
namespace {

class WindowPartsTest : public ::testing::Test {
 protected:
  void TearDown() override { GOkno().closeAll(); }
};

TEST_F(WindowPartsTest, TabGroupPagesParentTheirFieldsAndMarkByTheirState) {
  Window window(nullptr, {800, 640}, "Dokument");
  auto& tabs = window.drawingArea().add<GRUPAZAKLADEK>(Point{385, 75}, Size{0, 215});
  tabs.dodaj("VAT");
  Zakladka& health = tabs.dodaj("Zdrowotne", [&] { return false; });
  auto& box = health.add<POLEZAZNACZENIA>(Point{10, 260}, "Nie podlega zdrowotnemu");
  EXPECT_EQ(tabs.aktywna(), 1);
  tabs.ustawAktywna(2);
  EXPECT_EQ(tabs.zakladka[2], &health);
  EXPECT_EQ(box.window(), &window);
  EXPECT_THROW(tabs.ustawAktywna(3), UiError);
  EXPECT_FALSE(health.marked());
}

TEST_F(WindowPartsTest, ArrayBrowserColumnsReadTheCurrentRow) {
  Window window(nullptr, {400, 300}, "Pozycje");
  auto& browser = window.drawingArea().add<Przegladarka>(Point{5, 40}, Size{390, 250});
  browser.aArray = {Array{Date::fromYmd(2024, 1, 31), Decimal(1200)},
                    Array{Date::fromYmd(2024, 2, 29), Decimal(950)}};
  browser.addColumn([&]() -> Value { return browser.wiersz().asArray()[1]; }, 12, "Wartość", "N");
  int marked = 0;
  browser.itemMarked = [&] { ++marked; };
  browser.update();
  EXPECT_EQ(browser.nPos, 1);
  browser.goBottom();
  EXPECT_EQ(browser.wiersz().asArray()[1], Value(950));
  browser.down();  // already on the last row
  EXPECT_EQ(marked, 1);
  const auto cells = browser.cells();
  ASSERT_EQ(cells.size(), 2u);
  EXPECT_EQ(cells[0][0], Value(1200));
  EXPECT_EQ(browser.nPos, 2) << "painting keeps the cursor";
  browser.aArray.clear();
  browser.update();
  EXPECT_EQ(browser.nPos, 0);
  EXPECT_TRUE(browser.wiersz().isNil());
}

TEST_F(WindowPartsTest, ArrayBrowserCellsWriteTheEditedValueBackIntoItsElement) {
  Window window(nullptr, {400, 300}, "Pozycje noty");
  auto& browser = window.drawingArea().add<Przegladarka>(Point{5, 40}, Size{390, 250});
  browser.aArray = {Array{Value("Usługa"), Decimal(100)}, Array{Value("Towar"), Decimal(50)}};
  browser.update();
  auto& amount = browser.add<KOMORKALICZBY>(Point{200, 100});
  amount.ustaw(10, 2, true);
  amount.UstawDana(browser.aArray[1].asArray()[1]);
  amount.ustawZwrot(2, 2);
  int changed = 0;
  amount.bZmiana = [&] { ++changed; };
  amount.enter("75,5");
  EXPECT_EQ(browser.aArray[1].asArray()[1], Value(Decimal::fromUnits(755, 1)));
  EXPECT_EQ(changed, 1);

  auto& name = browser.add<KOMORKATEKSTOWA>(Point{10, 100}, 20);
  name.ustawZwrot(3, 1);  // no such row: nothing is written, nothing breaks
  name.enter("Inna");
  name.ustawZwrot(1, 1);
  name.enter("Usługa transportowa");
  EXPECT_EQ(browser.aArray[0].asArray()[0], Value("Usługa transportowa"));
  name.destroy();
  EXPECT_EQ(name.status, 0);
  EXPECT_THROW(name.type("x"), UiError);
}

// A list of choices per row: pictures mark the chosen column, Left and Right move a cell cursor within
// the columns, and a cell picked runs its column's block with the cell's row while the cursor stays
// for the block to move; a column without a block marks the cell and selects the row.
TEST_F(WindowPartsTest, ArrayBrowserCellCursorMovesAndPicksCells) {
  Window window(nullptr, {400, 300}, "Uprawnienia");
  auto& browser = window.drawingArea().add<Przegladarka>(Point{5, 40}, Size{390, 250});
  browser.aArray = {Array{Value("Pierwsza"), Value("T")}, Array{Value("Druga"), Value("N")},
                    Array{Value("Trzecia"), Value("?")}};
  browser.cursorMode = 2;
  browser.colPos = 1;
  browser.addColumn([&]() -> Value { return browser.wiersz().asArray()[0]; }, 20, "Funkcja");
  std::vector<std::string> picked;
  for (const char* dostep : {"T", "N"}) {
    browser.addColumn(
        [&browser, dostep]() -> Value {
          return browser.wiersz().asArray()[1] == Value(dostep) ? kXbpBitmapYes : kXbpBitmapNo;
        },
        1, dostep);
    browser.obrazkowa(browser.colCount());
    browser.naWyborKomorki(browser.colCount(), [&picked, &browser, dostep](int row) {
      picked.push_back(std::string(dostep) + std::to_string(row) + "@" + std::to_string(browser.nPos));
    });
  }
  int marked = 0;
  int selected = 0;
  browser.itemMarked = [&] { ++marked; };
  browser.itemSelected = [&] { ++selected; };
  browser.update();
  EXPECT_EQ(browser.rowPos, 1);

  std::ostringstream page;
  browser.describePage(page);
  EXPECT_EQ(page.str(),
            "| Funkcja | T | N |\n"
            ">| Pierwsza | ✓ |  |\n"
            " | Druga |  | ✓ |\n"
            " | Trzecia |  |  |\n");

  constexpr int kLewo = 65536 + 0x25;
  constexpr int kPrawo = 65536 + 0x27;
  const struct {
    int key;
    int column;
  } moves[] = {{kPrawo, 2}, {kPrawo, 3}, {kPrawo, 3}, {kLewo, 2}, {kLewo, 1}, {kLewo, 1}};
  for (const auto& m : moves) {
    browser.key(m.key);
    EXPECT_EQ(browser.colPos, m.column);
  }
  EXPECT_EQ(marked, 4) << "a move that stays on its cell marks nothing";

  browser.wybierzKomorke(3, 3);
  EXPECT_EQ(picked, std::vector<std::string>{"N3@1"}) << "the column's block moves the cursor itself";
  EXPECT_EQ(browser.nPos, 1);
  browser.wybierzKomorke(2, 1);
  EXPECT_EQ(browser.nPos, 2);
  EXPECT_EQ(browser.rowPos, 2);
  EXPECT_EQ(selected, 1);
  browser.wybierzKomorke(4, 2);  // past the last row: nothing
  browser.oznaczKomorke(2, 2);
  EXPECT_EQ(browser.colPos, 2);
  EXPECT_EQ(picked.size(), 1u);

  browser.cursorMode = 3;  // a row cursor: the columns are no cursor's
  browser.key(kPrawo);
  EXPECT_EQ(browser.colPos, 2);
}

// Items under items, the cursor moved by text (each move marks) and the item under it opened; the tree
// shown a line an item under the list's own line.
TEST_F(WindowPartsTest, BranchingListMarksAndOpensTheItemUnderItsCursor) {
  Window window(nullptr, {400, 300}, "Drzewo");
  auto& lista = window.drawingArea().add<POLEROZGALEZIONE>(Point{10, 10}, Size{380, 280});
  std::vector<std::string> zdarzenia;
  lista.itemMarked = [&] { zdarzenia.push_back("zaznaczono " + lista.getData().toText()); };
  lista.itemSelected = [&] { zdarzenia.push_back("otwarto " + lista.getData().toText()); };
  lista.create();
  lista.selectFirst();
  EXPECT_EQ(lista.current(), nullptr);
  lista.addItem("Pierwsza", Value("1"));
  POLEROZGALEZIONEITEM& galaz = lista.addItem("Gałąź");
  lista.addItem("Liść", Value("2"), &galaz);
  lista.addItem("Liść", Value("3"));
  lista.selectFirst();
  lista.mark("Liść");  // the first in the list's order: under the branch
  lista.open();
  lista.mark("Gałąź");
  lista.open();  // a heading carries nothing: opened all the same, the code decides
  EXPECT_EQ(zdarzenia, (std::vector<std::string>{"zaznaczono 1", "zaznaczono 2", "otwarto 2", "zaznaczono ",
                                                 "otwarto "}));
  EXPECT_THROW(lista.mark("Brak"), UiError);
  std::ostringstream opis;
  window.describe(opis);
  EXPECT_NE(opis.str().find("    POLEROZGALEZIONE @10,10 380x280\n"
                            "      - Pierwsza\n"
                            "      > Gałąź\n"
                            "        - Liść\n"
                            "      - Liść\n"),
            std::string::npos)
      << opis.str();
  lista.clear();
  EXPECT_EQ(lista.current(), nullptr);
  EXPECT_TRUE(lista.items().empty());
}

TEST_F(WindowPartsTest, PopUpMenuRunsThePickedItemAfterClosing) {
  auto script = std::make_shared<ModalScript>();
  FrontEndScope scope(script);
  Window window(nullptr, {800, 500}, "Dziennik");
  auto& button = window.drawingArea().add<PrzyciskZIkona>(Point{10, 10}, Size{100, 25}, "Zestawienie");
  std::string chosen;
  button.activate = [&] {
    XBPCUSTOMMENU menu(button);
    menu.create();
    menu.addItem("~Ogólne", [&] { chosen = "ogólne"; });
    const int byAccount = menu.addItem("Według ~kont księgowych", [&] { chosen = "konta"; });
    menu.disableItem(byAccount);
    menu.popUp(button, {0, 0});
  };
  script
      ->then("Menu",
             [](Window& menu) {
               EXPECT_THROW(menu.button("Według kont księgowych").press(), UiError) << "disabled";
               menu.button("Ogólne").press();
             })
      .then("Menu", [](Window& menu) { menu.close(); });
  button.press();
  EXPECT_EQ(chosen, "ogólne");
  chosen.clear();
  button.press();
  EXPECT_EQ(chosen, "") << "closed with nothing chosen";
  EXPECT_TRUE(script->finished());
}

TEST_F(WindowPartsTest, PopUpMenuLinesStandBetweenItemsAndTakeNoNumber) {
  Window window(nullptr, {800, 500}, "Dziennik");
  auto& button = window.drawingArea().add<PrzyciskZIkona>(Point{10, 10}, Size{100, 25}, "Inne");
  XBPCUSTOMMENU menu(button);
  menu.create();
  EXPECT_EQ(menu.addItem("Edytuj", nullptr), 1);
  menu.addSeparator();
  EXPECT_EQ(menu.addItem("Drukuj", nullptr), 2) << "the line takes no number";
  menu.disableItem(2);
  EXPECT_EQ(menu.itemCount(), 2);
  ASSERT_EQ(menu.entries().size(), 3U);
  EXPECT_EQ(menu.entries()[1]->className(), "MenuSeparator");
  EXPECT_THROW(menu.button("Drukuj").press(), UiError) << "the second item, below the line, is disabled";
  // From the top down: each entry lies above the next, the window as tall as all of them.
  for (size_t i = 1; i < menu.entries().size(); ++i) {
    const Control& above = *menu.entries()[i - 1];
    const Control& below = *menu.entries()[i];
    EXPECT_EQ(above.position().y, below.position().y + below.currentSize().height) << i;
  }
  EXPECT_EQ(menu.entries().back()->position().y, 0);
  EXPECT_EQ(menu.currentSize().height,
            menu.entries().front()->position().y + menu.entries().front()->currentSize().height);
  std::ostringstream opis;
  menu.describe(opis);
  const std::string tekst = opis.str();
  const size_t edytuj = tekst.find("\"Edytuj\""), linia = tekst.find("MenuSeparator"),
               drukuj = tekst.find("\"Drukuj\"");
  ASSERT_NE(linia, std::string::npos) << tekst;
  EXPECT_LT(edytuj, linia) << tekst;
  EXPECT_LT(linia, drukuj) << tekst;
  EXPECT_NE(tekst.find("────", linia), std::string::npos) << "shown as a line: " << tekst;
}

TEST_F(WindowPartsTest, ProgressWindowReportsEachStepAndTheUserMayCloseIt) {
  TestUser user;
  std::vector<long long> seen;
  user.atProgress = [&](OknoPostepu& window) {
    seen.push_back(window.done());
    if (window.done() == 2) window.close();  // the user's cancel
  };
  OknoPostepu progress(3, "Przeliczanie");
  EXPECT_EQ(GOkno().active(), &progress);
  progress.Zrob();
  EXPECT_TRUE(progress.isOpen());
  progress.zrob();
  EXPECT_EQ(progress.done(), 2);
  EXPECT_FALSE(progress.isOpen()) << "a caller checking isOpen() after the step stops";
  EXPECT_EQ(seen, (std::vector<long long>{1, 2}));
  EXPECT_TRUE(GOkno().windows().empty());
}

// The user presses the wait window's Anuluj while the worker runs; the caller's wait ends at once, with
// no answer, and the worker's late answer reaches nobody.
TEST_F(WindowPartsTest, WaitWindowAnulujEndsTheWaitAtOnce) {
  auto release = std::make_shared<Signal>();
  auto done = std::make_shared<Signal>();
  BackgroundJob<std::string> job(
      [release] {
        release->wait(6000);
        return std::string("późno");
      },
      done);
  OknoOczekiwania wait("Trwa pobieranie tabeli kursów", {}, {}, done);
  TestUser user;
  int pumpsAtPress = 0;
  user.whileWaiting = [&] {
    if (user.pumps() < 3) return;  // the worker runs on for a few steps
    ASSERT_EQ(pumpsAtPress, 0) << "events handled after Anuluj";
    pumpsAtPress = user.pumps();
    GOkno().active()->button("Anuluj").press();
  };
  EXPECT_FALSE(job.wait(1).has_value());
  EXPECT_EQ(pumpsAtPress, 3);
  EXPECT_EQ(user.pumps(), 3) << "the wait ended on the press, with no further step";
  EXPECT_FALSE(release->isRaised()) << "the worker was still running";
  std::ostringstream shown;
  wait.describe(shown);
  EXPECT_NE(shown.str().find("[anulowane]"), std::string::npos) << shown.str();
  wait.destroy();
  release->signal();
}

class TestPage : public OpcjeCustom {
 public:
  TestPage(Control& parent, std::string& store) : OpcjeCustom(parent), store_(store) {}
  static int Count() { return 2; }
  void tworzPola(int& nY) override {
    header(nY, "Numeracja");
    nY -= 30;
    prefix_ = &add<POLETEKSTOWE>(Point{260, nY}, Size{300, 20}, 5);
    nY -= 30;
  }
  void wczytaj() override { prefix_->UstawDana(store_); }
  bool poprawnie() override { return !prefix_->PobierzDana().asText().empty(); }
  bool zapisz() override {
    if (prefix_->PobierzDana().asText() == "ZAJ") return false;  // the store is held: nothing kept
    store_ = prefix_->PobierzDana().asText();
    return true;
  }
  std::string scope() const override { return "USTAW"; }
  POLETEKSTOWE* prefix_ = nullptr;

 private:
  std::string& store_;
};

TEST_F(WindowPartsTest, OptionsWindowSavesOnlyWhenEveryPageIsRight) {
  std::string store = "DW";
  OKNOEDYCJIOPCJI::zarejestrujGrupe(
      "Testowe", [&](OKNOEDYCJIOPCJI& w) { w.dodaj<TestPage>("Numeracja", TestPage::Count(), store); });
  OKNOEDYCJIOPCJI* window = OKNOEDYCJIOPCJI::Stworz("Testowe");
  ASSERT_NE(window, nullptr);
  auto* page = static_cast<TestPage*>(window->strony().at(0));
  EXPECT_EQ(page->prefix_->PobierzDana(), Value("DW"));
  EXPECT_EQ(page->prefix_->position().y, 30) << "two rows: the heading at 60, the field one row lower";
  page->prefix_->enter("");
  window->button("OK").press();
  EXPECT_TRUE(window->isOpen()) << "a page refused";
  page->prefix_->enter("ZAJ");
  window->button("OK").press();
  EXPECT_TRUE(window->isOpen()) << "a page could not store its values";
  EXPECT_EQ(page->prefix_->PobierzDana(), Value("ZAJ")) << "the user's value stays in the window";
  EXPECT_EQ(store, "DW");
  page->prefix_->enter("WEW");
  window->button("OK").press();
  EXPECT_FALSE(window->isOpen());
  EXPECT_EQ(store, "WEW");

  ScriptedDialogs dialogs({{DialogKind::Niepowodzenie, "Brak grupy opcji „Nieznana”"}});
  EXPECT_EQ(OKNOEDYCJIOPCJI::Stworz("Nieznana"), nullptr);
}

TEST_F(WindowPartsTest, DescribeShowsWhatARendererNeeds) {
  Window window(nullptr, {400, 300}, "Opis");
  auto& field = window.drawingArea().add<POLETEKSTOWE>(Point{140, 430}, Size{230, 20}, 45);
  field.create(6);
  field.wymagane();
  field.UstawDana("FV/1");
  std::ostringstream out;
  window.describe(out);
  EXPECT_NE(out.str().find("POLETEKSTOWE @140,430 230x20 [wymagane] = \"FV/1\""), std::string::npos)
      << out.str();
  EXPECT_EQ(field.helpTopic(), 6);
}

}  // namespace
}  // namespace platform
