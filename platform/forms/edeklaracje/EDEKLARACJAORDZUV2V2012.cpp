// The ORD-ZU attachment of 2012.
#include "platform/forms/edeklaracje/EDEKLARACJAORDZUV2V2012.h"

#include "platform/forms/FORMULARZ.h"
#include "platform/forms/FormHost.h"

namespace platform {

namespace {
// Carries the justification of a correction between a page field and the XML element P_13. The
// constructor copies the field's text, StworzXML writes that copy, and the preview puts the text
// of a document back into the field. A change on the page after construction therefore does not
// reach the XML.
constexpr int kPoleUzasadnienia = 14;
}

EDEKLARACJAORDZUV2V2012::EDEKLARACJAORDZUV2V2012() {
  const FORMULARZ* strona = formHost().FOrdZu;
  // Without the page or its field 14 the text stays empty, and P_13 is still written.
  if (strona != nullptr && strona->liczbaPol() >= kPoleUzasadnienia)
    cUzasadnienie = strona->Pole[kPoleUzasadnienia]->tresc();
}

XmlNode EDEKLARACJAORDZUV2V2012::StworzXML(XmlNode& zalaczniki) {
  XmlNode zalacznik = zalaczniki.addChild("zzu:Zalacznik_ORD-ZU");
  XmlNode naglowek = zalacznik.addChild("zzu:Naglowek");
  XmlNode kod = naglowek.addChild("zzu:KodFormularza", "ORD-ZU");
  kod.setAtribute("kodSystemowy", "ORD-ZU (2)");
  kod.setAtribute("wersjaSchemy", "1-0E");
  naglowek.addChild("zzu:WariantFormularza", "2");
  zalacznik.addChild("zzu:PozycjeSzczegolowe").addChild("zzu:P_13", cUzasadnienie);
  return zalacznik;
}

void EDEKLARACJAORDZUV2V2012::WypelnijFormularzPodgladu(const XmlDocument& dokument) {
  FORMULARZ* strona = formHost().FOrdZu;
  if (strona == nullptr || strona->liczbaPol() < kPoleUzasadnienia) return;
  // The path names the elements without the "zzu:" prefix they are written with.
  strona->Pole[kPoleUzasadnienia]->ustawTresc(
      dokument.selectValue("/Deklaracja/Zalaczniki/Zalacznik_ORD-ZU/PozycjeSzczegolowe/P_13"));
}

}  // namespace platform
