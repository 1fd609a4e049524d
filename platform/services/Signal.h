// The signal a worker thread and a waiting caller share: raised once, by the worker when its job is
// done or by the wait window when the user cancels; whoever waits wakes at once.
#pragma once

#include <condition_variable>
#include <mutex>

namespace platform {

// Stays raised once raised; a new job takes a new signal. Safe from any thread.
class Signal {
 public:
  void signal();
  // Waits at most the given hundredths of a second; true when the signal is raised.
  bool wait(int hundredths);
  bool isRaised() const;

 private:
  mutable std::mutex mutex_;
  std::condition_variable raisedChanged_;
  bool raised_ = false;
};

}  // namespace platform
