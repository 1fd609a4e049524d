// The console's options (its public Opcje): the core options with the web application's scheme and
// port, read from section "HTTP" of the core folder's settings file.
#pragma once

#include <memory>
#include <string>

#include "platform/services/Opcje.h"

namespace serwer {

class Opcje : public platform::Opcje {
 public:
  bool zapamietujPolozenieIRozmiarGlownegoOkna = false;
  bool uzywajSystemowegoKataloguPlikowTymczasowychDlaIndeksow = false;
  std::string httpScheme = "http";
  int httpPort = 8091;

  // Reads "Ustawienia.ini" of the core folder (ending with '/'): section "HTTP", where a key stored
  // empty keeps its default and a port stored as no number reads 0; the main window's position kept
  // when section "Program" has "ZapamietujPolozenieIRozmiarGlownegoOkna=T".
  void wczytaj(const std::string& katalogRdzenia);
  // The web application's address on this computer: "http://serwer:8091", without the port only for
  // "https" with 443 and "http" with 80, compared case by case ("HTTPS" with 443 keeps ":443").
  std::string webApp() const;
  std::string webApp(const std::string& nazwaKomputera) const;

  // The console's one instance (its public Opcje), made on first use; the start-up hands it to the
  // host context too.
  static const std::shared_ptr<Opcje>& publiczne();
};

// The numeric value of a stored text: its leading digits after blanks, 0 when there are none.
int WartoscLiczbowa(const std::string& tekst);

// The computer's network name, as the address and the server's name show it.
std::string NazwaKomputera();

}  // namespace serwer
