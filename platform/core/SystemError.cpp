// Polish texts of the common errno values.
#include "platform/core/SystemError.h"

#include <cerrno>

namespace platform {

std::string SystemErrorText(int errnum) {
  switch (errnum) {
    case EACCES:
    case EPERM:
      return "brak uprawnień";
    case EROFS:
      return "dysk jest tylko do odczytu";
    case ENOSPC:
    case EDQUOT:
      return "brak miejsca na dysku";
    case EFBIG:
      return "plik jest za duży";
    case ENOENT:
      return "brak pliku albo folderu";
    case ENOTDIR:
      return "w ścieżce jest plik zamiast folderu";
    case EISDIR:
      return "w tym miejscu jest folder, nie plik";
    case EEXIST:
      return "plik albo folder o tej nazwie już istnieje";
    case ENOTEMPTY:
      return "folder nie jest pusty";
    case ELOOP:
      return "ścieżka zapętla się w dowiązaniach symbolicznych";
    case ENAMETOOLONG:
      return "nazwa pliku albo ścieżka jest za długa";
    case EBUSY:
    case ETXTBSY:
      return "plik jest używany przez inny program";
    case EXDEV:
      return "nie można przenieść pliku na inny dysk";
    case EMFILE:
    case ENFILE:
      return "otwarto za dużo plików naraz";
    case ENOMEM:
      return "brak pamięci";
    case EIO:
      return "błąd odczytu albo zapisu dysku";
    case EINVAL:
      return "niepoprawna nazwa albo operacja na pliku";
    case EAGAIN:
      return "zasób jest chwilowo niedostępny; spróbuj ponownie";
    case ETIMEDOUT:
      return "przekroczono czas oczekiwania";
    default:
      return "błąd systemu nr " + std::to_string(errnum);
  }
}

}  // namespace platform
