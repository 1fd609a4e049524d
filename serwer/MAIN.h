// The console's start-up: its folders, options and data, the checks that end it before any window (no
// program folder, no year folder), then the main window, run on the desktop or headless on a script.
#pragma once

#include <string>
#include <vector>

namespace serwer {

// The program's arguments as given (argv without the program's name). Only an exact "-d" as the first
// switches diagnostics on; "--script FILE" runs the windows headless on the script's lines. Answers the
// exit status: 0, 1 when the console cannot start or a script line failed, 2 on a bad command line.
int MAIN(const std::vector<std::string>& argumenty, char* program);

// Every argument, in order, as the application keeps them (aParametry).
const std::vector<std::string>& aParametry();

}  // namespace serwer
