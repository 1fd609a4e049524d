// The rate download's settings in the program's INI settings.
#include "podstawy/rates/UstawieniaKursow.h"

#include "platform/core/Text.h"
#include "platform/services/HostContext.h"
#include "platform/services/IniFile.h"

namespace podstawy {

namespace {
// A blank entry counts as a missing one, so a default address cannot be switched off by leaving
// its value empty.
std::string wartosc(const char* klucz, const char* domyslna) {
  platform::IniFile ini(UstawieniaKursow::sciezka());
  ini.load();
  std::string tekst = platform::AllTrim(ini.get(UstawieniaKursow::kSekcja, klucz));
  return tekst.empty() ? domyslna : tekst;
}
}  // namespace

// Joined without a separator, so KatalogProgramu has to end in one.
std::string UstawieniaKursow::sciezka() { return platform::host().KatalogProgramu + "Ustawienia.ini"; }

// The comparison is case-sensitive after trimming: "nie" leaves downloads on.
bool UstawieniaKursow::aktualizujZInternetu() { return wartosc("Kursy", "") != "Nie"; }

std::string UstawieniaKursow::zrodloNBP() { return wartosc("KursyZrodlo", ""); }

std::string UstawieniaKursow::adresNBPApi() { return wartosc("AdresNBPApi", "http://api.nbp.pl"); }

std::string UstawieniaKursow::adresNBPPliki() { return wartosc("AdresNBPPliki", "https://static.nbp.pl"); }

std::string UstawieniaKursow::adresNBPStrona() { return wartosc("AdresNBPStrona", "http://www.nbp.pl"); }

// A replacement address is returned as written, with no slash added, so it must end as the default
// does.
std::string UstawieniaKursow::adresEBC() {
  return wartosc("AdresEBC", "https://data-api.ecb.europa.eu/service/");
}

}  // namespace podstawy
