// A sale is named by its register; a purchase keeps the register and column the options give.
#include "ksiegi/import/xml/PlikSage.h"

#include "ksiegi/import/TypyTransakcji.h"
#include "ksiegi/import/xml/OdczytXml.h"
#include "platform/core/Text.h"

namespace ksiegi {

using platform::XmlNode;

namespace {

// The footer's rate as a line's code: "0" for 0 %, two digits for another rate, the exempt and
// not-subject codes for those words.
std::string stawka(const std::string& tekst) {
  std::string kod = xml::kodStawkiLubSlowo(tekst);
  if (kod == "ZWOL") return "NETTOZWOL";
  if (kod == "NP") return "NETTO_NP";
  if (kod == "00" || platform::AllTrim(tekst).empty()) return "0";
  return kod;
}

}  // namespace

PlikSage::PlikSage(const platform::XmlDocument& xml) {
  const XmlNode korzen = xml.selectSingleNode("/FormatXML");
  if (!korzen) return;
  for (const XmlNode& w : korzen.getChildList()) {
    if (w.getName() != "DokumentHandlowy") continue;
    PlikSageDokument d;
    d.lSprzedaz = xml::tekst(w, "/Rejestr") == "Sprzedaż VAT";
    d.cNumerDok = xml::tekst(w, "/NumerDokumentu");
    d.dData = xml::data(w, "/DataWystawienia");
    d.dDataOtrz = xml::data(w, "/DataSprzedazy");
    d.cFormaZaplaty = xml::tekst(w, "/FormaPlatnosci");
    d.dTerminZaplaty = xml::data(w, "/DataPlatnosci");
    d.cNazwaSkr = xml::tekst(w, "/Odbiorca/Kod");
    d.cNazwaPel = xml::tekst(w, "/Odbiorca/Nazwa");
    d.cAdres =
        platform::AllTrim(xml::tekst(w, "/Odbiorca/Ulica") + " " + xml::tekst(w, "/Odbiorca/NumerDomu") +
                          " " + xml::tekst(w, "/Odbiorca/NumerLokalu"));
    d.cMiasto = xml::tekst(w, "/Odbiorca/Miejscowosc");
    d.cKod = xml::tekst(w, "/Odbiorca/KodPocztowy");
    d.cKraj = xml::tekst(w, "/Odbiorca/Kraj");
    d.cNIP = xml::tekst(w, "/Odbiorca/NIP");
    if (d.cNIP.empty()) d.cNIP = xml::tekst(w, "/Odbiorca/VATUE");
    d.lMPP = xml::tekst(w, "/MPP") == "1";
    if (xml::tekst(w, "/Charakter") == "114") d.nTypTransakcji = transakcje::kWewnatrzwspolnotowa;
    if (d.lSprzedaz) {
      d.nKolumna = 7;
      d.nRejestr = 1;
    }
    if (d.lMPP) d.nTypTransakcji = transakcje::kPodzielonaPlatnosc;
    if (const XmlNode stopka = w.selectSingleNode("/Stopka")) {
      for (const XmlNode& k : stopka.select("/KwotaVAT")) {
        PlikSageDokumentKwota& linia = d.kwota(stawka(xml::tekst(k, "/StawkaVAT")));
        linia.nNetto += xml::liczba(k, "/Netto");
        linia.nVAT += xml::liczba(k, "/VAT");
      }
    }
    aDokumenty.push_back(std::move(d));
  }
  for (PlikSageDokument& d : aDokumenty) d.PodliczKwoty(false);
}

}  // namespace ksiegi
