// Timer threads and calls posted to the GUI thread: a timer runs until its interval is cleared and never
// after; its end is waited for with a limit; a posted call runs on the thread that runs the queue, in
// the order posted.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/services/FrontEnd.h"
#include "platform/services/Watek.h"

namespace platform {
namespace {

// Polls until the condition holds; false when it never did (a bound for a broken run, not a timing).
template <class F>
bool Doczekaj(F warunek) {
  for (int i = 0; i < 3000 && !warunek(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return warunek();
}

TEST(WatekTest, RunsUntilItsIntervalIsClearedAndNeverAfter) {
  std::atomic<int> przebiegi{0};
  Watek watek(1, [&przebiegi] { ++przebiegi; });
  ASSERT_TRUE(Doczekaj([&] { return przebiegi >= 3; }));
  watek.wyczyscInterwal();
  EXPECT_TRUE(watek.czekaj(1000));
  const int poZakonczeniu = przebiegi;
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(przebiegi, poZakonczeniu);
  EXPECT_EQ(watek.przebiegi(), poZakonczeniu);
}

TEST(WatekTest, AWaitEndsAtItsLimitWhileARunIsUnderWay) {
  std::mutex mutex;
  std::condition_variable zmiana;
  bool trwa = false, pusc = false;
  auto watek = std::make_unique<Watek>(1, [&] {
    std::unique_lock lock(mutex);
    trwa = true;
    zmiana.notify_all();
    zmiana.wait(lock, [&] { return pusc; });
  });
  {
    std::unique_lock lock(mutex);
    ASSERT_TRUE(zmiana.wait_for(lock, std::chrono::seconds(30), [&] { return trwa; }));
  }
  watek->wyczyscInterwal();
  EXPECT_FALSE(watek->czekaj(1));
  {
    std::lock_guard lock(mutex);
    pusc = true;
    zmiana.notify_all();
  }
  EXPECT_TRUE(watek->czekaj(3000));
  EXPECT_EQ(watek->przebiegi(), 1);
}

TEST(FrontEndPostTest, CallsPostedFromOtherThreadsRunInOrderOnTheThreadThatRunsTheQueue) {
  FrontEnd::runPosted();
  std::vector<int> kolejnosc;
  std::vector<std::thread::id> watki;
  std::thread([&] {
    for (int n = 1; n <= 3; ++n)
      FrontEnd::post([&kolejnosc, &watki, n] {
        kolejnosc.push_back(n);
        watki.push_back(std::this_thread::get_id());
      });
  }).join();
  EXPECT_TRUE(kolejnosc.empty());
  // headless, the front end's pumpEvents runs them
  FrontEnd::current()->pumpEvents();
  EXPECT_EQ(kolejnosc, (std::vector<int>{1, 2, 3}));
  for (const auto& id : watki) EXPECT_EQ(id, std::this_thread::get_id());
  EXPECT_EQ(FrontEnd::runPosted(), 0);
}

}  // namespace
}  // namespace platform
