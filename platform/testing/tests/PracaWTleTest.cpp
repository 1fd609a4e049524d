// A work measured beside the caller's: its answer, its failure, and the answer's pipe kept from the
// processes forked after it (else an earlier work's answer waits for every later one to end).
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <stdexcept>
#include <string>

#include "platform/testing/PracaWTle.h"

namespace platform::testing {
namespace {

TEST(PracaWTleTest, AnswerOfAnEarlierWorkWhileALaterOneRuns) {
  int zwolnij[2];
  ASSERT_EQ(::pipe(zwolnij), 0);
  PracaWTle pierwsza([] { return std::string("pierwsza"); });
  PracaWTle druga([&] {
    pollfd p{zwolnij[0], POLLIN, 0};
    ::poll(&p, 1, 30000);  // until the test lets it go, or gives up on it
    return std::string("druga");
  });
  EXPECT_EQ(pierwsza.wynik(), "pierwsza");
  EXPECT_TRUE(druga.trwa());
  ASSERT_EQ(::write(zwolnij[1], "x", 1), 1);
  EXPECT_EQ(druga.wynik(), "druga");
  EXPECT_FALSE(druga.trwa());
  ::close(zwolnij[0]);
  ::close(zwolnij[1]);
}

TEST(PracaWTleTest, FailureThrownAgainByTheAnswer) {
  PracaWTle praca([]() -> std::string { throw std::runtime_error("Brak pliku"); });
  EXPECT_THROW(
      {
        try {
          praca.wynik();
        } catch (const std::runtime_error& e) {
          EXPECT_STREQ(e.what(), "Brak pliku");
          throw;
        }
      },
      std::runtime_error);
}

}  // namespace
}  // namespace platform::testing
