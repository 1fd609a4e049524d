// The file-size limit that stands for a full disk.
#include "platform/testing/PelnyDysk.h"

#include <stdexcept>

namespace platform::testing {

PelnyDysk::PelnyDysk(rlim_t bajty) {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  if (::getrlimit(RLIMIT_FSIZE, &previous_) != 0 || ::sigaction(SIGXFSZ, &ignore, &previousAction_) != 0)
    throw std::runtime_error("PelnyDysk: nie można odczytać limitu rozmiaru plików");
  rlimit limit = previous_;
  limit.rlim_cur = bajty;
  if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) throw std::runtime_error("PelnyDysk: nie można ustawić limitu");
}

PelnyDysk::~PelnyDysk() {
  ::setrlimit(RLIMIT_FSIZE, &previous_);
  ::sigaction(SIGXFSZ, &previousAction_, nullptr);
}

}  // namespace platform::testing
