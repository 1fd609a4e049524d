// The identity of a payer that is not a natural person: NIP, full name and REGON, written as the element
// "OsobaNiefizyczna".
#pragma once

#include <string>

#include "platform/forms/edeklaracje/EDEKLARACJAELEMENT.h"

namespace platform {

class EDEKLARACJAIDENTYFIKATOROSOBYNIEFIZYCZNEJ : public EDEKLARACJAELEMENT {
 public:
  std::string className() const override { return "EDEKLARACJAIDENTYFIKATOROSOBYNIEFIZYCZNEJ"; }

  std::string cNIP, cPelnaNazwa, cREGON;

  EDEKLARACJAIDENTYFIKATOROSOBYNIEFIZYCZNEJ& Stworz() { return *this; }
  XmlNode StworzXML(XmlNode& rodzic);
  void WypelnijWierszeIntefejsu(WierszeInterfejsu& wiersze) override;
};

}  // namespace platform
