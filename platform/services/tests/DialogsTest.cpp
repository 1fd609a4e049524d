// The dialogue: the unattended default, remembered answers and the scripted handler of tests.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "platform/services/Diagnostyka.h"
#include "platform/services/Dialogs.h"
#include "platform/services/HostContext.h"
#include "platform/services/IniFile.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/testing/TempFolder.h"

namespace platform {
namespace {

using Step = ScriptedDialogs::Step;

// Points the root folder, where remembered answers are kept, at a temporary one, and clears the
// program folder so that logged lines stay in memory. The scope is built before SetUp changes the
// context, so it puts back the values from before the test.
class DialogsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host().KatalogKorzenia = folder.path();
    host().KatalogProgramu.clear();
    Diagnostyka::wyczyscWpisy();
  }
  TempFolder folder;
  HostScope scope;
};

// No script is installed here, so the calls reach the default handler: each of the four leaves one
// line, and both questions are answered no.
TEST_F(DialogsTest, DefaultHandlerRefusesQuestionsAndLogsEverything) {
  EXPECT_FALSE(Pytanie("Czy usunąć dokument?"));
  Niepowodzenie("Nie można otworzyć tabeli KURS");
  Powiadomienie("Zapisano");
  EXPECT_FALSE(PytanieZMozliwosciaZapamietania("Czy zaksięgować?"));
  const auto lines = Diagnostyka::ostatnieWpisy();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_NE(lines[0].find("Czy usunąć dokument?"), std::string::npos);
  EXPECT_EQ(lines[1], "Niepowodzenie: Nie można otworzyć tabeli KURS");
  EXPECT_EQ(lines[2], "Powiadomienie: Zapisano");
}

TEST_F(DialogsTest, TickedAnswerIsRememberedUntilForgotten) {
  const std::string key = "temp_usuwanieWieluDokumentowKsiegowych_platnosci";
  {
    // A step names the kind of dialogue, a part of its expected text, the answer to give and
    // whether the box is ticked.
    ScriptedDialogs script({{DialogKind::Pytanie, "usunąć płatności", true, true}});
    EXPECT_TRUE(PytanieZMozliwosciaZapamietaniaCustomCheckbox("Czy usunąć płatności?", key, "Zawsze"));
    EXPECT_EQ(script.asked().at(0).request.caption, "Zawsze");
    EXPECT_EQ(script.asked().at(0).request.rememberKey, key);
  }
  {
    // An empty script fails the test on any question, so the yes below can come only from the kept
    // answer.
    ScriptedDialogs nothingAsked;
    EXPECT_TRUE(PytanieZMozliwosciaZapamietaniaCustomCheckbox("Czy usunąć płatności?", key, "Zawsze"));
  }
  // Reads the file directly to pin its format: a yes is stored as "Tak" under the question's key
  // in the Odpowiedzi section.
  IniFile kept(folder.file("Pytania.ini"));
  ASSERT_TRUE(kept.load());
  EXPECT_EQ(kept.get("Odpowiedzi", key), "Tak");

  UsunZapamietanaOdpowiedz(key);
  // The script now answers no, the opposite of what was kept, so a forgotten answer that still
  // lingered would show.
  ScriptedDialogs askedAgain({{DialogKind::Pytanie, "usunąć płatności", false, false}});
  EXPECT_FALSE(PytanieZMozliwosciaZapamietaniaCustomCheckbox("Czy usunąć płatności?", key, "Zawsze"));
}

TEST_F(DialogsTest, RememberedNoIsAnsweredToo) {
  {
    ScriptedDialogs script({{DialogKind::Pytanie, "zaksięgować", false, true}});
    EXPECT_FALSE(PytanieZMozliwosciaZapamietania("Czy chcesz od razu zaksięgować dokument?"));
  }
  ScriptedDialogs nothingAsked;
  EXPECT_FALSE(PytanieZMozliwosciaZapamietania("Czy chcesz od razu zaksięgować dokument?"));
  // An unexpected question is also answered no, so the result alone proves little; the empty list
  // shows that nobody was asked.
  EXPECT_EQ(nothingAsked.asked().size(), 0u);
}

TEST_F(DialogsTest, UntickedAnswerIsAskedAgain) {
  // Neither step ticks the box, and the answers differ: if the first yes were kept, the second
  // call would return it and the second step would stay unreached.
  ScriptedDialogs script({{DialogKind::Pytanie, "edytować", true}, {DialogKind::Pytanie, "edytować", false}});
  EXPECT_TRUE(PytanieZMozliwosciaZapamietania("Czy na pewno chcesz edytować zaksięgowany dokument?"));
  EXPECT_FALSE(PytanieZMozliwosciaZapamietania("Czy na pewno chcesz edytować zaksięgowany dokument?"));
}

TEST_F(DialogsTest, WithoutARootFolderNothingIsRemembered) {
  host().KatalogKorzenia.clear();
  // Both steps tick the box, yet two are needed: with no root folder there is nowhere to keep the
  // first answer, and a step left unreached would fail the test.
  ScriptedDialogs script(
      {{DialogKind::Pytanie, "aktualizować", true, true}, {DialogKind::Pytanie, "aktualizować", true, true}});
  EXPECT_TRUE(PytanieZMozliwosciaUkrycia("Czy chcesz aktualizować inwentaryzację?"));
  EXPECT_TRUE(PytanieZMozliwosciaUkrycia("Czy chcesz aktualizować inwentaryzację?"));
}

TEST_F(DialogsTest, HiddenNoticeIsNotShownAgain) {
  {
    ScriptedDialogs script({{DialogKind::Powiadomienie, "prawidłowa", false, true}});
    PowiadomienieZMozliwosciaUkrycia("Struktura pliku XML jest prawidłowa");
  }
  ScriptedDialogs script;
  // A script normally just records an unexpected notice; strict turns it into a failure, so
  // showing the hidden notice again cannot go unnoticed.
  script.strict();
  PowiadomienieZMozliwosciaUkrycia("Struktura pliku XML jest prawidłowa");
  EXPECT_TRUE(script.asked().empty());
}

TEST_F(DialogsTest, ScriptFailsOnAnUnexpectedQuestion) {
  // The macro wants exactly one failure with this text. The unexpected question must therefore be
  // answered no without using up the step, which the second question then meets.
  EXPECT_NONFATAL_FAILURE(
      {
        ScriptedDialogs script({{DialogKind::Pytanie, "zapisać", true}});
        EXPECT_FALSE(Pytanie("Czy chcesz porzucić wprowadzone zmiany?"));
        EXPECT_TRUE(Pytanie("Czy chcesz zapisać wprowadzone zmiany?"));
      },
      "Nieoczekiwane Pytanie: \"Czy chcesz porzucić wprowadzone zmiany?\"");
}

TEST_F(DialogsTest, ScriptFailsWhenAnExpectedStepWasNotReached) {
  // The missing step is reported when the script is destroyed, so the script must live and die
  // inside the checked statement.
  EXPECT_NONFATAL_FAILURE(
      {
        ScriptedDialogs script(
            {{DialogKind::Pytanie, "zapisać", true}, {DialogKind::Niepowodzenie, "Nie można"}});
        Pytanie("Czy chcesz zapisać wprowadzone zmiany?");
      },
      "Nie zadano oczekiwanego: Niepowodzenie zawierające \"Nie można\"");
}

TEST_F(DialogsTest, ScriptRecordsUnexpectedNoticesUnlessStrict) {
  {
    ScriptedDialogs script;
    Powiadomienie("Zapisano dokument");
    ASSERT_EQ(script.asked().size(), 1u);
    EXPECT_FALSE(script.asked()[0].expected);
  }
  EXPECT_NONFATAL_FAILURE(
      {
        ScriptedDialogs script;
        script.strict();
        Niepowodzenie("Nie można zapisać");
      },
      "Nieoczekiwane Niepowodzenie: \"Nie można zapisać\"");
}

TEST_F(DialogsTest, ScriptPutsThePreviousHandlerBack) {
  {
    // Scripts nest like a stack: the end of the inner one gives questions back to the outer, and
    // the end of the outer to the default handler. They must end in reverse order of their making.
    ScriptedDialogs outer({{DialogKind::Pytanie, "zewnętrzne", true}});
    {
      ScriptedDialogs inner({{DialogKind::Pytanie, "wewnętrzne", true}});
      EXPECT_TRUE(Pytanie("wewnętrzne"));
    }
    EXPECT_TRUE(Pytanie("zewnętrzne"));
  }
  EXPECT_FALSE(Pytanie("zewnętrzne"));  // the default again
}

}  // namespace
}  // namespace platform
