// Registry values from the user's settings file.
#include "platform/services/Rejestr.h"

#include "platform/services/IniFile.h"
#include "platform/services/PlikUzytkownika.h"

namespace platform {

std::string QUERYREGISTRY(std::string_view korzen, std::string_view klucz, std::string_view nazwa) {
  IniFile plik(PlikUzytkownika("Rejestr.ini"));
  plik.load();
  return plik.get(std::string(korzen) + "\\" + std::string(klucz), nazwa);
}

}  // namespace platform
