// A natural person's identity.
#include "platform/forms/edeklaracje/EDEKLARACJAIDENTYFIKATOROSOBYFIZYCZNEJ.h"

#include "platform/core/Text.h"
#include "platform/forms/edeklaracje/WierszeInterfejsu.h"

namespace platform {

// Splits a person's name given as one text, writes the person as XML and shows the identity as
// rows of fields. The parser fills the same two name fields that the XML and the rows read, so it
// has to run before them when the name comes as one text.
void EDEKLARACJAIDENTYFIKATOROSOBYFIZYCZNEJ::parsujNazwiskoIImie(std::string_view tekst) {
  const std::string t = AllTrim(tekst);
  // The last blank divides the text: "Kowalska Nowak Anna" gives the surname "Kowalska Nowak" and
  // the first name "Anna".
  const size_t spacja = t.rfind(' ');
  if (spacja == std::string::npos) {
    cNazwisko = t;
    // Cleared so that a first name from an earlier call does not stay beside the new surname.
    cImiePierwsze.clear();
    return;
  }
  // Trimmed before the comma test, so that "Nowak,  Jan" with two blanks still ends in the comma
  // to be dropped.
  cNazwisko = AllTrim(t.substr(0, spacja));
  // "Surname, First name", as a preview of a sent declaration shows the name: the comma is no part of it.
  if (!cNazwisko.empty() && cNazwisko.back() == ',')
    cNazwisko = AllTrim(cNazwisko.substr(0, cNazwisko.size() - 1));
  cImiePierwsze = AllTrim(t.substr(spacja + 1));
}

XmlNode EDEKLARACJAIDENTYFIKATOROSOBYFIZYCZNEJ::StworzXML(XmlNode& rodzic) {
  XmlNode osoba = rodzic.addChild("OsobaFizyczna");
  dzieckoNiepuste(osoba, "NIP", cNIP);
  // The flag holds back even a filled PESEL; without it NIP and PESEL can both be written.
  if (!lPominPESEL) dzieckoNiepuste(osoba, "PESEL", cPESEL);
  dziecko(osoba, "ImiePierwsze", cImiePierwsze);
  dziecko(osoba, "Nazwisko", cNazwisko);
  dzieckoNiepuste(osoba, "DataUrodzenia", cDataUrodzenia);
  return osoba;
}

void EDEKLARACJAIDENTYFIKATOROSOBYFIZYCZNEJ::WypelnijWierszeIntefejsu(WierszeInterfejsu& wiersze) {
  wiersze.NowyWierszOpisu();
  wiersze.DodajOpis(20, "Nazwisko");
  wiersze.DodajOpis(260, "Imię");
  wiersze.DodajOpis(500, "Data urodzenia");
  wiersze.NowyWierszPola();
  wiersze.DodajPole(20, 220, cNazwisko, !AllTrim(cNazwisko).empty());
  wiersze.DodajPole(260, 220, cImiePierwsze, !AllTrim(cImiePierwsze).empty());
  wiersze.DodajPole(500, 100, cDataUrodzenia);
  // One number at most is shown: the NIP wins when both are filled, and lPominPESEL plays no part
  // here.
  if (!AllTrim(cNIP).empty() || !AllTrim(cPESEL).empty()) {
    wiersze.NowyWierszOpisu();
    wiersze.DodajOpis(20, AllTrim(cNIP).empty() ? "PESEL" : "NIP");
    wiersze.NowyWierszPola();
    wiersze.DodajPole(20, 150, AllTrim(cNIP).empty() ? cPESEL : cNIP, true);
  }
}

}  // namespace platform
