// Modal windows: show() returns when the window is closed; headless, the front end works the window (a
// test's ModalScript), the default one leaves it to close as Cancel, and a window no script expected
// fails loudly. Built like the five-button question of the entry editor's validation.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/testing/ModalScript.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/MainWindow.h"
#include "platform/ui/Napis.h"
#include "platform/ui/OknoModalne.h"
#include "platform/ui/PROSTYPRZYCISK.h"
#include "platform/ui/UiError.h"

namespace platform {
namespace {

enum class Answer { Enter, EnterAll, Skip, SkipAll, Stop };

// The answer of a five-button question; closing by the close box keeps the default (Enter).
Answer AskFiveButtons() {
  Answer answer = Answer::Enter;
  OknoModalne okno({840, 192}, "Pytanie");
  okno.create();
  okno.drawingArea().add<Napis>(Point{20, 80}, "Czy jesteś pewien?");
  struct ButtonDef {
    int x;
    int width;
    const char* caption;
    Answer answer;
  };
  for (const ButtonDef& b : {ButtonDef{10, 170, "Tak, ten jeden dokument", Answer::Enter},
                             ButtonDef{190, 170, "Tak, i wszystkie takie dokumenty", Answer::EnterAll},
                             ButtonDef{370, 170, "Nie, pomiń ten dokument", Answer::Skip},
                             ButtonDef{550, 170, "Nie, i żaden taki dokument", Answer::SkipAll},
                             ButtonDef{730, 100, "Przerwij", Answer::Stop}}) {
    auto& button = okno.drawingArea().add<PROSTYPRZYCISK>(Point{b.x, 10}, Size{b.width, 25}, b.caption);
    button.activate = [&answer, &okno, result = b.answer] {
      answer = result;
      okno.destroy();
    };
  }
  okno.show();
  return answer;
}

class ModalWindowTest : public ::testing::Test {
 protected:
  void TearDown() override { GOkno().closeAll(); }
  std::shared_ptr<ModalScript> script_ = std::make_shared<ModalScript>();
  FrontEndScope scope_{script_};
};

TEST_F(ModalWindowTest, ShowReturnsTheAnswerOfTheButtonPressed) {
  script_->then("Pytanie", [](Window& w) { w.button("Nie, i żaden taki dokument").press(); })
      .then("Pytanie", [](Window& w) { w.button("Przerwij").press(); })
      .then("Pytanie", [](Window& w) { w.close(); });
  EXPECT_EQ(AskFiveButtons(), Answer::SkipAll);
  EXPECT_EQ(AskFiveButtons(), Answer::Stop);
  EXPECT_EQ(AskFiveButtons(), Answer::Enter) << "the close box keeps the default answer";
  EXPECT_TRUE(script_->finished());
  EXPECT_TRUE(GOkno().windows().empty());
}

TEST_F(ModalWindowTest, StepThatLeavesTheWindowOpenEndsItAsCancel) {
  script_->then("Pytanie", [](Window& w) { EXPECT_EQ(GOkno().active(), &w); });
  EXPECT_EQ(AskFiveButtons(), Answer::Enter);
}

TEST_F(ModalWindowTest, UnexpectedWindowFailsLoudly) {
  EXPECT_THROW(AskFiveButtons(), UiError);
  ASSERT_EQ(script_->faults().size(), 1u);
  EXPECT_NE(script_->faults()[0].find("Pytanie"), std::string::npos);
  script_->then("Inne okno", nullptr);
  EXPECT_THROW(AskFiveButtons(), UiError);
}

TEST(ModalWindowWithoutUser, ClosesAsCancelSoNothingHangs) {
  EXPECT_EQ(AskFiveButtons(), Answer::Enter);
  EXPECT_TRUE(GOkno().windows().empty());
}

TEST_F(ModalWindowTest, NestedModalWindowsRunInsideTheOuterLoop) {
  std::string order;
  script_
      ->then("Zewnętrzne",
             [&](Window& outer) {
               order += "zewn ";
               OknoModalne inner({200, 100}, "Wewnętrzne", &outer);
               inner.show();
               order += "po-wewn ";
               outer.close();
             })
      .then("Wewnętrzne", [&](Window& inner) {
        order += "wewn ";
        inner.close();
      });
  OknoModalne outer({300, 200}, "Zewnętrzne");
  int ended = 0;
  outer.bNaKoniec = [&] { ++ended; };
  outer.show();
  EXPECT_EQ(order, "zewn wewn po-wewn ");
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(outer.status(), 0);
  outer.destroy();
  EXPECT_EQ(ended, 1) << "a window ends once";
}

TEST_F(ModalWindowTest, MainWindowCountsAndClosesItsWindowsButNotTheDialogueAskingAboutThem) {
  Window& first = GOkno().adopt(std::make_unique<Window>(nullptr, Size{300, 200}, "Dziennik"));
  Window& second = GOkno().adopt(std::make_unique<Window>(nullptr, Size{300, 200}, "Kontrahenci"));
  first.show();
  second.show();
  int ended = 0;
  first.bNaKoniec = [&] { ++ended; };
  script_->then("Zmiana okresu", [&](Window& dialogue) {
    EXPECT_EQ(GOkno().IloscOkien(), 2);
    GOkno().ZamknijOkna();
    EXPECT_EQ(GOkno().IloscOkien(), 0);
    EXPECT_TRUE(dialogue.isOpen()) << "the modal dialogue asking stays";
    dialogue.close();
  });
  OknoModalne dialogue({300, 200}, "Zmiana okresu");
  dialogue.show();
  EXPECT_EQ(ended, 1);
  EXPECT_TRUE(first.isDestroyed());
  EXPECT_TRUE(second.isDestroyed());
}

}  // namespace
}  // namespace platform
