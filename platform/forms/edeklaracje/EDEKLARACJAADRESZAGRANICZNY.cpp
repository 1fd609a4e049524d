// The foreign address.
#include "platform/forms/edeklaracje/EDEKLARACJAADRESZAGRANICZNY.h"

#include "platform/forms/edeklaracje/WierszeInterfejsu.h"

namespace platform {

// Writes a foreign address as XML and shows it as one row of fields, here with the country code.
// Country and town are written even when empty, the other elements only with text that is not
// blank. The postal code comes before the town, unlike in the Polish address.
void EDEKLARACJAADRESZAGRANICZNY::StworzXML(XmlNode& kontener) {
  XmlNode adres = lTworzWewnatrzKontenera ? kontener : kontener.addChild(cPrzedrostekDlaDzieci + "AdresZagr");
  dziecko(adres, "KodKraju", cKodKraju);
  dzieckoNiepuste(adres, "KodPocztowy", cKodPocztowy);
  dziecko(adres, "Miejscowosc", cMiejscowosc);
  dzieckoNiepuste(adres, "Ulica", cUlica);
  dzieckoNiepuste(adres, "NrDomu", cNrDomu);
  dzieckoNiepuste(adres, "NrLokalu", cNrLokalu);
}

void EDEKLARACJAADRESZAGRANICZNY::WypelnijWierszeIntefejsu(WierszeInterfejsu& wiersze) {
  wiersze.NowyWierszOpisu();
  wiersze.DodajOpis(20, "Adres zamieszkania za granicą");
  wiersze.NowyWierszPola();
  // Each field's first number is the previous field's two numbers plus 10, as in 20 + 40 + 10 =
  // 70, so widening one field means moving those after it.
  wiersze.DodajPole(20, 40, cKodKraju);
  wiersze.DodajPole(70, 80, cKodPocztowy);
  wiersze.DodajPole(160, 200, cMiejscowosc);
  wiersze.DodajPole(370, 200, cUlica);
  wiersze.DodajPole(580, 60, cNrDomu);
  wiersze.DodajPole(650, 60, cNrLokalu);
}

}  // namespace platform
