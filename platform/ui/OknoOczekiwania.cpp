// The wait window.
#include "platform/ui/OknoOczekiwania.h"

#include <ostream>

#include "platform/services/Signal.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/PROSTYPRZYCISK.h"

namespace platform {

namespace {

OknoOczekiwania::Watcher& watcher() {
  static OknoOczekiwania::Watcher installed;
  return installed;
}

}  // namespace

OknoOczekiwania::OknoOczekiwania(std::string text, const Value&, const Value&, std::shared_ptr<Signal> cancel)
    : Window(nullptr, {400, 100}, "Proszę czekać"), cancel_(std::move(cancel)) {
  setCaption(std::move(text));
  auto& button = drawingArea().add<PROSTYPRZYCISK>(Point{150, 10}, Size{100, 25}, "Anuluj");
  button.activate = [this] { anuluj(); };
  show();
  watch();
}

void OknoOczekiwania::ustawOpis(std::string text) {
  std::lock_guard guard(mutex_);
  setCaption(std::move(text));
}

std::string OknoOczekiwania::opis() const {
  std::lock_guard guard(mutex_);
  return caption();
}

void OknoOczekiwania::ustawAnuluj(std::shared_ptr<Signal> cancel) {
  {
    std::lock_guard guard(mutex_);
    cancel_ = std::move(cancel);
  }
  watch();
}

void OknoOczekiwania::anuluj() {
  std::shared_ptr<Signal> cancel;
  {
    std::lock_guard guard(mutex_);
    cancel = cancel_;
  }
  if (cancel) cancel->signal();
}

void OknoOczekiwania::watch() {
  if (watcher()) watcher()(*this);
}

OknoOczekiwania::Watcher OknoOczekiwania::setWatcher(Watcher w) {
  Watcher previous = std::move(watcher());
  watcher() = std::move(w);
  return previous;
}

void OknoOczekiwania::describeOwn(std::ostream& out) const {
  std::lock_guard guard(mutex_);
  out << (cancel_ && cancel_->isRaised() ? " [anulowane]" : "");
}

}  // namespace platform
