// The form code element.
#include "platform/forms/edeklaracje/EDEKLARACJANAGLOWEKKODFORMULARZA.h"

namespace platform {

// Stores the five texts of the form code and later writes them as one element with attributes.
// Stworz returns the object itself, so the call can be chained, and it replaces all five values
// each time. The parameters share one type, so swapped arguments would compile and land in the
// wrong attributes.
EDEKLARACJANAGLOWEKKODFORMULARZA& EDEKLARACJANAGLOWEKKODFORMULARZA::Stworz(std::string kod,
                                                                           std::string kodSystemowy,
                                                                           std::string podatek,
                                                                           std::string zobowiazanie,
                                                                           std::string wersjaSchemy) {
  cKodFormularza = std::move(kod);
  cKodSystemowy = std::move(kodSystemowy);
  cKodPodatku = std::move(podatek);
  cRodzajZobowiazania = std::move(zobowiazanie);
  cWersjaSchemy = std::move(wersjaSchemy);
  return *this;
}

XmlNode EDEKLARACJANAGLOWEKKODFORMULARZA::StworzXML(XmlNode& naglowek) const {
  XmlNode kod = naglowek.addChild("KodFormularza", cKodFormularza);
  kod.setAtribute("kodSystemowy", cKodSystemowy);
  // Tax and obligation are left out when empty, whereas the system code and the schema version are
  // written regardless.
  if (!cKodPodatku.empty()) kod.setAtribute("kodPodatku", cKodPodatku);
  if (!cRodzajZobowiazania.empty()) kod.setAtribute("rodzajZobowiazania", cRodzajZobowiazania);
  kod.setAtribute("wersjaSchemy", cWersjaSchemy);
  return kod;
}

}  // namespace platform
