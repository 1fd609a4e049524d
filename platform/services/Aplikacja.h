// The application library's part of a program's life: the hooks run before the program's main procedure
// and after it, the restart the program asks for, and the version texts of update packages.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform {

class Aplikacja {
 public:
  // The data layer sets its engines up as a company opens: nothing is loaded before (the argument
  // says whether to load them at once).
  static void APPDBESYS(bool odRazu);
  // An exception nothing caught is written to the diagnostics' log before the program ends.
  static void APPERRORSYS();
  // A pipe closed by the program at its other end is an error of the write, not the end of the program.
  static void APPAPPSYS();
  // The program's end: when a restart was asked, the program is started again with the arguments main
  // gave (none given: nothing is started).
  static void APPAPPEXIT();

  // The program and its arguments, as a restart starts them again (main keeps them).
  static void ustawArgumenty(std::vector<std::string> argv);
  // How the program's run ends from inside it (the desktop's loop is left); none in a headless run,
  // which is never restarted.
  static void ustawZakonczenie(std::function<void()> zakoncz);
  // Ends the run so that APPAPPEXIT starts the program again; false (nothing done) in a headless run.
  static bool restart();
  static bool restartZadany();

  // The online update, the remote help, the program's manual and its web page are not available here:
  // each says so.
  static void SprawdzWersje();
  static void StronaProgramu();
  static void PomocZdalna();
  static void InstrukcjaProgramu();

  // A version text made of its numbers ("24.3.1"): the first `czesci` numbers found in the text, a
  // missing one 0; with the format "C2" each number after the first has at least two digits
  // ("24.03.01"). "" when the text holds no number.
  static std::string normalizujNumerWersji(const std::string& tekst, const std::string& format, int czesci);
};

}  // namespace platform
