// The main of the desktop tests: Qt's offscreen platform (no display needed), the desktop application set
// up as the host sets it up, and the deliverables loaded as the host loads them, so that their windows
// open by name (the host's demo library too).
#include <gtest/gtest.h>

#include <QtGlobal>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <sstream>

#include "platform/desktop/Desktop.h"
#include "DesktopTesting.h"
#include "platform/host/Deliverables.h"

namespace {

// The offscreen platform's notes that it cannot raise a window or pass on size hints are no news.
void QuietOffscreen(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.startsWith(QStringLiteral("This plugin does not support"))) return;
  qt_message_output(type, context, message);
}

}  // namespace

int main(int argc, char** argv) {
  qInstallMessageHandler(QuietOffscreen);
  setenv("TZ", "Europe/Warsaw", 1);
  tzset();
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // Qt's runtime folder, which it wants private; the tests need none of their own.
  const std::filesystem::path runtime = std::filesystem::temp_directory_path() / "ksiegi-desktop-tests";
  std::filesystem::create_directories(runtime);
  std::filesystem::permissions(runtime, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace);
  setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
  ::testing::InitGoogleTest(&argc, argv);

  std::ostringstream errors;
  const auto lib = std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "lib";
  platform::LoadDeliverables(lib.string(), {(lib / "libHostDemo.so").string()}, errors);
  if (!errors.str().empty()) {
    std::fprintf(stderr, "%s", errors.str().c_str());
    return 1;
  }
  platform::Desktop desktop(argc, argv);
  platform::desktop_testing::UseDesktop(desktop.frontEnd());
  // As in the host: the windows open inside the main window, modal ones over it.
  desktop.frontEnd().showMainWindow();
  platform::desktop_testing::FailOnUnexpectedBoxes();
  return RUN_ALL_TESTS();
}
