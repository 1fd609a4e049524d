// The identity of a foreign natural person (the recipient of the income): names, parents' first names,
// date and place of birth, written as the element "OsobaFizZagr". A form's own identifier class adds the
// foreign identification number after these.
#pragma once

#include <string>

#include "platform/forms/edeklaracje/EDEKLARACJAIDENTYFIKATOROSOBYFIZYCZNEJ.h"

namespace platform {

class EDEKLARACJAIDENTYFIKATOROSOBYFIZYCZNEJZAGRANICZNEJ : public EDEKLARACJAIDENTYFIKATOROSOBYFIZYCZNEJ {
 public:
  std::string className() const override { return "EDEKLARACJAIDENTYFIKATOROSOBYFIZYCZNEJZAGRANICZNEJ"; }

  std::string cImieOjca, cImieMatki, cMiejsceUrodzenia;

  XmlNode StworzXML(XmlNode& rodzic) override;
  void WypelnijWierszeIntefejsu(WierszeInterfejsu& wiersze) override;
};

}  // namespace platform
