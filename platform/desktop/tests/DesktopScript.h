// A host script's lines worked on the desktop by a user's hands, so that a path a golden script walks
// headless is walked once more through the widgets: a menu item clicked in the menu bar, a field's
// widget typed into (a check box clicked), a button clicked, a list moved by its keys, a message box
// read and answered as the lines that follow say. A modal dialogue is worked by the lines that follow
// until it closes, as the host's runner works it. What the script prints headless is compared by the
// caller: each "list" hands the window over, with its number among the script's lists.
//
// The lines understood: menu, field (also "field obok"), press, close, list (alone, top, end, down N,
// up N), answer, ?, table, expect. Any other fails the test, naming the line.
#pragma once

#include <QWidget>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace platform {

class Window;

namespace desktop_testing {

class DesktopScript {
 public:
  explicit DesktopScript(const std::filesystem::path& script);

  // Runs the lines to the end or to the first failure (a test failure naming the line). opened sees
  // each window a menu line opened, listed each window a "list" line lists (with the count of lists
  // before it).
  void run(const std::function<void(Window&)>& opened, const std::function<void(Window&, size_t)>& listed);

 private:
  struct Line {
    int number;
    std::string text;
  };
  void turn();
  void execute(const Line& line);
  void answerBox(QWidget& box);
  void fail(const std::string& message);
  void field(const std::string& rest);
  void list(const std::string& rest);

  QObject* turns_ = nullptr;  // while it runs: what the turns' timers belong to, gone with the run
  std::vector<Line> lines_;
  size_t next_ = 0;
  int lineInHand_ = 0;                  // the number of the line being run (of a failure)
  std::vector<QWidget*> modalAtStart_;  // of each line running, the modal widget it started under
  std::string last_;                    // what the line before printed, for "expect"
  size_t lists_ = 0;
  bool failed_ = false;
  std::function<void(Window&)> opened_;
  std::function<void(Window&, size_t)> listed_;
};

}  // namespace desktop_testing
}  // namespace platform
