// The printer set-up window keeps the user's choice; Cancel keeps nothing; a set-up that cannot be
// written is said and the window stays for another try.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "platform/print/OknoUstawieniaDrukarki.h"
#include "platform/print/UstawieniaDrukarki.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/testing/TempFolder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Field.h"

namespace platform {
namespace {

// Each test runs with the configuration home pointed at a subfolder of its own temporary folder,
// so it starts without a saved set-up. The tests type into the window's field and press its
// buttons, then compare what the window reports with what UstawieniaDrukarki reads back.
class OknoUstawieniaDrukarkiTest : public ::testing::Test {
 protected:
  void SetUp() override { ::setenv("XDG_CONFIG_HOME", folder_.file("config").c_str(), 1); }
  void TearDown() override { ::unsetenv("XDG_CONFIG_HOME"); }
  TempFolder folder_;
};

TEST_F(OknoUstawieniaDrukarkiTest, KeepsTheCommandAndShowsItNextTime) {
  {
    OknoUstawieniaDrukarki okno;
    EXPECT_EQ(okno.field("Polecenie drukowania").PobierzDana().toText(), "");
    okno.field("Polecenie drukowania").enter("lp -d Biuro");
    okno.button("OK").press();
    EXPECT_TRUE(okno.zapisane());
    EXPECT_TRUE(okno.isDestroyed());
  }
  EXPECT_EQ(UstawieniaDrukarki::wczytaj().polecenie, "lp -d Biuro");
  OknoUstawieniaDrukarki okno;
  EXPECT_EQ(okno.field("Polecenie drukowania").PobierzDana().toText(), "lp -d Biuro");
  // The emptied field differs from the saved command, so a Cancel that wrote it would show in the
  // reading below.
  okno.field("Polecenie drukowania").enter("");
  okno.button("Anuluj").press();
  EXPECT_FALSE(okno.zapisane());
  EXPECT_EQ(UstawieniaDrukarki::wczytaj().polecenie, "lp -d Biuro");
}

TEST_F(OknoUstawieniaDrukarkiTest, SetUpThatCannotBeWrittenIsSaidAndTheWindowStays) {
  // The temporary stream closes at the end of this statement, so the file exists before the window
  // is opened. With a regular file as the configuration home, no folder or file can be created
  // beneath it, and saving must fail.
  std::ofstream(folder_.file("plik")) << "nie folder";
  ::setenv("XDG_CONFIG_HOME", folder_.file("plik").c_str(), 1);
  ScriptedDialogs dialogs({{DialogKind::Niepowodzenie, "Nie można zapisać ustawień drukarki w pliku"}});
  dialogs.strict();
  OknoUstawieniaDrukarki okno;
  okno.field("Polecenie drukowania").enter("lp");
  okno.button("OK").press();
  EXPECT_FALSE(okno.zapisane());
  EXPECT_FALSE(okno.isDestroyed());
}

}  // namespace
}  // namespace platform
