// One job run on a worker thread while the caller waits for it in short steps, handling the front end's
// events between them, so the user can cancel (the exchange-rate download runs this way behind its wait
// window, whose Anuluj raises the job's signal).
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "platform/services/FrontEnd.h"
#include "platform/services/Signal.h"

namespace platform {

// Starts a detached thread; an exception escaping the job is reported through Diagnostyka. The
// program's exit waits (up to 10 s) for such threads still running.
void StartDetachedThread(std::function<void()> body);

// The worker raises `done` when the job returns (or fails: then there is no answer). The caller, or a
// wait window on the user's cancel, may raise it earlier: wait then answers nothing and the worker is
// left to finish on its own. Its late answer lands in this job's own slot and raises this job's own
// signal, so it never reaches a later job. A cancelled job outlives its caller: it must own (capture by
// value) everything it touches.
template <class T>
class BackgroundJob {
 public:
  BackgroundJob(std::function<T()> work, std::shared_ptr<Signal> done)
      : state_(std::make_shared<State>()), done_(std::move(done)) {
    StartDetachedThread([state = state_, done = done_, work = std::move(work)] {
      struct RaiseAtEnd {
        Signal& signal;
        ~RaiseAtEnd() { signal.signal(); }
      } raise{*done};
      T answer = work();
      std::lock_guard guard(state->mutex);
      state->answer = std::move(answer);
    });
  }

  // Waits in steps of the given hundredths of a second until the signal is raised, handling the front
  // end's events after each step; the job's answer, or nothing when it was cancelled (or failed) before
  // answering. A signal raised by an event ends the wait at once, with no further step.
  std::optional<T> wait(int stepHundredths = 10) {
    while (!done_->wait(stepHundredths)) FrontEnd::current()->pumpEvents();
    std::lock_guard guard(state_->mutex);
    return state_->answer;
  }

  const std::shared_ptr<Signal>& signal() const { return done_; }

 private:
  struct State {
    std::mutex mutex;
    std::optional<T> answer;
  };
  std::shared_ptr<State> state_;
  std::shared_ptr<Signal> done_;
};

}  // namespace platform
