// The server's service by its instance.
#include "serwer/KontrolerSerwera.h"

#include <cctype>
#include <cstdlib>

#include "platform/services/KontrolerUslug.h"
#include "serwer/USTAWIENIASERWERAS.h"
#include "serwer/UstawieniaSystemu.h"

namespace serwer {

std::string KontrolerSerwera::nazwaUslugi(const std::string& instancja) {
  std::string usluga = UstawieniaSystemu::wczytaj().uslugaSerwera;
  // The page takes letters and digits only; whatever else the row holds never reaches a file name.
  std::string nazwa;
  for (const char znak : instancja) {
    if (std::isalnum(static_cast<unsigned char>(znak)) != 0)
      nazwa += static_cast<char>(std::tolower(static_cast<unsigned char>(znak)));
  }
  if (nazwa.empty() || nazwa == "tq") return usluga;
  return usluga + "-" + nazwa;
}

std::string KontrolerSerwera::nazwaUslugi() {
  return nazwaUslugi(USTAWIENIASERWERAS::pobierz("NAZWA INSTANCJI"));
}

bool KontrolerSerwera::remove(const std::string& instancja) {
  return platform::KontrolerUslug::biezacy().usun(nazwaUslugi(instancja));
}

bool KontrolerSerwera::przeinstaluj() {
  const platform::UstawieniaUslugi ustawienia{
      USTAWIENIASERWERAS::pobierz("TYP URUCHOMIENIA"), USTAWIENIASERWERAS::pobierz("UŻYTKOWNIK USŁUGI"),
      std::atoi(USTAWIENIASERWERAS::pobierz("OPÓŹNIONY START").c_str())};
  return platform::KontrolerUslug::biezacy().zainstaluj(nazwaUslugi(), ustawienia);
}

}  // namespace serwer
