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
};

}  // namespace platform
