// The address container of an e-declaration's party: the element with its address kind ("RAD" the
// residence or seat) around a Polish or a foreign address.
#pragma once

#include <memory>
#include <string>

#include "platform/forms/edeklaracje/EDEKLARACJAADRESDANE.h"

namespace platform {

class EDEKLARACJAADRES : public EDEKLARACJAELEMENT {
 public:
  std::string className() const override { return "EDEKLARACJAADRES"; }
  std::string cRodzajAdresu = "RAD";
  std::shared_ptr<EDEKLARACJAADRESDANE> oAdres;
  XmlNode StworzXML(XmlNode& rodzic, std::string_view nazwa);
  void WypelnijWierszeIntefejsu(WierszeInterfejsu& wiersze) override;
};

}  // namespace platform
