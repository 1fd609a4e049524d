// The one clock of the system, so that tests fix "today" and "now" instead of waiting for them.
#pragma once

#include <chrono>
#include <functional>

namespace platform {

class Clock {
 public:
  using Source = std::function<std::chrono::system_clock::time_point()>;
  static std::chrono::system_clock::time_point now();
  // Replaces the clock until reset() (tests only); an empty source restores the system clock.
  static void set(Source source);
  static void reset();

  // Waits the time given (polling a service between its answers); a test puts its own wait in, so
  // that no test sleeps. An empty wait restores the real one.
  using Wait = std::function<void(std::chrono::milliseconds)>;
  static void wait(std::chrono::milliseconds duration);
  static void setWait(Wait wait);
};

}  // namespace platform
