// The main of every test program: tests run in the books' own time zone, whatever the machine's is, and
// in a home folder of their own, so that no test reads or writes the user's settings (a printer command
// set by hand once failed every printout test). A test folder gets it from platform_testing unless it
// defines its own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
  setenv("TZ", "Europe/Warsaw", 1);
  tzset();
  std::string dom = (std::filesystem::temp_directory_path() / "ksiegi-dom-XXXXXX").string();
  if (mkdtemp(dom.data()) == nullptr) return 2;
  setenv("HOME", dom.c_str(), 1);
  setenv("XDG_CONFIG_HOME", (dom + "/.config").c_str(), 1);
  ::testing::InitGoogleTest(&argc, argv);
  const int wynik = RUN_ALL_TESTS();
  std::error_code blad;
  std::filesystem::remove_all(dom, blad);
  return wynik;
}
