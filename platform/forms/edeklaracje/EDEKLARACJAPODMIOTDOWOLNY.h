// A party of an e-declaration (the payer, "Podmiot1"): its role, its identity (a natural person or not)
// and its address.
#pragma once

#include <memory>
#include <string>

#include "platform/forms/edeklaracje/EDEKLARACJAADRES.h"
#include "platform/forms/edeklaracje/EDEKLARACJAELEMENT.h"

namespace platform {

class EDEKLARACJAPODMIOTDOWOLNY : public EDEKLARACJAELEMENT {
 public:
  std::string className() const override { return "EDEKLARACJAPODMIOTDOWOLNY"; }

  std::string cRola;
  std::shared_ptr<EDEKLARACJAELEMENT> oOsoba;  // a natural person's or another's identity
  std::shared_ptr<EDEKLARACJAADRES> oAdres;

  EDEKLARACJAPODMIOTDOWOLNY& Stworz() { return *this; }
  // The party's element, named as given, with its role, identity and address.
  XmlNode StworzXML(XmlNode& rodzic, std::string_view nazwa);
  void WypelnijWierszeIntefejsu(WierszeInterfejsu& wiersze) override;

 protected:
  // The name of the address container under the party.
  virtual std::string_view nazwaAdresu() const { return "AdresZamieszkaniaSiedziby"; }
};

// A party that is a natural person (the recipient of the income, "Podmiot2"), living at its address.
class EDEKLARACJAOSOBAFIZYCZNA : public EDEKLARACJAPODMIOTDOWOLNY {
 public:
  std::string className() const override { return "EDEKLARACJAOSOBAFIZYCZNA"; }

 protected:
  std::string_view nazwaAdresu() const override { return "AdresZamieszkania"; }
};

}  // namespace platform
