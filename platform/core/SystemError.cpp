// Polish texts of the common errno values.
#include "platform/core/SystemError.h"

#include <cerrno>
#include <cstring>

namespace platform {

std::string SystemErrorText(int errnum) {
  switch (errnum) {
    case EACCES:
    case EPERM: return "brak uprawnień";
    case EROFS: return "dysk jest tylko do odczytu";
    case ENOSPC:
    case EDQUOT: return "brak miejsca na dysku";
    case ENOENT: return "brak pliku albo folderu";
    case ENOTDIR: return "w ścieżce jest plik zamiast folderu";
    case EIO: return "błąd odczytu albo zapisu dysku";
    default: return std::strerror(errnum);
  }
}

}  // namespace platform
