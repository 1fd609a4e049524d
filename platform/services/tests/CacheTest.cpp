// The answer cache: items expire after their lifetime on the injected clock.
#include <gtest/gtest.h>

#include "platform/core/Clock.h"
#include "platform/services/Cache.h"

namespace platform {
namespace {

class CacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Clock::set([this] { return now; });
  }
  void TearDown() override { Clock::reset(); }
  std::chrono::system_clock::time_point now = std::chrono::system_clock::from_time_t(1717236000);
};

TEST_F(CacheTest, ItemLivesItsLifetimeAndNoLonger) {
  Cache cache(60);
  cache.setItem("/dane/2024/KONTO:201", Value("Rozrachunki z odbiorcami"));
  now += std::chrono::seconds(59);
  EXPECT_EQ(cache.getItem("/dane/2024/KONTO:201"), Value("Rozrachunki z odbiorcami"));
  now += std::chrono::seconds(1);
  EXPECT_TRUE(cache.getItem("/dane/2024/KONTO:201").isNil());
}

TEST_F(CacheTest, UnknownClearedAndResetItems) {
  Cache cache(60);
  EXPECT_TRUE(cache.getItem("brak").isNil());
  cache.setItem("a", Value(1));
  cache.setItem("b", Value(false));  // a false answer is an answer, not a miss
  cache.clearItem("a");
  cache.clearItem("nieznany");
  EXPECT_TRUE(cache.getItem("a").isNil());
  EXPECT_EQ(cache.getItem("b"), Value(false));
  now += std::chrono::seconds(30);
  cache.setItem("b", Value(true));  // setting again starts a new lifetime
  now += std::chrono::seconds(45);
  EXPECT_EQ(cache.getItem("b"), Value(true));
  cache.clear();
  EXPECT_TRUE(cache.getItem("b").isNil());
}

}  // namespace
}  // namespace platform
