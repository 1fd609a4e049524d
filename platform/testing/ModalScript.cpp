// A test's steps for the modal windows it expects.
#include "platform/testing/ModalScript.h"

#include "platform/ui/UiError.h"
#include "platform/ui/Window.h"

namespace platform {

ModalScript& ModalScript::then(std::string title, Step step) {
  steps_.push_back({std::move(title), std::move(step)});
  return *this;
}

void ModalScript::runModal(Window& modal) {
  seen_.push_back(modal.title());
  if (steps_.empty()) {
    faults_.push_back("Nieoczekiwane okno modalne „" + modal.title() + "”");
    throw UiError(faults_.back());
  }
  Expected next = std::move(steps_.front());
  steps_.pop_front();
  if (!next.title.empty() && next.title != modal.title()) {
    faults_.push_back("Oczekiwano okna „" + next.title + "”, otwarto „" + modal.title() + "”");
    throw UiError(faults_.back());
  }
  if (next.step) next.step(modal);
}

}  // namespace platform
