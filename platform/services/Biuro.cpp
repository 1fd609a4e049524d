// The one office and login record of the process.
#include "platform/services/Biuro.h"

namespace platform {

Biuro& biuro() {
  static Biuro dane;
  return dane;
}

}  // namespace platform
