// Programs started by path: a detached one outlives the call and takes its arguments as given (no shell
// reads them); a program that cannot start is reported, not taken for started.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/services/Proces.h"
#include "platform/testing/TempFolder.h"

namespace platform {
namespace {

using platform::TempFolder;

// A program that writes its arguments, one a line, into the file named first.
std::string Zapisujacy(const TempFolder& folder) {
  folder.write(
      "zapisz",
      "#!/bin/sh\nout=\"$1\"; shift\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$out.tmp\"\n"
      "mv \"$out.tmp\" \"$out\"\n");
  ::chmod(folder.file("zapisz").c_str(), 0755);
  return folder.file("zapisz");
}

bool CzekajNaPlik(const std::string& plik) {
  for (int i = 0; i < 500; ++i) {
    if (std::filesystem::exists(plik)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

TEST(ProcesTest, ADetachedProgramGetsItsArgumentsAsGivenWithoutAShell) {
  TempFolder folder;
  const std::string program = Zapisujacy(folder);
  std::string blad;
  ASSERT_TRUE(UruchomOdlaczony(program, {folder.file("wynik"), "-u", "$(touch zle); `x` 'a b'"}, &blad))
      << blad;
  ASSERT_TRUE(CzekajNaPlik(folder.file("wynik")));
  EXPECT_EQ(folder.read("wynik"), "-u\n$(touch zle); `x` 'a b'\n");
  EXPECT_FALSE(std::filesystem::exists(folder.file("zle")));
}

TEST(ProcesTest, AProgramThatCannotStartIsReportedWithTheReason) {
  TempFolder folder;
  folder.write("nie-wykonywalny", "#!/bin/sh\n");
  const struct {
    std::string program;
    const char* powod;
  } przypadki[] = {{folder.file("brak"), "No such file"},
                   {folder.file("nie-wykonywalny"), "Permission denied"}};
  for (const auto& p : przypadki) {
    std::string blad;
    EXPECT_FALSE(UruchomOdlaczony(p.program, {}, &blad)) << p.program;
    EXPECT_NE(blad.find(p.powod), std::string::npos) << blad;
    EXPECT_EQ(WykonajProgram(p.program, {}).kod, -1) << p.program;
  }
}

TEST(ProcesTest, AWaitedProgramGivesItsOutputAndStatus) {
  const WynikProgramu echo = WykonajProgram("echo", {"a b", "$HOME"});
  EXPECT_EQ(echo.kod, 0);
  EXPECT_EQ(echo.wyjscie, "a b $HOME\n");
  EXPECT_EQ(WykonajProgram("/bin/sh", {"-c", "exit 3"}).kod, 3);
}

}  // namespace
}  // namespace platform
