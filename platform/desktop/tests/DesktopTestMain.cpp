// The main of the desktop tests: Qt's offscreen platform (no display needed), or with KSIEGI_DESKTOP_X=1 a
// real X server (Xvfb, started here for the run and ended with it; KSIEGI_DESKTOP_WM=1 adds twm on it), the
// desktop application set up as the host sets it up, and the deliverables loaded as the host loads them, so
// that their windows open by name (the host's demo library too).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <QtGlobal>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <system_error>
#include <utility>

#include "DesktopTesting.h"
#include "platform/desktop/Desktop.h"
#include "platform/host/Deliverables.h"

namespace {

// The offscreen platform's notes that it cannot raise a window or pass on size hints are no news.
void QuietOffscreen(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.startsWith(QStringLiteral("This plugin does not support"))) return;
  qt_message_output(type, context, message);
}

// An X server of the run's own: Xvfb picks a free display and writes its number to the pipe once it
// takes connections.
class XServer {
 public:
  XServer() {
    int ready[2];
    if (pipe(ready) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(ready[0]);
      const std::string fd = std::to_string(ready[1]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
             static_cast<char*>(nullptr));
      _exit(127);
    }
    close(ready[1]);
    std::string number;
    char c = 0;
    while (read(ready[0], &c, 1) == 1 && c != '\n') number += c;
    close(ready[0]);
    if (!number.empty()) display_ = ":" + number;
  }
  ~XServer() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;
  const std::string& display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

// A window manager on that display (twm), with KSIEGI_DESKTOP_WM=1: windows then get its frames and
// placement, as on a user's desktop.
class WindowManager {
 public:
  // settings: a file for twm's own; windows are placed where the program asks, not by a click.
  WindowManager(const std::string& display, std::filesystem::path settings) : settings_(std::move(settings)) {
    std::ofstream(settings_) << "RandomPlacement\nUsePPosition \"on\"\nNoTitleFocus\n";
    pid_ = fork();
    if (pid_ == 0) {
      setenv("DISPLAY", display.c_str(), 1);
      const int quiet = open("/dev/null", O_WRONLY);  // its notes on missing bitmap fonts
      if (quiet >= 0) dup2(quiet, STDERR_FILENO);
      execlp("twm", "twm", "-f", settings_.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    // It takes the display before the first window opens.
    timespec pause{0, 300000000};
    nanosleep(&pause, nullptr);
  }
  ~WindowManager() {
    std::error_code ignored;
    std::filesystem::remove(settings_, ignored);
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  WindowManager(const WindowManager&) = delete;
  WindowManager& operator=(const WindowManager&) = delete;
  bool running() const {
    int status = 0;
    return pid_ > 0 && waitpid(pid_, &status, WNOHANG) == 0;
  }

 private:
  std::filesystem::path settings_;
  pid_t pid_ = -1;
};

bool Asked(const char* name) {
  const char* value = std::getenv(name);
  return value && std::string(value) == "1";
}

}  // namespace

int main(int argc, char** argv) {
  qInstallMessageHandler(QuietOffscreen);
  setenv("TZ", "Europe/Warsaw", 1);
  tzset();
  std::unique_ptr<XServer> x;
  std::unique_ptr<WindowManager> manager;
  if (Asked("KSIEGI_DESKTOP_X")) {
    x = std::make_unique<XServer>();
    if (x->display().empty()) {
      std::fprintf(stderr, "Nie uruchomiono serwera Xvfb (scripts/setup go instaluje)\n");
      return 1;
    }
    if (Asked("KSIEGI_DESKTOP_WM")) {
      manager =
          std::make_unique<WindowManager>(x->display(), std::filesystem::temp_directory_path() /
                                                            ("ksiegi-twmrc-" + std::to_string(getpid())));
      if (!manager->running()) {
        std::fprintf(stderr, "Nie uruchomiono menedżera okien twm (scripts/setup go instaluje)\n");
        return 1;
      }
    }
    setenv("DISPLAY", x->display().c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
  } else {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  }
  // Qt's runtime folder, which it wants private; the tests need none of their own.
  const std::filesystem::path runtime = std::filesystem::temp_directory_path() / "ksiegi-desktop-tests";
  std::filesystem::create_directories(runtime);
  std::filesystem::permissions(runtime, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::replace);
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
