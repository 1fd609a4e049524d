// How a program's windows run: headless, worked by a script's lines, or on the desktop until the user
// closes the main window. The host and the server console both run theirs this way.
#pragma once

#include <functional>
#include <string>

namespace platform {

struct PrzebiegOkien {
  std::string script;             // the script's file; "-": standard input; "": no lines
  std::string start;              // a class or function started first, with its arguments ("": none)
  std::function<void()> prepare;  // opens the program's data and loads what it runs; may throw
  std::function<void()> finish;   // closes them again, after every window has ended
};

// Headless: 0 when the start and every line succeeded, 1 on a failure, 2 when the script cannot be read.
int UruchomScenariusz(const PrzebiegOkien& przebieg);
// The desktop: the main window with its menu (~Program > ~Zakończ ends the run); 2 without a display,
// 1 when the preparation or the start failed. program is argv[0], for the toolkit.
int UruchomPulpit(const PrzebiegOkien& przebieg, char* program);

}  // namespace platform
