// The installed worker of modal windows; by default it closes them as Cancel.
#include "platform/ui/ModalHandler.h"

#include "platform/services/Diagnostyka.h"
#include "platform/ui/Window.h"

namespace platform {

namespace {

class CloseAsCancel : public ModalHandler {
 public:
  void run(Window& modal) override {
    Diagnostyka::zapisz("Okno modalne „" + modal.title() + "” bez użytkownika: zamknięte jak Anuluj");
    modal.close();
  }
};

std::shared_ptr<ModalHandler>& installed() {
  static std::shared_ptr<ModalHandler> handler = std::make_shared<CloseAsCancel>();
  return handler;
}

}  // namespace

std::shared_ptr<ModalHandler> installModalHandler(std::shared_ptr<ModalHandler> handler) {
  auto previous = installed();
  installed() = handler ? std::move(handler) : std::make_shared<CloseAsCancel>();
  return previous;
}

ModalHandler& modalHandler() { return *installed(); }

}  // namespace platform
