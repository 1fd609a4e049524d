// A raised flag under a lock with a condition variable for the waiters.
#include "platform/services/Signal.h"

#include <chrono>

namespace platform {

void Signal::signal() {
  {
    std::lock_guard guard(mutex_);
    raised_ = true;
  }
  raisedChanged_.notify_all();
}

bool Signal::wait(int hundredths) {
  std::unique_lock guard(mutex_);
  return raisedChanged_.wait_for(guard, std::chrono::milliseconds(10L * hundredths),
                                 [this] { return raised_; });
}

bool Signal::isRaised() const {
  std::lock_guard guard(mutex_);
  return raised_;
}

}  // namespace platform
