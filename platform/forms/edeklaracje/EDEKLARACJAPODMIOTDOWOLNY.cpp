// The parties of an e-declaration.
#include "platform/forms/edeklaracje/EDEKLARACJAPODMIOTDOWOLNY.h"

#include "platform/forms/edeklaracje/EDEKLARACJAIDENTYFIKATOROSOBYFIZYCZNEJ.h"
#include "platform/forms/edeklaracje/EDEKLARACJAIDENTYFIKATOROSOBYNIEFIZYCZNEJ.h"

namespace platform {

// Writes a party as an element with its role, then its identity, then its address. A missing
// identity or one of another type adds no element, and the address still follows.
XmlNode EDEKLARACJAPODMIOTDOWOLNY::StworzXML(XmlNode& rodzic, std::string_view nazwa) {
  XmlNode podmiot = rodzic.addChild(nazwa);
  podmiot.setAtribute("rola", cRola);
  // A foreign person derives from the natural one, so this cast catches it too and the virtual
  // call writes "OsobaFizZagr".
  if (auto* fizyczna = dynamic_cast<EDEKLARACJAIDENTYFIKATOROSOBYFIZYCZNEJ*>(oOsoba.get()))
    fizyczna->StworzXML(podmiot);
  else if (auto* niefizyczna = dynamic_cast<EDEKLARACJAIDENTYFIKATOROSOBYNIEFIZYCZNEJ*>(oOsoba.get()))
    niefizyczna->StworzXML(podmiot);
  if (oAdres) oAdres->StworzXML(podmiot, nazwaAdresu());
  return podmiot;
}

void EDEKLARACJAPODMIOTDOWOLNY::WypelnijWierszeIntefejsu(WierszeInterfejsu& wiersze) {
  if (oOsoba) oOsoba->WypelnijWierszeIntefejsu(wiersze);
  if (oAdres) oAdres->WypelnijWierszeIntefejsu(wiersze);
}

}  // namespace platform
