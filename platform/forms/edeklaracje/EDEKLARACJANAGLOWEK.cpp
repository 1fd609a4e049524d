// The header of an e-declaration.
#include "platform/forms/edeklaracje/EDEKLARACJANAGLOWEK.h"

#include "platform/core/Text.h"

namespace platform {

namespace {

// Builds the header element from fields filled beforehand, in a fixed order from the form code to
// the tax office. The helper adds the optional parts: a blank text gives no element, and an empty
// position no "poz" attribute.
void zPozycja(XmlNode& naglowek, std::string_view nazwa, const std::string& tekst, const std::string& poz) {
  if (AllTrim(tekst).empty()) return;
  XmlNode element = naglowek.addChild(nazwa, tekst);
  if (!poz.empty()) element.setAtribute("poz", poz);
}

}  // namespace

XmlNode EDEKLARACJANAGLOWEK::StworzXML(XmlNode& deklaracja) const {
  XmlNode naglowek = deklaracja.addChild("Naglowek");
  if (oKodFormularza) oKodFormularza->StworzXML(naglowek);
  if (!cWariantFormularza.empty()) naglowek.addChild("WariantFormularza", cWariantFormularza);
  // The flag alone decides: when set, even an empty purpose is written; when not, a filled one is
  // ignored.
  if (lCelZlozeniaWymagany) {
    XmlNode cel = naglowek.addChild("CelZlozenia", cCelZlozenia);
    if (!cCelZlozeniaPoz.empty()) cel.setAtribute("poz", cCelZlozeniaPoz);
  }
  zPozycja(naglowek, "Rok", cRok, "");
  zPozycja(naglowek, "OkresOd", cOkresOd, cOkresOdPoz);
  zPozycja(naglowek, "OkresDo", cOkresDo, cOkresDoPoz);
  // The tax office is written even when its code is empty.
  naglowek.addChild("KodUrzedu", cKodUrzedu);
  return naglowek;
}

}  // namespace platform
