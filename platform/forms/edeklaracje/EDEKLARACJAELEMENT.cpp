// The parts of an e-declaration's tree.
#include "platform/forms/edeklaracje/EDEKLARACJAELEMENT.h"

#include "platform/core/Text.h"

namespace platform {

// Builds child elements named with this element's prefix, so "etd:" and "NIP" give "etd:NIP". The
// optional variant goes through the plain one.
XmlNode EDEKLARACJAELEMENT::dziecko(XmlNode& rodzic, std::string_view nazwa, std::string_view tekst) const {
  return rodzic.addChild(cPrzedrostekDlaDzieci + std::string(nazwa), tekst);
}

void EDEKLARACJAELEMENT::dzieckoNiepuste(XmlNode& rodzic, std::string_view nazwa,
                                         std::string_view tekst) const {
  // The trimming serves the test only; the text is passed on with its outer blanks.
  if (!AllTrim(tekst).empty()) dziecko(rodzic, nazwa, tekst);
}

}  // namespace platform
