// The wait window: a text and an "Anuluj" button, shown while the GUI thread waits for a worker.
// Cancel raises the signal it was given, which ends the caller's wait at once.
#pragma once

#include <functional>
#include <memory>
#include <mutex>

#include "platform/ui/Window.h"

namespace platform {

class Signal;

class OknoOczekiwania : public Window {
 public:
  // The text, two arguments the window ignores, the signal that cancel raises (may be none).
  explicit OknoOczekiwania(std::string text, const Value& = {}, const Value& = {},
                           std::shared_ptr<Signal> cancel = nullptr);
  std::string className() const override { return "OknoOczekiwania"; }

  void ustawOpis(std::string text);
  void ustawAnuluj(std::shared_ptr<Signal> cancel);
  std::string opis() const;
  // The user's "Anuluj": raises the signal. Safe from any thread.
  void anuluj();

  // Headless, nobody can press "Anuluj" while the GUI thread waits: a test or script that wants to
  // installs a watcher, called on the GUI thread each time a wait window shows or gets a new signal
  // (nullptr removes it; the previous one is answered).
  using Watcher = std::function<void(OknoOczekiwania&)>;
  static Watcher setWatcher(Watcher watcher);

 protected:
  void describeOwn(std::ostream& out) const override;

 private:
  void watch();

  mutable std::mutex mutex_;
  std::shared_ptr<Signal> cancel_;
};

}  // namespace platform
