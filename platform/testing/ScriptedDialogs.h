// The dialogue of a test: the test says which questions and messages it expects, in order, and what
// the user answers; anything else asked fails the test with the text that was asked.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/services/FrontEnd.h"

namespace platform {

// A front end for the dialogues, installed for its lifetime over the one in use (which comes back at
// its end). Each request is matched
// against the next expected step: same kind and the step's text contained in the text asked.
// - A question that is not the next step fails the test (ADD_FAILURE) and is answered no.
// - A failure box or a notice that is not the next step is only recorded, unless strict() was asked
//   for, which fails on every unexpected request.
// - Steps not reached when the script ends (destructor or finish()) fail the test.
class ScriptedDialogs {
 public:
  struct Step {
    DialogKind kind = DialogKind::Pytanie;
    std::string textPart;   // part of the text expected
    bool answer = false;    // questions: true for yes
    bool remember = false;  // ticks the "do not ask again" box
  };
  struct Asked {
    DialogRequest request;
    bool answer = false;
    bool expected = false;  // it matched a step of the script
  };

  explicit ScriptedDialogs(std::vector<Step> steps = {});
  ~ScriptedDialogs();
  ScriptedDialogs(const ScriptedDialogs&) = delete;
  ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

  ScriptedDialogs& strict();
  void expect(Step step);
  // Checks that every step was reached; the destructor does it too (once).
  void finish();
  // Everything asked, in order.
  const std::vector<Asked>& asked() const;

 private:
  class Handler;
  std::shared_ptr<Handler> handler_;
  FrontEndScope scope_;
  bool finished_ = false;
};

}  // namespace platform
