// A foreign natural person.
#include "platform/forms/edeklaracje/EDEKLARACJAIDENTYFIKATOROSOBYFIZYCZNEJZAGRANICZNEJ.h"

#include "platform/forms/edeklaracje/WierszeInterfejsu.h"

namespace platform {

// Writes a foreign person under an element of its own and adds a row for the parents and the
// birthplace to the base class's rows. The XML replaces the base version instead of extending it:
// NIP and PESEL are not written, the surname precedes the first name, and the six elements appear
// even when empty.
XmlNode EDEKLARACJAIDENTYFIKATOROSOBYFIZYCZNEJZAGRANICZNEJ::StworzXML(XmlNode& rodzic) {
  XmlNode osoba = rodzic.addChild("OsobaFizZagr");
  dziecko(osoba, "Nazwisko", cNazwisko);
  dziecko(osoba, "ImiePierwsze", cImiePierwsze);
  dziecko(osoba, "ImieOjca", cImieOjca);
  dziecko(osoba, "ImieMatki", cImieMatki);
  dziecko(osoba, "DataUrodzenia", cDataUrodzenia);
  dziecko(osoba, "MiejsceUrodzenia", cMiejsceUrodzenia);
  return osoba;
}

void EDEKLARACJAIDENTYFIKATOROSOBYFIZYCZNEJZAGRANICZNEJ::WypelnijWierszeIntefejsu(
    WierszeInterfejsu& wiersze) {
  // The base rows come first, so a filled NIP or PESEL still shows here although the XML leaves it
  // out.
  EDEKLARACJAIDENTYFIKATOROSOBYFIZYCZNEJ::WypelnijWierszeIntefejsu(wiersze);
  wiersze.NowyWierszOpisu();
  wiersze.DodajOpis(20, "Imię ojca");
  wiersze.DodajOpis(260, "Imię matki");
  wiersze.DodajOpis(500, "Miejsce urodzenia");
  wiersze.NowyWierszPola();
  wiersze.DodajPole(20, 220, cImieOjca);
  wiersze.DodajPole(260, 220, cImieMatki);
  wiersze.DodajPole(500, 200, cMiejsceUrodzenia);
}

}  // namespace platform
