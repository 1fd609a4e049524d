// The ORD-ZU attachment of version 3.
#include "platform/forms/edeklaracje/EDEKLARACJAORDZUV3.h"

#include "platform/forms/FORMULARZ.h"
#include "platform/forms/FormHost.h"

namespace platform {

namespace {
// Carries the justification of a correction between field 11 of the page and the XML element P_13.
// The text is copied once, at construction, and StworzXML writes that copy together with the
// schema version the caller gave. The preview goes the other way, from the document straight to
// the page, and leaves cUzasadnienie as it was.
constexpr int kPoleUzasadnienia = 11;
}

EDEKLARACJAORDZUV3::EDEKLARACJAORDZUV3(const Value&, const Value&, std::string wersjaSchemy)
    : cWersjaSchemy(std::move(wersjaSchemy)) {
  const FORMULARZ* strona = formHost().FOrdZu;
  // The count is tested before the field is indexed; with no page or too few fields the
  // justification stays empty.
  if (strona != nullptr && strona->liczbaPol() >= kPoleUzasadnienia)
    cUzasadnienie = strona->Pole[kPoleUzasadnienia]->tresc();
}

XmlNode EDEKLARACJAORDZUV3::StworzXML(XmlNode& zalaczniki) {
  XmlNode zalacznik = zalaczniki.addChild("zzu:Zalacznik_ORD-ZU");
  XmlNode naglowek = zalacznik.addChild("zzu:Naglowek");
  XmlNode kod = naglowek.addChild("zzu:KodFormularza", "ORD-ZU");
  kod.setAtribute("kodSystemowy", "ORD-ZU (3)");
  kod.setAtribute("wersjaSchemy", cWersjaSchemy);
  naglowek.addChild("zzu:WariantFormularza", "3");
  zalacznik.addChild("zzu:PozycjeSzczegolowe").addChild("zzu:P_13", cUzasadnienie);
  return zalacznik;
}

void EDEKLARACJAORDZUV3::WypelnijFormularzPodgladu(const XmlDocument& dokument) {
  FORMULARZ* strona = formHost().FOrdZu;
  // A page with fewer than 11 fields is left untouched.
  if (strona == nullptr || strona->liczbaPol() < kPoleUzasadnienia) return;
  strona->Pole[kPoleUzasadnienia]->ustawTresc(
      dokument.selectValue("/Deklaracja/Zalaczniki/Zalacznik_ORD-ZU/PozycjeSzczegolowe/P_13"));
}

}  // namespace platform
