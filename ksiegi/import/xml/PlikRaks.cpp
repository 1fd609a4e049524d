// Attributes read as the export writes them; amounts with a decimal point or comma.
#include "ksiegi/import/xml/PlikRaks.h"

#include "ksiegi/import/TypyTransakcji.h"
#include "ksiegi/import/xml/OdczytXml.h"

namespace ksiegi {

using platform::XmlNode;

PlikRaks::PlikRaks(const platform::XmlDocument& xml) {
  const XmlNode eksport = xml.selectSingleNode("/RAKS/EKSPORT");
  if (!eksport) return;
  if (const XmlNode dokumenty = eksport.selectSingleNode("/DOKUMENTY")) {
    for (const XmlNode& w : dokumenty.select("/DOKUMENT")) {
      const std::string nazwa = xml::tekst(w, "/@NAZWA_DOK");
      PlikRaksDokument d;
      d.lSprzedaz = nazwa == "Faktura sprzedaży" || nazwa == "Korekta sprzedaży";
      d.cNumerDok = xml::tekst(w, "/@NUMER_DOK");
      d.lKorekta = nazwa == "Korekta zakupu" || nazwa == "Korekta sprzedaży";
      d.dData = xml::data(w, "/@DATA_DOK");
      d.dDataKs = xml::data(w, "/@DATA_KS");
      d.cUwagi = xml::tekst(w, "/@NOTATKI");
      d.nRejestr = d.lSprzedaz ? 1 : 5;
      d.nKolumna = d.lSprzedaz ? 7 : 13;
      d.cNazwaSkr = xml::tekst(w, "/@KONTR_NAZWA_SKROCONA");
      d.cNazwaPel = xml::tekst(w, "/@KONTR_NAZWA_PELNA");
      d.cAdres = xml::adres(xml::tekst(w, "/@KONTR_ADRES"), xml::tekst(w, "/@KONTR_NRDOMU"),
                            xml::tekst(w, "/@KONTR_NRMIESZK"));
      d.cMiasto = xml::tekst(w, "/@KONTR_MIEJSCOWOSC");
      d.cKod = xml::tekst(w, "/@KONTR_KODPOCZ");
      d.cKraj = xml::tekst(w, "/@KONTR_KODKRAJU");
      d.cNIP = xml::tekst(w, "/@KONTR_NIP");
      if (const XmlNode rozrachunki = w.selectSingleNode("/ROZRACHUNKI")) {
        for (const XmlNode& r : rozrachunki.select("/ROZRACHUNEK")) {
          if (xml::tekst(r, "/@MECHANIZM_PODZIELONEJ_PLATNOSCI") == "True")
            d.nTypTransakcji = transakcje::kPodzielonaPlatnosc;
          if (xml::tekst(r, "/@TYP_ROZR") == "Z") {
            d.dTerminZaplaty = xml::data(r, "/@DATA_PLAT");
            d.nWartoscZaplacona += xml::liczba(r, "/@KWOTA_PLN");
          }
        }
      }
      if (const XmlNode rejestry = w.selectSingleNode("/REJESTRY_VAT")) {
        for (const XmlNode& r : rejestry.select("/REJESTR_VAT")) {
          if (xml::tekst(r, "/@TYP_REJ") == "Z") d.dDataOtrz = xml::data(r, "/@DATA_OTRZYMANIA");
          if (const XmlNode pozycje = r.selectSingleNode("/POZYCJE")) {
            for (const XmlNode& p : pozycje.select("/POZYCJA")) {
              PlikRaksDokumentKwota& k =
                  d.kwota(xml::kodStawkiLubSlowo(xml::tekst(p, "/@WARTOSC_STAWKI")), d.nKolumna);
              k.nNetto += xml::liczba(p, "/@KWOTA_NETTO");
              k.nVAT += xml::liczba(p, "/@KWOTA_VAT");
            }
          }
        }
      }
      aDokumenty.push_back(std::move(d));
    }
  }
  PlikXmlDokument::RozbijWszystkie(aDokumenty);
  for (PlikRaksDokument& d : aDokumenty) d.PodliczKwoty(true);
}

}  // namespace ksiegi
