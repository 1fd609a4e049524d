// Scripted answers for tests; failures name the text asked, so a wrong message is seen at once.
#include "platform/testing/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <mutex>

namespace platform {

namespace {

const char* kindName(DialogKind kind) {
  switch (kind) {
    case DialogKind::Pytanie:
      return "Pytanie";
    case DialogKind::Niepowodzenie:
      return "Niepowodzenie";
    case DialogKind::Powiadomienie:
      return "Powiadomienie";
  }
  return "?";
}

}  // namespace

class ScriptedDialogs::Handler : public FrontEnd {
 public:
  explicit Handler(std::vector<Step> steps) : steps_(std::move(steps)) {}

  bool answer(const DialogRequest& request, bool& rememberTicked) override {
    std::lock_guard guard(mutex_);
    rememberTicked = false;
    Asked record{request, false, false};
    if (next_ < steps_.size() && steps_[next_].kind == request.kind &&
        request.text.find(steps_[next_].textPart) != std::string::npos) {
      const Step& step = steps_[next_++];
      record.expected = true;
      record.answer = request.kind == DialogKind::Pytanie && step.answer;
      rememberTicked = step.remember;
    } else if (request.kind == DialogKind::Pytanie || strict_) {
      std::string wanted = next_ < steps_.size() ? std::string(kindName(steps_[next_].kind)) +
                                                       " zawierające \"" + steps_[next_].textPart + "\""
                                                 : std::string("nic więcej");
      ADD_FAILURE() << "Nieoczekiwane " << kindName(request.kind) << ": \"" << request.text
                    << "\"; oczekiwano: " << wanted;
    }
    asked_.push_back(record);
    return record.answer;
  }

  std::vector<Step> steps_;
  size_t next_ = 0;
  bool strict_ = false;
  std::vector<Asked> asked_;
  std::mutex mutex_;
};

ScriptedDialogs::ScriptedDialogs(std::vector<Step> steps)
    : handler_(std::make_shared<Handler>(std::move(steps))), scope_(handler_) {}

ScriptedDialogs::~ScriptedDialogs() { finish(); }

ScriptedDialogs& ScriptedDialogs::strict() {
  handler_->strict_ = true;
  return *this;
}

void ScriptedDialogs::expect(Step step) {
  std::lock_guard guard(handler_->mutex_);
  handler_->steps_.push_back(std::move(step));
}

void ScriptedDialogs::finish() {
  if (finished_) return;
  finished_ = true;
  std::lock_guard guard(handler_->mutex_);
  for (size_t i = handler_->next_; i < handler_->steps_.size(); ++i) {
    const Step& step = handler_->steps_[i];
    ADD_FAILURE() << "Nie zadano oczekiwanego: " << kindName(step.kind) << " zawierające \"" << step.textPart
                  << "\"";
  }
}

const std::vector<ScriptedDialogs::Asked>& ScriptedDialogs::asked() const { return handler_->asked_; }

}  // namespace platform
