// The network section across processes: a second process is refused while the first holds it and gets
// it once the holder leaves or dies.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

#include "platform/services/HostContext.h"
#include "platform/services/SekcjaSieciowa.h"
#include "platform/services/WSekcjiSieciowej.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/testing/TempFolder.h"

namespace platform {
namespace {

constexpr std::string_view kSekcja = "Księgowanie dokumentów";

// Another process of the same company, forked from this one.
class OtherProcess {
 public:
  // The child enters the section, reports it and holds it until killed.
  static OtherProcess holding() { return entering(false); }
  // The child tries once; answers whether it entered.
  static bool tries() {
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(SekcjaSieciowa::wejdz(kSekcja, false) ? 0 : 1);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
  // The child enters, keeps the section for a moment and leaves.
  static OtherProcess holdingBriefly() { return entering(true); }

  void kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = 0;
  }
  void join() {
    if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
    pid_ = 0;
  }
  ~OtherProcess() { kill(); }
  OtherProcess(OtherProcess&& other) noexcept : pid_(other.pid_) { other.pid_ = 0; }

 private:
  explicit OtherProcess(pid_t pid) : pid_(pid) {}
  static OtherProcess entering(bool leaveSoon) {
    int ready[2];
    EXPECT_EQ(::pipe(ready), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::close(ready[0]);
      const char entered = SekcjaSieciowa::wejdz(kSekcja, false) ? 'T' : 'N';
      if (::write(ready[1], &entered, 1) != 1) ::_exit(2);
      if (!leaveSoon) {
        for (;;) ::pause();
      }
      ::usleep(300 * 1000);
      SekcjaSieciowa::opusc(kSekcja);
      ::_exit(0);
    }
    ::close(ready[1]);
    char entered = 0;
    EXPECT_EQ(::read(ready[0], &entered, 1), 1);
    ::close(ready[0]);
    EXPECT_EQ(entered, 'T');
    return OtherProcess(pid);
  }
  pid_t pid_;
};

class SekcjaSieciowaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host().KatalogKorzenia = folder.path();
    SekcjaSieciowa::ustawCzasOczekiwania(std::chrono::milliseconds(200));
  }
  void TearDown() override { SekcjaSieciowa::ustawCzasOczekiwania(std::chrono::seconds(5)); }
  TempFolder folder;
  HostScope scope;
};

TEST_F(SekcjaSieciowaTest, RefusedWhileAnotherProcessHoldsItAndFreedWhenItDies) {
  OtherProcess other = OtherProcess::holding();
  {
    ScriptedDialogs script;
    script.strict();
    EXPECT_FALSE(SekcjaSieciowa::wejdz(kSekcja, false));  // one attempt, no message
  }
  {
    ScriptedDialogs script({{DialogKind::Niepowodzenie, "wykonuje teraz inny użytkownik"}});
    EXPECT_FALSE(SekcjaSieciowa::wejdz(kSekcja, true));
  }
  other.kill();
  EXPECT_TRUE(SekcjaSieciowa::wejdz(kSekcja, false));
  SekcjaSieciowa::opusc(kSekcja);
}

// The guard: an operation that throws inside it leaves the section to the others; a guard that could
// not enter leaves nothing either, and one left early is not left twice.
TEST_F(SekcjaSieciowaTest, TheGuardLeavesOnEveryPath) {
  try {
    WSekcjiSieciowej sekcja(kSekcja, false);
    ASSERT_TRUE(sekcja);
    EXPECT_FALSE(OtherProcess::tries());
    throw std::runtime_error("przerwane");
  } catch (const std::runtime_error&) {
  }
  EXPECT_TRUE(OtherProcess::tries());
  {
    WSekcjiSieciowej zewnetrzna(kSekcja, false);
    {
      WSekcjiSieciowej wewnetrzna(kSekcja, false);
      wewnetrzna.opusc();
      EXPECT_FALSE(wewnetrzna.weszla());
    }
    EXPECT_FALSE(OtherProcess::tries());  // the outer holding stands
  }
  EXPECT_TRUE(OtherProcess::tries());
  OtherProcess other = OtherProcess::holding();
  {
    WSekcjiSieciowej sekcja(kSekcja, false);
    EXPECT_FALSE(sekcja);
  }
  other.kill();
  EXPECT_TRUE(OtherProcess::tries());
}

TEST_F(SekcjaSieciowaTest, NestsWithinOneProcessAndIsReleasedByTheLastLeave) {
  ASSERT_TRUE(SekcjaSieciowa::wejdz(kSekcja, false));
  ASSERT_TRUE(SekcjaSieciowa::wejdz(kSekcja, false));
  SekcjaSieciowa::opusc(kSekcja);
  EXPECT_FALSE(OtherProcess::tries());
  SekcjaSieciowa::opusc(kSekcja);
  EXPECT_TRUE(OtherProcess::tries());
  SekcjaSieciowa::opusc(kSekcja);  // one leave too many changes nothing
}

TEST_F(SekcjaSieciowaTest, WaitingCallerEntersWhenTheHolderLeaves) {
  SekcjaSieciowa::ustawCzasOczekiwania(std::chrono::seconds(30));
  OtherProcess other = OtherProcess::holdingBriefly();
  ScriptedDialogs script;
  script.strict();
  EXPECT_TRUE(SekcjaSieciowa::wejdz(kSekcja, true));
  SekcjaSieciowa::opusc(kSekcja);
  other.join();
}

TEST_F(SekcjaSieciowaTest, SectionsOfOtherNamesOrCompaniesAreIndependent) {
  OtherProcess other = OtherProcess::holding();
  EXPECT_TRUE(SekcjaSieciowa::wejdz("Storno", false));
  SekcjaSieciowa::opusc("Storno");
  TempFolder otherCompany;
  host().KatalogKorzenia = otherCompany.path();
  EXPECT_TRUE(SekcjaSieciowa::wejdz(kSekcja, false));
  SekcjaSieciowa::opusc(kSekcja);
}

TEST_F(SekcjaSieciowaTest, HoldingASectionOfOneCompanyDoesNotEnterItForAnother) {
  ASSERT_TRUE(SekcjaSieciowa::wejdz(kSekcja, false));
  TempFolder otherCompany;
  host().KatalogKorzenia = otherCompany.path();
  ASSERT_TRUE(SekcjaSieciowa::wejdz(kSekcja, false));
  EXPECT_FALSE(OtherProcess::tries());  // the other company's section is really held
  SekcjaSieciowa::opusc(kSekcja);
  EXPECT_TRUE(OtherProcess::tries());
  host().KatalogKorzenia = folder.path();
  EXPECT_FALSE(OtherProcess::tries());
  SekcjaSieciowa::opusc(kSekcja);
  EXPECT_TRUE(OtherProcess::tries());
}

TEST_F(SekcjaSieciowaTest, NoRootFolderMeansNoSection) {
  host().KatalogKorzenia.clear();
  EXPECT_FALSE(SekcjaSieciowa::wejdz(kSekcja, false));
}

}  // namespace
}  // namespace platform
