// Who works a modal window while its loop runs. Headless, nobody clicks: a test's ModalScript, the
// host's script reader, or the default, which closes the window with its close box (Cancel) so that
// an unattended run never hangs.
#pragma once

#include <memory>

namespace platform {

class Window;

class ModalHandler {
 public:
  virtual ~ModalHandler() = default;
  // Acts on the window until it is closed; a window still open afterwards is closed as Cancel.
  virtual void run(Window& modal) = 0;
};

// Installs the handler that works modal windows from now on (nullptr: the default); answers the
// previous one.
std::shared_ptr<ModalHandler> installModalHandler(std::shared_ptr<ModalHandler> handler);
ModalHandler& modalHandler();

}  // namespace platform
