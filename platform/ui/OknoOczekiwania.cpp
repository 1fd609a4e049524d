// The wait window.
#include "platform/ui/OknoOczekiwania.h"

#include <ostream>

#include "platform/services/Signal.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/PROSTYPRZYCISK.h"

namespace platform {

OknoOczekiwania::OknoOczekiwania(std::string text, const Value&, const Value&, std::shared_ptr<Signal> cancel)
    : Window(nullptr, {400, 100}, "Proszę czekać"), cancel_(std::move(cancel)) {
  setCaption(std::move(text));
  auto& button = drawingArea().add<PROSTYPRZYCISK>(Point{150, 10}, Size{100, 25}, "Anuluj");
  button.activate = [this] { anuluj(); };
  show();
}

void OknoOczekiwania::anuluj() {
  if (cancel_) cancel_->signal();
}

void OknoOczekiwania::describeOwn(std::ostream& out) const {
  out << (cancel_ && cancel_->isRaised() ? " [anulowane]" : "");
}

}  // namespace platform
