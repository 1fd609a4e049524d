// What every part of an e-declaration's element tree shares (identities, addresses, parties): the prefix
// its child elements are written with ("etd:" for the types of the ministry's definitions) and whether
// it takes the prefix its parent gives.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/Value.h"
#include "platform/services/XmlDocument.h"

namespace platform {

class WierszeInterfejsu;

class EDEKLARACJAELEMENT : public Object {
 public:
  bool lDziedziczPrzedrostek = true;
  std::string cPrzedrostekDlaDzieci;

  // Adds its rows to the sending window's pane (nothing by default).
  virtual void WypelnijWierszeIntefejsu(WierszeInterfejsu& wiersze) {}

 protected:
  // A child element with the children's prefix; an empty text gives an empty element.
  XmlNode dziecko(XmlNode& rodzic, std::string_view nazwa, std::string_view tekst) const;
  // The same, left out when the text is empty.
  void dzieckoNiepuste(XmlNode& rodzic, std::string_view nazwa, std::string_view tekst) const;
};

}  // namespace platform
