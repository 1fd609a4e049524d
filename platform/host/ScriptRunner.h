// The host's script: one command a line, run against the windows, the data and the expressions of the
// open company. While it runs, the runner is also the front end of its dialogues and modal windows: a
// question takes its answer from the "answer" line that follows the command that asked it, and a
// modal window is worked by the lines that follow until it closes.
//
//   # a comment
//   start NAME [arg, ...]     a registered class (a window is shown) or function (its value printed as
//                             the expression language writes it: "= .T.")
//   menu MENU > ITEM          picks the item of the main window's menu (the window it opened is named)
//   show                      what the active window holds
//   field LABEL = TEXT        types into the field beside the label (#N: the edit window's Pole[N];
//                             HEADING > LABEL: the label under that heading), then leaves it; check
//                             boxes take tak/nie, lists an item's text; "field obok LABEL = TEXT":
//                             the field right of a check box (or label) on its row, a filter's value
//   pick LABEL                opens the list of the picker (or catalogue) field beside the label
//   press CAPTION             presses a button of the active window
//   key F5 | key 65652        a hot key
//   close                     the close box (Cancel) of the active window
//   answer tak|nie            the answer to the question being asked
//   list [down N|up N|top|end|select|mark]   the active window's browser; alone: prints its page;
//                             "list sort HEADING" re-sorts it by that column, as a click on its heading;
//                             of a list of rows in memory: "list left N|right N" moves its cell cursor,
//                             "list cell ROW, HEADING" picks that cell (a double click), "list focus
//                             HEADING" makes the list whose first column has that heading the one the
//                             next lines work (a window of several lists)
//   tree mark TEXT | tree open   the active window's branching list: moves its cursor onto the first
//                             item with that text; opens the item under the cursor (a double click)
//   drop FILE[, FILE ...]     drops the files on the active window's browser, as the user drags them
//                             from a file manager (a relative path is the script's folder's)
//   table NAME                opens a table as the selected work area
//   row NAME COLUMN = EXPRESSION, ...   appends a row to the table (of the accounting year's folder for
//                             a year table) with the columns' values, then selects the caller's area
//                             again: "row KLIENT NAZWA_SKR = "ABC", NIP = "526-104-08-28""
//   ? EXPRESSION              evaluates on the selected work area's row and prints it with its value,
//                             as the windows show it: "? Demo():suma() = 1 845,50", dates 05.03.2024,
//                             logicals tak/nie, texts quoted
//   year YYYY | month MM      the accounting year (1990 .. 2100) and month (1 .. 12)
//   expect TEXT               the last line printed must contain TEXT
//
// An expression names a file beside the script with PlikSkryptu("NAME"), as "drop" takes a relative path:
// "? Dorv():wczytajZPliku(PlikSkryptu("faktura.xml"))".
//
// The first line that fails (or a question or modal window the script has no line for) stops the
// script; run() then answers false.
#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "platform/services/FrontEnd.h"

namespace platform {

class Window;

class ScriptRunner : public FrontEnd {
 public:
  // folder: where the script lies, which a relative path of its lines starts from ("": the current one).
  ScriptRunner(std::istream& in, std::ostream& out, std::string name, std::string folder = {});

  // Runs the lines to the end, or to the first failure: true when every line succeeded.
  bool runScript();
  // Runs one command as if it were a line of the script (the host's start argument).
  bool runCommand(const std::string& command);

  // A file a line names: a relative path starts from the script's folder.
  std::string plikSkryptu(const std::string& nazwa) const;

  bool answer(const DialogRequest& request, bool& rememberTicked) override;
  void runModal(Window& modal) override;

 private:
  bool nextLine(std::string& line);  // the next command line; false at the end
  void unread(std::string line);     // puts a line read ahead back
  bool peekIsAnswer();
  void execute(const std::string& line);
  void fail(const std::string& message);
  void say(const std::string& text);

  void start(const std::string& rest);
  void field(const std::string& rest);
  void row(const std::string& rest);
  void list(const std::string& rest);
  void pick(const std::string& label);
  void drop(const std::string& rest);
  void tree(const std::string& rest);
  Window& active() const;

  std::istream& in_;
  std::ostream& out_;
  std::string name_;
  std::string folder_;
  int lineNumber_ = 0;                                // of the line read last
  int commandLine_ = 0;                               // of the command being run
  std::vector<std::pair<int, std::string>> pending_;  // lines read ahead, not yet run
  std::string lastOutput_;
  int modalDepth_ = 0;
  bool failed_ = false;
};

}  // namespace platform
