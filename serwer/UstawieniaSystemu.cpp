// The console's system settings file.
#include "serwer/UstawieniaSystemu.h"

#include <cstdlib>

#include "platform/core/Text.h"
#include "platform/services/IniFile.h"

namespace serwer {

std::string UstawieniaSystemu::sciezka() {
  const char* inna = std::getenv("KSIEGI_USTAWIENIA_SYSTEMU");
  return inna && *inna ? inna : "/etc/ksiegi/serwer.ini";
}

UstawieniaSystemu UstawieniaSystemu::wczytaj() {
  platform::IniFile ini(sciezka());
  ini.load();
  const auto wartosc = [&ini](const char* sekcja, const char* klucz, const char* domyslna) {
    const std::string s = platform::AllTrim(ini.get(sekcja, klucz));
    return s.empty() ? std::string(domyslna) : s;
  };
  UstawieniaSystemu u;
  u.katalogProgramu = wartosc("Tirnel Brasko", "Serwer", "");
  u.polaczenieSQL = wartosc("SQL", "Polaczenie", "");
  u.schematSQL = wartosc("SQL", "Schemat", "");
  u.uslugaSQL = wartosc("SQL", "Usluga", "postgresql");
  u.uslugaSerwera = wartosc("Uslugi", "Serwer", "pellam");
  u.uslugaWeb = wartosc("Uslugi", "Web", "korvane-tq-web");
  return u;
}

}  // namespace serwer
