// Programs started by path: a detached one outlives the call and takes its arguments as given (no shell
// reads them); one waited for dies with its caller; a program that cannot start is reported, not taken
// for started.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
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

// Whether the process runs (a zombie is dead: its reaper may never come in a container).
bool Dziala(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string numer, nazwa, stan;
  return static_cast<bool>(stat >> numer >> nazwa >> stan) && stan != "Z";
}

// A caller killed while it waits (a console killed in the middle of a restore) takes the program with
// it: nothing it started goes on writing on its own.
TEST(ProcesTest, AWaitedProgramDiesWithItsCaller) {
  TempFolder folder;
  const std::string plik = folder.file("pid");
  const pid_t wolajacy = ::fork();
  if (wolajacy == 0) {
    WykonajProgram("/bin/sh", {"-c", "echo $$ > \"$0.tmp\" && mv \"$0.tmp\" \"$0\" && exec sleep 60", plik});
    ::_exit(0);
  }
  ASSERT_TRUE(CzekajNaPlik(plik));
  const pid_t program = std::stoi(folder.read("pid"));
  EXPECT_TRUE(Dziala(program));
  ::kill(wolajacy, SIGKILL);
  ::waitpid(wolajacy, nullptr, 0);
  bool zginal = false;
  for (int i = 0; i < 2000 && !zginal; ++i) {
    zginal = !Dziala(program);
    if (!zginal) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_TRUE(zginal) << "the program outlived its caller";
  if (!zginal) ::kill(program, SIGKILL);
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
  EXPECT_EQ(echo.bledy, "");
  EXPECT_EQ(WykonajProgram("/bin/sh", {"-c", "exit 3"}).kod, 3);
}

// Each output whole and apart, however much the program writes to both: waiting on one pipe while the
// program blocks on the other, full, would hang the caller.
TEST(ProcesTest, AWaitedProgramsErrorOutputComesBackApartFromItsOutput) {
  const WynikProgramu w = WykonajProgram(
      "/bin/sh", {"-c", "for i in $(seq 1 20000); do echo blad$i >&2; echo wynik$i; done; exit 2"});
  EXPECT_EQ(w.kod, 2);
  EXPECT_TRUE(w.wyjscie.starts_with("wynik1\nwynik2\n")) << w.wyjscie.substr(0, 40);
  EXPECT_TRUE(w.wyjscie.ends_with("wynik20000\n"));
  EXPECT_TRUE(w.bledy.starts_with("blad1\nblad2\n")) << w.bledy.substr(0, 40);
  EXPECT_TRUE(w.bledy.ends_with("blad20000\n"));
  EXPECT_EQ(w.wyjscie.find("blad"), std::string::npos);
}

TEST(ProcesTest, AFailedProgramIsDescribedInItsOwnWords) {
  const std::string dlugi = std::string(700, 'x') + "ż koniec";
  const struct {
    WynikProgramu wynik;
    std::string opis;
  } przypadki[] = {
      {{1, "", "  psql: error: brak połączenia\n\n"},
       "psql zakończył się kodem 1: psql: error: brak połączenia"},
      {{3, "to nie błąd", ""}, "psql zakończył się kodem 3"},
      {{-1, "", ""}, "psql nie uruchomił się lub został przerwany"},
      // The end kept, cut between whole characters.
      {{1, "", dlugi}, "psql zakończył się kodem 1: …" + dlugi.substr(dlugi.size() - 600)},
  };
  for (const auto& p : przypadki) EXPECT_EQ(OpisZakonczenia("psql", p.wynik), p.opis);
}

}  // namespace
}  // namespace platform
