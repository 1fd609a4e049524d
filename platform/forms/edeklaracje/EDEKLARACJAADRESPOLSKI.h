// A Polish address of an e-declaration's party ("AdresPol").
#pragma once

#include <string>

#include "platform/forms/edeklaracje/EDEKLARACJAADRESDANE.h"

namespace platform {

// Polish address: required elements always, street and flat number when given, the post office when
// lPoczta asks for it.
class EDEKLARACJAADRESPOLSKI : public EDEKLARACJAADRESDANE {
 public:
  std::string className() const override { return "EDEKLARACJAADRESPOLSKI"; }
  bool lPoczta = false;
  std::string cWojewodztwo, cPowiat, cGmina, cPoczta;
  void StworzXML(XmlNode& kontener) override;
  void WypelnijWierszeIntefejsu(WierszeInterfejsu& wiersze) override;
};

}  // namespace platform
