// The form code of an e-declaration's header ("KodFormularza"): the form's name as the element's text and,
// as its attributes, the system code, the tax, the kind of obligation and the schema version.
#pragma once

#include <string>

#include "platform/core/Value.h"
#include "platform/services/XmlDocument.h"

namespace platform {

class EDEKLARACJANAGLOWEKKODFORMULARZA : public Object {
 public:
  std::string className() const override { return "EDEKLARACJANAGLOWEKKODFORMULARZA"; }

  std::string cKodFormularza, cKodSystemowy, cKodPodatku, cRodzajZobowiazania, cWersjaSchemy;

  EDEKLARACJANAGLOWEKKODFORMULARZA& Stworz(std::string kod, std::string kodSystemowy, std::string podatek,
                                           std::string zobowiazanie, std::string wersjaSchemy);
  XmlNode StworzXML(XmlNode& naglowek) const;
};

}  // namespace platform
