// The console's options.
#include "serwer/Opcje.h"

#include <unistd.h>

#include <charconv>

#include "platform/core/Text.h"
#include "platform/services/IniFile.h"

namespace serwer {

void Opcje::wczytaj(const std::string& katalogRdzenia) {
  uzywajSystemowegoKataloguPlikowTymczasowychDlaIndeksow = false;
  platform::IniFile ini(katalogRdzenia + "Ustawienia.ini");
  ini.load();
  zapamietujPolozenieIRozmiarGlownegoOkna =
      platform::AllTrim(ini.get("Program", "ZapamietujPolozenieIRozmiarGlownegoOkna")) == "T";
  if (const std::string s = platform::AllTrim(ini.get("HTTP", "Scheme")); !s.empty()) httpScheme = s;
  const std::string p = platform::AllTrim(ini.get("HTTP", "Port"));
  int port = 0;
  const auto [koniec, blad] = std::from_chars(p.data(), p.data() + p.size(), port);
  if (!p.empty() && blad == std::errc() && koniec == p.data() + p.size() && port > 0 && port <= 65535)
    httpPort = port;
}

std::string Opcje::webApp() const { return webApp(NazwaKomputera()); }

std::string Opcje::webApp(const std::string& nazwaKomputera) const {
  std::string adres = httpScheme + "://" + platform::Lower(nazwaKomputera);
  const std::string schemat = platform::Lower(httpScheme);
  if (!((schemat == "https" && httpPort == 443) || (schemat == "http" && httpPort == 80)))
    adres += ":" + std::to_string(httpPort);
  return adres;
}

const std::shared_ptr<Opcje>& Opcje::publiczne() {
  static const std::shared_ptr<Opcje> opcje = std::make_shared<Opcje>();
  return opcje;
}

std::string NazwaKomputera() {
  char nazwa[256] = {};
  if (::gethostname(nazwa, sizeof nazwa - 1) != 0) return "localhost";
  return nazwa;
}

}  // namespace serwer
