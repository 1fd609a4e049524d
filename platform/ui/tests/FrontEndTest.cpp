// The front end: what the model reports to it (windows opened, activated and closed, a control's
// change, a browser's rows, the menu, dialogues, progress), front ends stacked over one another, and the
// headless one that a run without a user falls back on.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/Dialogs.h"
#include "platform/services/FrontEnd.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/MainWindow.h"
#include "platform/ui/Napis.h"
#include "platform/ui/OknoModalne.h"
#include "platform/ui/OknoPostepu.h"
#include "platform/ui/POLETEKSTOWE.h"
#include "platform/ui/PROSTYPRZYCISK.h"
#include "platform/ui/Przegladarka.h"
#include "platform/ui/UiError.h"

namespace platform {
namespace {

// Writes down each call, as a renderer would get it; modal windows are closed with their button "OK".
class Recorder : public FrontEnd {
 public:
  void runModal(Window& modal) override {
    log.push_back("modal " + modal.title());
    modal.button("OK").press();
  }
  void windowOpened(Window& window) override { log.push_back("open " + window.title()); }
  void windowActivated(Window& window) override { log.push_back("active " + window.title()); }
  void windowClosed(Window& window) override { log.push_back("closed " + window.title()); }
  void menuChanged(MainWindow&) override { log.push_back("menu"); }
  void controlChanged(Control& control) override { log.push_back("changed " + control.className()); }
  void rowsChanged(Control& browser) override { log.push_back("rows " + browser.className()); }
  void progressed(OknoPostepu& window) override { log.push_back("step " + std::to_string(window.done())); }
  bool answer(const DialogRequest& request, bool& rememberTicked) override {
    log.push_back("asked " + request.text);
    rememberTicked = false;
    return true;
  }

  std::vector<std::string> log;
  bool has(const std::string& entry) const { return std::find(log.begin(), log.end(), entry) != log.end(); }
  // The log without the controls' changes.
  std::vector<std::string> events() const {
    std::vector<std::string> out;
    for (const std::string& e : log)
      if (e.rfind("changed ", 0) != 0) out.push_back(e);
    return out;
  }
};

class FrontEndTest : public ::testing::Test {
 protected:
  void TearDown() override { GOkno().closeAll(); }
  std::shared_ptr<Recorder> recorder_ = std::make_shared<Recorder>();
  FrontEndScope scope_{recorder_};
};

TEST_F(FrontEndTest, WindowsAreReportedFromOpeningToClosing) {
  Window window(nullptr, {400, 300}, "Lista");
  window.show();
  Window other(nullptr, {400, 300}, "Inna");
  other.show();
  window.setInputFocus();
  other.destroy();
  window.destroy();
  EXPECT_EQ(recorder_->events(),
            (std::vector<std::string>{"open Lista", "active Lista", "open Inna", "active Inna",
                                      "active Lista", "closed Inna", "closed Lista"}));
}

TEST_F(FrontEndTest, ModalWindowIsHandedOverAfterItOpens) {
  OknoModalne modal({300, 100}, "Pytanie");
  modal.create();
  bool pressed = false;
  modal.drawingArea().add<PROSTYPRZYCISK>(Point{10, 10}, Size{80, 25}, "OK").activate = [&] {
    pressed = true;
    modal.destroy();
  };
  recorder_->log.clear();
  modal.show();
  EXPECT_TRUE(pressed);
  EXPECT_EQ(recorder_->events(),
            (std::vector<std::string>{"open Pytanie", "active Pytanie", "modal Pytanie", "closed Pytanie"}));
}

TEST_F(FrontEndTest, SettersAndTypingReportTheControl) {
  Window window(nullptr, {400, 300}, "Dokument");
  auto& label = window.drawingArea().add<Napis>(Point{10, 100}, "Numer");
  auto& field = window.drawingArea().add<POLETEKSTOWE>(Point{100, 100}, Size{200, 20}, 20);
  window.show();
  struct Case {
    const char* what;
    std::function<void()> change;
    std::vector<std::string> reported;
  };
  const std::vector<Case> cases = {
      {"caption", [&] { label.setCaption("Numer dokumentu"); }, {"changed Napis"}},
      {"position",
       [&] {
         label.setPos({10, 120});
       },
       {"changed Napis"}},
      {"size",
       [&] {
         field.setSize({220, 20});
       },
       {"changed POLETEKSTOWE"}},
      {"disabled", [&] { field.disable(); }, {"changed POLETEKSTOWE"}},
      {"enabled", [&] { field.enable(); }, {"changed POLETEKSTOWE"}},
      {"hidden", [&] { label.hide(); }, {"changed Napis"}},
      {"required", [&] { field.wymagane(); }, {"changed POLETEKSTOWE"}},
      {"program's value", [&] { field.UstawDana("FV/1"); }, {"changed POLETEKSTOWE"}},
      // Typing focuses the field first, then shows the value taken; leaving moves the focus away.
      {"typing", [&] { field.type("FV/2"); }, {"changed POLETEKSTOWE", "changed POLETEKSTOWE"}},
      {"leaving", [&] { field.leave(); }, {"changed POLETEKSTOWE"}},
      {"a control added",
       [&] {
         window.drawingArea().add<Napis>(Point{10, 80}, "Data");
       },
       {"changed drawingArea"}},
      {"the main window repainted", [] { GOkno().Aktualizuj(); }, {"changed GOkno"}},
  };
  for (const Case& c : cases) {
    recorder_->log.clear();
    c.change();
    EXPECT_EQ(recorder_->log, c.reported) << c.what;
  }
  EXPECT_EQ(field.PobierzDana(), Value("FV/2"));
}

TEST_F(FrontEndTest, BrowserReportsItsRowsWhenTheyOrTheCursorChange) {
  Window window(nullptr, {400, 300}, "Pozycje");
  auto& browser = window.drawingArea().add<Przegladarka>(Point{5, 40}, Size{390, 250});
  browser.aArray = {Array{Value("a")}, Array{Value("b")}};
  recorder_->log.clear();
  browser.update();
  browser.down();
  browser.down();  // already on the last row: nothing changes
  EXPECT_EQ(recorder_->log, (std::vector<std::string>{"rows Przegladarka", "rows Przegladarka"}));
}

TEST_F(FrontEndTest, MenuItemsArePickedThroughTheMainWindow) {
  int picked = 0;
  GOkno().addMenuItem("~Kartoteki", "~Kontrahenci", [&] { ++picked; });
  GOkno().addMenuItem("Kartoteki", "Waluty", nullptr);
  EXPECT_EQ(recorder_->log, (std::vector<std::string>{"menu", "menu"}));
  ASSERT_EQ(GOkno().menu().size(), 1u);
  EXPECT_EQ(GOkno().menu()[0].items.size(), 2u);
  GOkno().pickMenuItem("Kartoteki", "Kontrahenci");
  EXPECT_EQ(picked, 1);
  GOkno().enableMenuItem("Kartoteki", "Kontrahenci", false);
  EXPECT_THROW(GOkno().pickMenuItem("Kartoteki", "Kontrahenci"), UiError);
  EXPECT_THROW(GOkno().pickMenuItem("Kartoteki", "Banki"), UiError);
  EXPECT_EQ(picked, 1);
}

TEST_F(FrontEndTest, DialoguesAndProgressGoToTheFrontEnd) {
  EXPECT_TRUE(Pytanie("Czy zapisać?"));
  Powiadomienie("Zapisano.");
  OknoPostepu progress(2, "Przenoszenie");
  progress.Zrob();
  progress.destroy();
  EXPECT_TRUE(recorder_->has("asked Czy zapisać?"));
  EXPECT_TRUE(recorder_->has("asked Zapisano."));
  EXPECT_TRUE(recorder_->has("step 1"));
}

TEST_F(FrontEndTest, FrontEndOverAnotherPassesOnWhatItLeavesAlone) {
  {
    ScriptedDialogs dialogs({{DialogKind::Pytanie, "Czy usunąć?", false}});
    Window window(nullptr, {400, 300}, "Lista");
    window.show();
    EXPECT_FALSE(Pytanie("Czy usunąć?")) << "the dialogues' front end answers";
    window.destroy();
  }
  EXPECT_EQ(recorder_->events(), (std::vector<std::string>{"open Lista", "active Lista", "closed Lista"}))
      << "the windows went below; the question did not";
  EXPECT_TRUE(Pytanie("Czy usunąć?")) << "the dialogues' scope has ended";
}

TEST(HeadlessFrontEnd, RunsWithoutAUser) {
  EXPECT_FALSE(Pytanie("Czy usunąć dokument?")) << "a question is answered no";
  OknoModalne modal({300, 100}, "Pytanie");
  modal.show();
  EXPECT_TRUE(modal.isDestroyed()) << "closed as Cancel";
  OknoPostepu progress(2, "Przenoszenie");
  progress.Zrob();
  EXPECT_TRUE(progress.isOpen());
  progress.destroy();
}

}  // namespace
}  // namespace platform
