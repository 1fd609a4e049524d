// Starting other programs by their full path with an argument list, never through a shell (no quoting
// of user data, no shell words): detached for programs the user goes on working in, or waited for with
// the output read back for the short system tools whose answer is needed.
#pragma once

#include <string>
#include <vector>

namespace platform {

// Starts the program in a session of its own and returns at once; it is not a child of this process
// (it outlives it, and is never left a zombie) and its standard input and output are /dev/null. False, with
// the reason in blad, when it cannot be started (missing, not executable): the failure of exec itself is
// reported, not only of fork. pid, when given, gets the started program's process id.
bool UruchomOdlaczony(const std::string& program, const std::vector<std::string>& argumenty,
                      std::string* blad = nullptr, int* pid = nullptr);

struct WynikProgramu {
  int kod = -1;         // the exit status; -1 when it could not be started or was killed by a signal
  std::string wyjscie;  // its standard output
  std::string bledy;    // its error output
};
// Runs the program and waits for it; its standard input is empty. It is killed when the caller dies,
// never left running on its own. A program given without a '/' is sought in PATH.
WynikProgramu WykonajProgram(const std::string& program, const std::vector<std::string>& argumenty);

// How a program that failed ended, for a message: "<nazwa> zakończył się kodem N" and what it said on
// its error output (trimmed, its end kept when long).
std::string OpisZakonczenia(const std::string& nazwa, const WynikProgramu& wynik);

}  // namespace platform
