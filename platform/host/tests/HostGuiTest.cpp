// The host's desktop (--gui) refused where it cannot work, before anything is made: together with a
// script, which would drive the same windows as the user, and without a display, where Qt would abort.
#include <filesystem>
#include <string>

#include "HostProgram.h"

namespace {

namespace fs = std::filesystem;
using platform::testing::HostRun;

class HostGuiTest : public platform::testing::HostProgramTest {};

TEST_P(HostGuiTest, DesktopIsRefusedWithAScriptAndWithoutADisplay) {
  const HostRun withScript = host("firma", {"--gui", "--script", "-"});
  EXPECT_EQ(withScript.status, 2) << withScript.output;
  EXPECT_NE(withScript.output.find("Opcje --gui i --script wykluczają się"), std::string::npos)
      << withScript.output;

  const HostRun noDisplay = host("firma", {"--gui"}, "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM ");
  EXPECT_EQ(noDisplay.status, 2) << noDisplay.output;
  EXPECT_NE(noDisplay.output.find("Brak ekranu"), std::string::npos) << noDisplay.output;
  EXPECT_FALSE(fs::exists(dir_ + "/firma")) << "nothing is made when the desktop cannot start";
}

KSIEGI_HOST_BOTH_BACKENDS(HostGuiTest);

}  // namespace
