// The one process-wide host context: what the suite's main program would hold in its public variables.
#include "platform/services/HostContext.h"

namespace platform {

HostContext& host() {
  static HostContext context;
  return context;
}

}  // namespace platform
