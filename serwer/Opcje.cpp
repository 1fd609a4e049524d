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
  // The scheme is kept exactly as stored: the address repeats it and compares it case by case.
  if (const std::string s = ini.get("HTTP", "Scheme"); !platform::AllTrim(s).empty()) httpScheme = s;
  if (const std::string p = platform::AllTrim(ini.get("HTTP", "Port")); !p.empty())
    httpPort = WartoscLiczbowa(p);
}

int WartoscLiczbowa(const std::string& tekst) {
  // Leading digits count, as the stored port has always been read; a text without them is 0.
  const char* poczatek = tekst.data();
  const char* koniec = tekst.data() + tekst.size();
  while (poczatek != koniec && *poczatek == ' ') ++poczatek;
  if (poczatek != koniec && *poczatek == '+') ++poczatek;
  int wartosc = 0;
  const auto [za, blad] = std::from_chars(poczatek, koniec, wartosc);
  return blad == std::errc() ? wartosc : 0;
}

std::string Opcje::webApp() const { return webApp(NazwaKomputera()); }

std::string Opcje::webApp(const std::string& nazwaKomputera) const {
  std::string adres = httpScheme + "://" + platform::Lower(nazwaKomputera);
  if (!((httpScheme == "https" && httpPort == 443) || (httpScheme == "http" && httpPort == 80)))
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
