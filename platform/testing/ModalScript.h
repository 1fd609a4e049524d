// A test's plan for the modal windows it expects: one step per window, in order. A modal window with
// no step left is a fault of the scenario: it is recorded and thrown as UiError, so the test fails.
// It is a front end for modal windows only; install it with a FrontEndScope:
//   auto script = std::make_shared<ModalScript>();
//   FrontEndScope scope(script);
//   script->then("Pytanie", [](Window& w) { w.button("Tak").press(); });
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/services/FrontEnd.h"

namespace platform {

class ModalScript : public FrontEnd {
 public:
  using Step = std::function<void(Window&)>;
  // The next modal window must have this title ("" takes any); the step works it.
  ModalScript& then(std::string title, Step step);
  void runModal(Window& modal) override;

  bool finished() const { return steps_.empty(); }
  const std::vector<std::string>& seen() const { return seen_; }  // titles, in order
  const std::vector<std::string>& faults() const { return faults_; }

 private:
  struct Expected {
    std::string title;
    Step step;
  };
  std::deque<Expected> steps_;
  std::vector<std::string> seen_;
  std::vector<std::string> faults_;
};

}  // namespace platform
