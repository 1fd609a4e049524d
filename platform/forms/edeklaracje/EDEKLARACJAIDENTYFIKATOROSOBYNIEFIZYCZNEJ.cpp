// A payer that is not a natural person.
#include "platform/forms/edeklaracje/EDEKLARACJAIDENTYFIKATOROSOBYNIEFIZYCZNEJ.h"

#include "platform/core/Text.h"
#include "platform/forms/edeklaracje/WierszeInterfejsu.h"

namespace platform {

// Writes a payer's identity as XML and shows its NIP and full name in one row. NIP and name are
// written even when empty, while REGON is left out when blank and gets no field in the row.
XmlNode EDEKLARACJAIDENTYFIKATOROSOBYNIEFIZYCZNEJ::StworzXML(XmlNode& rodzic) {
  XmlNode osoba = rodzic.addChild("OsobaNiefizyczna");
  dziecko(osoba, "NIP", cNIP);
  dziecko(osoba, "PelnaNazwa", cPelnaNazwa);
  dzieckoNiepuste(osoba, "REGON", cREGON);
  return osoba;
}

void EDEKLARACJAIDENTYFIKATOROSOBYNIEFIZYCZNEJ::WypelnijWierszeIntefejsu(WierszeInterfejsu& wiersze) {
  wiersze.NowyWierszOpisu();
  wiersze.DodajOpis(20, "NIP");
  wiersze.DodajOpis(180, "Pełna nazwa");
  wiersze.NowyWierszPola();
  // The last argument is true just when the value has text.
  wiersze.DodajPole(20, 150, cNIP, !AllTrim(cNIP).empty());
  wiersze.DodajPole(180, 400, cPelnaNazwa, !AllTrim(cPelnaNazwa).empty());
}

}  // namespace platform
