// The replaceable clock: the system clock unless a test has put its own source in.
#include "platform/core/Clock.h"

#include <mutex>
#include <thread>

namespace platform {

namespace {

// Hands out the time and the waiting through two replaceable functions held in function statics,
// so they exist before their first use. One mutex guards both, and an empty function means the
// real clock or a real sleep.
std::mutex& SourceMutex() {
  static std::mutex m;
  return m;
}

Clock::Source& CurrentSource() {
  static Clock::Source source;
  return source;
}

Clock::Wait& CurrentWait() {
  static Clock::Wait wait;
  return wait;
}

}  // namespace

std::chrono::system_clock::time_point Clock::now() {
  Source source;
  {
    // The function is copied under the lock and called outside it, so a source may itself call set
    // without deadlocking.
    std::lock_guard lock(SourceMutex());
    source = CurrentSource();
  }
  return source ? source() : std::chrono::system_clock::now();
}

void Clock::set(Source source) {
  std::lock_guard lock(SourceMutex());
  CurrentSource() = std::move(source);
}

void Clock::reset() { set(nullptr); }

void Clock::wait(std::chrono::milliseconds duration) {
  Wait wait;
  {
    std::lock_guard lock(SourceMutex());
    wait = CurrentWait();
  }
  if (wait) {
    wait(duration);
  } else {
    std::this_thread::sleep_for(duration);
  }
}

void Clock::setWait(Wait wait) {
  std::lock_guard lock(SourceMutex());
  CurrentWait() = std::move(wait);
}

}  // namespace platform
