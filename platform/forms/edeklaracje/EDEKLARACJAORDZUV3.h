// The ORD-ZU attachment (version 3) of a corrected e-declaration: the justification of the correction,
// taken from field 11 of the form's ORD-ZU page when the attachment is made, written as
// "zzu:Zalacznik_ORD-ZU" in the namespace the declaration gives the prefix "zzu".
#pragma once

#include <string>

#include "platform/forms/edeklaracje/EDEKLARACJAZALACZNIK.h"

namespace platform {

class EDEKLARACJAORDZUV3 : public EDEKLARACJAZALACZNIK {
 public:
  // The first two values are the frame's (none given by the forms); the schema version as given.
  EDEKLARACJAORDZUV3(const Value& a, const Value& b, std::string wersjaSchemy);
  std::string className() const override { return "EDEKLARACJAORDZUV3"; }

  std::string cWersjaSchemy;
  std::string cUzasadnienie;

  XmlNode StworzXML(XmlNode& zalaczniki) override;
  // The justification back into field 11 of the attached ORD-ZU page.
  void WypelnijFormularzPodgladu(const XmlDocument& dokument) override;
};

}  // namespace platform
