// The ORD-ZU attachment of 2012 of a corrected e-declaration of the forms of 2017 and before: the
// justification of the correction, taken from field 14 of the ORD-ZU page of 2012 when the attachment
// is made, written as "zzu:Zalacznik_ORD-ZU" (system code "ORD-ZU (2)") in the namespace the declaration
// gives the prefix "zzu".
#pragma once

#include <string>

#include "platform/forms/edeklaracje/EDEKLARACJAZALACZNIK.h"

namespace platform {

class EDEKLARACJAORDZUV2V2012 : public EDEKLARACJAZALACZNIK {
 public:
  EDEKLARACJAORDZUV2V2012();
  std::string className() const override { return "EDEKLARACJAORDZUV2V2012"; }

  std::string cUzasadnienie;

  XmlNode StworzXML(XmlNode& zalaczniki) override;
  // The justification back into field 14 of the attached ORD-ZU page of 2012.
  void WypelnijFormularzPodgladu(const XmlDocument& dokument) override;
};

}  // namespace platform
