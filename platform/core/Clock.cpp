// The replaceable clock: the system clock unless a test has put its own source in.
#include "platform/core/Clock.h"

#include <mutex>

namespace platform {

namespace {

std::mutex& SourceMutex() {
  static std::mutex m;
  return m;
}

Clock::Source& CurrentSource() {
  static Clock::Source source;
  return source;
}

}  // namespace

std::chrono::system_clock::time_point Clock::now() {
  Source source;
  {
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

}  // namespace platform
