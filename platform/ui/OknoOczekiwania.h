// The wait window: a text and an "Anuluj" button, shown while the GUI thread waits for a worker.
// Anuluj raises the signal it was given, which ends the caller's wait at once: the wait handles the
// front end's events between its steps, so the button can be pressed while the worker runs.
#pragma once

#include <memory>

#include "platform/ui/Window.h"

namespace platform {

class Signal;

class OknoOczekiwania : public Window {
 public:
  // The text, two arguments the window ignores, the signal that cancel raises (may be none).
  explicit OknoOczekiwania(std::string text, const Value& = {}, const Value& = {},
                           std::shared_ptr<Signal> cancel = nullptr);
  std::string className() const override { return "OknoOczekiwania"; }

  void ustawOpis(std::string text) { setCaption(std::move(text)); }
  void ustawAnuluj(std::shared_ptr<Signal> cancel) { cancel_ = std::move(cancel); }
  const std::string& opis() const { return caption(); }
  // The user's "Anuluj": raises the signal.
  void anuluj();

 protected:
  void describeOwn(std::ostream& out) const override;

 private:
  std::shared_ptr<Signal> cancel_;
};

}  // namespace platform
