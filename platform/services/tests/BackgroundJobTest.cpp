// Worker jobs: answers, the user's cancel, and a cancelled worker's late answer kept away from the next.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>

#include "platform/services/BackgroundJob.h"
#include "platform/services/Diagnostyka.h"

namespace platform {
namespace {

using Answer = std::optional<std::string>;  // a download: text, or no value when it failed

// A job whose worker gives its answer only when the test opens the gate.
struct GatedJob {
  explicit GatedJob(std::string answer)
      : job(
            [released = gate.get_future().share(), answer = std::move(answer)] {
              released.wait();
              return Answer(answer);
            },
            done) {}
  std::promise<void> gate;
  std::shared_ptr<Signal> done = std::make_shared<Signal>();
  BackgroundJob<Answer> job;
};

TEST(BackgroundJobTest, CallerGetsTheAnswerAfterTheWorkerSignals) {
  auto done = std::make_shared<Signal>();
  BackgroundJob<Answer> job([] { return Answer("{\"rates\":[]}"); }, done);
  EXPECT_EQ(job.wait(), Answer("{\"rates\":[]}"));
  EXPECT_TRUE(done->isRaised());
}

TEST(BackgroundJobTest, UserCancelWhileWaitingEndsTheWaitWithoutAnAnswer) {
  GatedJob late("za późno");
  std::thread cancelButton([done = late.done] {
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    done->signal();
  });
  EXPECT_EQ(late.job.wait(), std::nullopt);
  cancelButton.join();
  late.gate.set_value();
}

TEST(BackgroundJobTest, LateAnswerOfACancelledJobNeverReachesTheNextJob) {
  GatedJob first("stara");
  first.done->signal();  // the user cancels
  EXPECT_EQ(first.job.wait(), std::nullopt);

  GatedJob second("nowa");

  first.gate.set_value();  // the cancelled worker finishes now
  std::optional<Answer> late;
  while (!(late = first.job.wait(1))) std::this_thread::yield();
  EXPECT_EQ(*late, Answer("stara"));
  EXPECT_FALSE(second.done->isRaised());

  second.gate.set_value();
  EXPECT_EQ(second.job.wait(), Answer("nowa"));
}

TEST(BackgroundJobTest, FailingJobSignalsWithoutAnswerAndIsReported) {
  Diagnostyka::wyczyscWpisy();
  auto done = std::make_shared<Signal>();
  BackgroundJob<Answer> job([]() -> Answer { throw std::runtime_error("brak sieci"); }, done);
  EXPECT_EQ(job.wait(), std::nullopt);
  // The report is written after the signal: wait for it rather than race it.
  while (Diagnostyka::ostatnieWpisy().empty()) std::this_thread::yield();
  EXPECT_EQ(Diagnostyka::ostatnieWpisy().back(), "Błąd: brak sieci");
}

// A worker the user cancelled may still be inside libcurl when the program ends; the exit waits for it
// rather than tear the library down under it.
std::atomic<bool> exitBegan{false};

TEST(BackgroundJobTest, TheProgramsExitWaitsForAWorkerStillRunning) {
  char pattern[] = "/tmp/ksiegi-watek-XXXXXX";
  ASSERT_NE(::mkdtemp(pattern), nullptr);
  const std::string marker = std::string(pattern) + "/koniec";
  const pid_t pid = ::fork();
  if (pid == 0) {
    StartDetachedThread([marker] {
      while (!exitBegan) std::this_thread::yield();
      std::this_thread::sleep_for(std::chrono::milliseconds(300));  // a request still under way
      std::ofstream(marker) << "zapisano";
    });
    std::atexit([] { exitBegan = true; });  // runs first: the exit has begun
    std::exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  std::ifstream written(marker);
  std::string text;
  written >> text;
  EXPECT_EQ(text, "zapisano");
  std::filesystem::remove_all(pattern);
}

TEST(BackgroundJobTest, SignalWaitTimesOutUntilRaised) {
  Signal signal;
  EXPECT_FALSE(signal.wait(1));
  signal.signal();
  EXPECT_TRUE(signal.wait(1));
  EXPECT_TRUE(signal.isRaised());
}

}  // namespace
}  // namespace platform
