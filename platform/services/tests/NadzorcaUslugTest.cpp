// The console's own service supervisor: a service started is seen running under its pid file and seen
// stopped after SIGTERM, with its pid file gone; one that ignores SIGTERM is killed; a pid file whose
// process is gone or whose id another process bears counts as stopped and never gets a signal.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/services/NadzorcaUslug.h"
#include "platform/testing/TempFolder.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string LiniaPolecen(int pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/cmdline", std::ios::binary);
  std::ostringstream tekst;
  tekst << in.rdbuf();
  return tekst.str();
}

TEST(NadzorcaUslugTest, AServiceIsSeenRunningThenStoppedBySigtermWithItsPidFileGone) {
  TempFolder folder;
  NadzorcaUslug nadzorca(folder.file("Uslugi"));
  nadzorca.dodaj("spiacy", {"/bin/sleep", {"1000"}});
  EXPECT_EQ(nadzorca.stan("spiacy"), "SERVICE_STOPPED");
  EXPECT_EQ(nadzorca.typUruchomienia("spiacy"), "Ręczny");
  ASSERT_TRUE(nadzorca.start("spiacy"));
  EXPECT_EQ(nadzorca.stan("spiacy"), "SERVICE_RUNNING");
  const int pid = nadzorca.pid("spiacy");
  ASSERT_GT(pid, 0);
  EXPECT_EQ(LiniaPolecen(pid), std::string("/bin/sleep\0"
                                           "1000\0",
                                           16));
  // a second start finds it running and starts no other
  ASSERT_TRUE(nadzorca.start("spiacy"));
  EXPECT_EQ(nadzorca.pid("spiacy"), pid);
  ASSERT_TRUE(nadzorca.stop("spiacy"));
  EXPECT_EQ(nadzorca.stan("spiacy"), "SERVICE_STOPPED");
  EXPECT_FALSE(fs::exists(nadzorca.plikPid("spiacy")));
  EXPECT_EQ(LiniaPolecen(pid), "");
  // stopping a stopped service does nothing and says so as done
  EXPECT_TRUE(nadzorca.stop("spiacy"));
}

TEST(NadzorcaUslugTest, AServiceThatIgnoresSigtermIsKilledAfterTheWait) {
  TempFolder folder;
  NadzorcaUslug nadzorca(folder.file("Uslugi"), 200ms);
  nadzorca.dodaj("uparty", {"/bin/sh", {"-c", "trap '' TERM; while :; do sleep 0.05; done"}});
  ASSERT_TRUE(nadzorca.start("uparty"));
  const int pid = nadzorca.pid("uparty");
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(nadzorca.stop("uparty"));
  EXPECT_EQ(nadzorca.stan("uparty"), "SERVICE_STOPPED");
  EXPECT_FALSE(fs::exists(nadzorca.plikPid("uparty")));
  EXPECT_EQ(LiniaPolecen(pid), "");
}

// The pid file outlived its program: the id may be free, or another program's now (this very test's,
// which a signal would end).
TEST(NadzorcaUslugTest, AStalePidFileCountsAsStoppedAndItsIdGetsNoSignal) {
  const struct {
    const char* opis;
    std::string tresc;
  } przypadki[] = {
      {"this process's id, another start time", std::to_string(::getpid()) + " 1\n"},
      {"an id no process bears", "2147483646 5\n"},
      {"not a pid file", "zepsuty\n"},
      {"empty", ""},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.opis);
    TempFolder folder;
    NadzorcaUslug nadzorca(folder.file("Uslugi"));
    nadzorca.dodaj("serwer", {"/bin/sleep", {"1000"}});
    fs::create_directories(folder.file("Uslugi"));
    std::ofstream(nadzorca.plikPid("serwer")) << p.tresc;
    EXPECT_EQ(nadzorca.stan("serwer"), "SERVICE_STOPPED");
    EXPECT_EQ(nadzorca.pid("serwer"), 0);
    EXPECT_TRUE(nadzorca.stop("serwer"));
    EXPECT_FALSE(fs::exists(nadzorca.plikPid("serwer")));
  }
}

TEST(NadzorcaUslugTest, AnUnknownServiceOrAMissingProgramIsNeverTakenForStarted) {
  TempFolder folder;
  NadzorcaUslug nadzorca(folder.file("Uslugi"));
  EXPECT_EQ(nadzorca.stan("brak"), std::nullopt);
  EXPECT_EQ(nadzorca.typUruchomienia("brak"), "");
  EXPECT_FALSE(nadzorca.start("brak"));
  EXPECT_FALSE(nadzorca.stop("brak"));
  nadzorca.dodaj("bez programu", {folder.file("nie-ma-takiego"), {}});
  EXPECT_FALSE(nadzorca.start("bez programu"));
  EXPECT_EQ(nadzorca.stan("bez programu"), "SERVICE_STOPPED");
  EXPECT_FALSE(fs::exists(nadzorca.plikPid("bez programu")));
}

// A registration outlives the supervisor: the next one knows the service, its program and its start
// type; "Wyłączony" keeps it from starting; removal stops it and forgets it.
TEST(NadzorcaUslugTest, ARegisteredServiceIsKnownAgainAndRemovedWhole) {
  TempFolder folder;
  {
    NadzorcaUslug nadzorca(folder.file("Uslugi"));
    EXPECT_FALSE(nadzorca.zainstaluj("spiacy", {"Automatyczny", "Lokalne konto systemowe", 5}))
        << "no program to register";
    nadzorca.dodaj("spiacy", {"/bin/sleep", {"1000"}});
    ASSERT_TRUE(nadzorca.zainstaluj("spiacy", {"Automatyczny", "Lokalne konto systemowe", 5}));
    ASSERT_TRUE(nadzorca.start("spiacy"));
  }
  NadzorcaUslug nastepny(folder.file("Uslugi"));
  ASSERT_TRUE(nastepny.zna("spiacy"));
  EXPECT_EQ(nastepny.typUruchomienia("spiacy"), "Automatyczny");
  EXPECT_EQ(nastepny.stan("spiacy"), "SERVICE_RUNNING");
  const int pid = nastepny.pid("spiacy");
  EXPECT_EQ(LiniaPolecen(pid), std::string("/bin/sleep\0"
                                           "1000\0",
                                           16));
  ASSERT_TRUE(nastepny.usun("spiacy"));
  EXPECT_FALSE(nastepny.zna("spiacy"));
  EXPECT_EQ(LiniaPolecen(pid), "") << "stopped before it was forgotten";
  EXPECT_FALSE(fs::exists(nastepny.plikRejestracji("spiacy")));
  EXPECT_TRUE(nastepny.usun("spiacy")) << "nothing left to remove";

  nastepny.dodaj("wylaczony", {"/bin/sleep", {"1000"}});
  ASSERT_TRUE(nastepny.zainstaluj("wylaczony", {"Wyłączony", "", 0}));
  EXPECT_FALSE(nastepny.start("wylaczony"));
  EXPECT_EQ(nastepny.stan("wylaczony"), "SERVICE_STOPPED");
}

}  // namespace
}  // namespace platform
