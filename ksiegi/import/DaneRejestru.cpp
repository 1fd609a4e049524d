// The registers' addresses in the program's settings.
#include "ksiegi/import/DaneRejestru.h"

#include "platform/core/Text.h"
#include "platform/services/HostContext.h"
#include "platform/services/IniFile.h"

namespace ksiegi {

std::string UstawienieRejestru(const char* klucz, const char* domyslne) {
  platform::IniFile ini(platform::host().KatalogProgramu + "Ustawienia.ini");
  ini.load();
  std::string tekst = platform::AllTrim(ini.get("Rejestry", klucz));
  return tekst.empty() ? domyslne : tekst;
}

}  // namespace ksiegi
