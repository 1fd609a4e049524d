// The address container.
#include "platform/forms/edeklaracje/EDEKLARACJAADRES.h"

namespace platform {

// Writes the container element with its address kind and lets the held address, Polish or foreign,
// fill it; without one it has only its attribute and adds no rows.
XmlNode EDEKLARACJAADRES::StworzXML(XmlNode& rodzic, std::string_view nazwa) {
  XmlNode kontener = rodzic.addChild(nazwa);
  kontener.setAtribute("rodzajAdresu", cRodzajAdresu);
  if (oAdres) oAdres->StworzXML(kontener);
  return kontener;
}

void EDEKLARACJAADRES::WypelnijWierszeIntefejsu(WierszeInterfejsu& wiersze) {
  if (oAdres) oAdres->WypelnijWierszeIntefejsu(wiersze);
}

}  // namespace platform
