// A foreign address of an e-declaration's party.
#pragma once

#include "platform/forms/edeklaracje/EDEKLARACJAADRESDANE.h"

namespace platform {

// Foreign address: the country and town always, the rest when given.
class EDEKLARACJAADRESZAGRANICZNY : public EDEKLARACJAADRESDANE {
 public:
  std::string className() const override { return "EDEKLARACJAADRESZAGRANICZNY"; }
  void StworzXML(XmlNode& kontener) override;
  void WypelnijWierszeIntefejsu(WierszeInterfejsu& wiersze) override;
};

}  // namespace platform
