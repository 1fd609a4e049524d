// The identity of a natural person in an e-declaration: NIP (or PESEL), names and birth date, written as
// the element "OsobaFizyczna".
#pragma once

#include <string>

#include "platform/forms/edeklaracje/EDEKLARACJAELEMENT.h"

namespace platform {

class EDEKLARACJAIDENTYFIKATOROSOBYFIZYCZNEJ : public EDEKLARACJAELEMENT {
 public:
  std::string className() const override { return "EDEKLARACJAIDENTYFIKATOROSOBYFIZYCZNEJ"; }

  std::string cNIP, cPESEL, cImiePierwsze, cNazwisko, cDataUrodzenia;
  bool lPominPESEL = false;

  // "Surname First name" in one text: the first name after the last blank, the surname before it (both
  // trimmed; a comma ending the surname, as a preview shows the name, is dropped); a text without an
  // inner blank is all surname.
  void parsujNazwiskoIImie(std::string_view tekst);
  virtual EDEKLARACJAIDENTYFIKATOROSOBYFIZYCZNEJ& Stworz() { return *this; }
  // The identity element under the parent.
  virtual XmlNode StworzXML(XmlNode& rodzic);
  void WypelnijWierszeIntefejsu(WierszeInterfejsu& wiersze) override;
};

}  // namespace platform
