// The Polish address.
#include "platform/forms/edeklaracje/EDEKLARACJAADRESPOLSKI.h"

#include "platform/forms/edeklaracje/WierszeInterfejsu.h"

namespace platform {

// Writes a Polish address as XML and shows its main parts as one row of fields. The elements go
// out in a fixed order, and a blank text drops only the street and the flat number. The post
// office depends on lPoczta alone, so a set flag writes it even when cPoczta is empty.
void EDEKLARACJAADRESPOLSKI::StworzXML(XmlNode& kontener) {
  XmlNode adres = lTworzWewnatrzKontenera ? kontener : kontener.addChild(cPrzedrostekDlaDzieci + "AdresPol");
  dziecko(adres, "KodKraju", cKodKraju);
  dziecko(adres, "Wojewodztwo", cWojewodztwo);
  dziecko(adres, "Powiat", cPowiat);
  dziecko(adres, "Gmina", cGmina);
  dzieckoNiepuste(adres, "Ulica", cUlica);
  dziecko(adres, "NrDomu", cNrDomu);
  dzieckoNiepuste(adres, "NrLokalu", cNrLokalu);
  dziecko(adres, "Miejscowosc", cMiejscowosc);
  dziecko(adres, "KodPocztowy", cKodPocztowy);
  if (lPoczta) dziecko(adres, "Poczta", cPoczta);
}

// Country, province, county, commune and post office go into the XML but get no field here.
void EDEKLARACJAADRESPOLSKI::WypelnijWierszeIntefejsu(WierszeInterfejsu& wiersze) {
  wiersze.NowyWierszOpisu();
  wiersze.DodajOpis(20, "Adres");
  wiersze.NowyWierszPola();
  wiersze.DodajPole(20, 60, cKodPocztowy);
  wiersze.DodajPole(90, 200, cMiejscowosc);
  wiersze.DodajPole(300, 200, cUlica);
  wiersze.DodajPole(510, 60, cNrDomu);
  wiersze.DodajPole(580, 60, cNrLokalu);
}

}  // namespace platform
