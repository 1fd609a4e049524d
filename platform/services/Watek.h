// A timer thread: runs its job every interval until the interval is cleared; its end can be waited for
// with a limit. The console's two timers post their events through it (FrontEnd::post).
#pragma once

#include <functional>
#include <memory>

namespace platform {

class Watek {
 public:
  // Starts at once; the first run comes one interval after the start. interval in hundredths of a
  // second, more than 0.
  Watek(int interwalSetne, std::function<void()> zadanie);
  // Clears the interval; a job still running is left to finish on its own (it owns what it touches).
  ~Watek();
  Watek(const Watek&) = delete;
  Watek& operator=(const Watek&) = delete;

  // The job never runs again after this returns (a run under way finishes).
  void wyczyscInterwal();
  // Waits at most the hundredths given for the thread to end; true when it has ended. Only after
  // wyczyscInterwal does a thread end.
  bool czekaj(int setne);
  int przebiegi() const;  // the runs so far

 private:
  struct Stan;
  std::shared_ptr<Stan> stan_;
};

}  // namespace platform
