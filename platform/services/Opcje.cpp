// The user's options as the host holds them.
#include "platform/services/Opcje.h"

#include "platform/services/HostContext.h"

namespace platform {

const Opcje& opcje() {
  static const Opcje kDefaults;
  const auto& own = host().opcje;
  return own ? *own : kDefaults;
}

}  // namespace platform
