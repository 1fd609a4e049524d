// The e-invoice marks of a stock document: its list icon and the additional descriptions kept as XML.
#include <stdexcept>

#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/services/XmlDocument.h"
#include "podstawy/dictionary/OBROTYD.h"
#include "podstawy/stock/FunkcjeMagazynu.h"

namespace podstawy {

// Works on the current OBROTYD row and the first match wins: a document with a DORV_REF shows that
// icon even if its type is "OFF" or it has an attachment.
std::string FunkcjeMagazynu::ikona() {
  using namespace platform;
  if (!AllTrim(FieldC(kolumny::OBROTYD::DORV_REF)).empty()) return "XbpBitmapDorv";
  if (AllTrim(FieldC(kolumny::OBROTYD::DORV_TYP)) == "OFF") return "XbpBitmapDorvOffline";
  if (FieldL(kolumny::OBROTYD::ZALACZNIK)) return "XbpBitmapPaperClip";
  return "XbpBitmapNo";
}

namespace {
constexpr const char* kSciezka = "/Faktura/Fa/DodatkowyOpis";

// Broken XML raises an exception, so neither caller goes on to read from or write back a document
// that did not load.
void wczytaj(platform::XmlDocument& xml, const std::string& tekst) {
  if (!xml.load(tekst))
    throw std::runtime_error("Dodatkowy opis faktury (DORV_EX) nie jest poprawnym dokumentem XML: " +
                             xml.error());
}
}  // namespace

// Each entry holds key, value and line number in that order, the order ZapiszDodatkowyOpisDoDorvEx
// expects back. Blank text gives an empty list, not an error.
std::vector<FunkcjeMagazynu::Opis> FunkcjeMagazynu::PobierzDodatkowyOpisZDorvEx(const std::string& tekst) {
  std::vector<Opis> opisy;
  if (platform::AllTrim(tekst).empty()) return opisy;
  platform::XmlDocument xml;
  wczytaj(xml, tekst);
  for (const auto& opis : xml.select(kSciezka)) {
    opisy.push_back({platform::AllTrim(opis.selectValue("Klucz")),
                     platform::AllTrim(opis.selectValue("Wartosc")),
                     platform::AllTrim(opis.selectValue("NrWiersza"))});
  }
  return opisy;
}

// Replaces the whole set of descriptions and leaves the other nodes alone. An empty list therefore
// removes those already in the text.
std::string FunkcjeMagazynu::ZapiszDodatkowyOpisDoDorvEx(const std::string& tekst,
                                                         const std::vector<Opis>& opisy) {
  const bool pusty = platform::AllTrim(tekst).empty();
  if (pusty && opisy.empty()) return "";
  platform::XmlDocument xml;
  if (!pusty) wczytaj(xml, tekst);
  for (auto& opis : xml.select(kSciezka)) opis.getParent().removeChild(opis);
  if (!opisy.empty()) {
    platform::XmlNode faktura = xml.selectSingleNode("/Faktura");
    if (!faktura) faktura = xml.getRootElement().addChild("Faktura");
    platform::XmlNode fa = faktura.selectSingleNode("Fa");
    if (!fa) fa = faktura.addChild("Fa");
    for (const Opis& o : opisy) {
      // Entries may be shorter than three fields; a missing field reads as blank.
      auto pole = [&](size_t i) { return i < o.size() ? platform::AllTrim(o[i]) : std::string(); };
      platform::XmlNode element = fa.addChild("DodatkowyOpis");
      // The line number is written first although it is the last field of the entry, and is left
      // out when blank.
      if (!pole(2).empty()) element.addChild("NrWiersza", pole(2));
      element.addChild("Klucz", pole(0));
      element.addChild("Wartosc", pole(1));
    }
  }
  return xml.save();
}

}  // namespace podstawy
