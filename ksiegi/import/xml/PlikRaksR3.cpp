// An absent supplier's number or date gives way to the document's own.
#include "ksiegi/import/xml/PlikRaksR3.h"

#include "ksiegi/import/TypyTransakcji.h"
#include "ksiegi/import/xml/OdczytXml.h"
#include "platform/core/Text.h"

namespace ksiegi {

using platform::XmlNode;

PlikRaksR3::PlikRaksR3(const platform::XmlDocument& xml) {
  const XmlNode eksport = xml.selectSingleNode("/RAKS_R3/EXPORT");
  if (!eksport) return;
  if (const XmlNode faktury = eksport.selectSingleNode("/FAKTURY_ZAKUPU")) {
    for (const XmlNode& w : faktury.select("/WIERSZ")) {
      PlikRaksR3Dokument d;
      d.cNumerDok =
          w.selectTextValue("/@NUMER_FAKTURY_DOSTAWCY").value_or(xml::tekst(w, "/@NUMER_DOKUMENTU"));
      d.lKorekta = xml::tekst(w, "/@KOD_DOKUMENTU") == "KFZ";
      d.dData = xml::data(w, "/@DATA_WYSTAWIENIA_FV_DOSTAWCY");
      if (d.dData.isEmpty()) d.dData = xml::data(w, "/@DATA_WYSTAWIENIA");
      d.dDataOtrz = xml::data(w, "/@DATA_OTRZYMANIA_FAKTURY");
      d.cUwagi = xml::tekst(w, "/@NOTATKI");
      d.nRejestr = 5;
      d.nKolumna = 13;
      d.nTypTransakcji =
          xml::tekst(w, "/@MECHANIZM_PODZIELONEJ_PLATNOSCI") == "1" ? transakcje::kPodzielonaPlatnosc : 0;
      d.cFormaZaplaty = xml::tekst(w, "/@SPOSOB_ZAPLATY");
      d.dTerminZaplaty = xml::data(w, "/@DATA_ZAPLATY");
      d.cNazwaSkr = xml::tekst(w, "/@NAZWA_SKROCONA_DOSTAWCY");
      d.cNazwaPel = xml::tekst(w, "/@NAZWA_PELNA_DOSTAWCY");
      d.cAdres = xml::adres(xml::tekst(w, "/@ULICA_DOSTAWCY"), xml::tekst(w, "/@NR_DOMU_DOSTAWCY"),
                            xml::tekst(w, "/@NR_LOKALU_DOSTAWCY"));
      d.cMiasto = xml::tekst(w, "/@MIEJSCOWOSC_DOSTAWCY");
      d.cKod = xml::tekst(w, "/@KOD_POCZTOWY_DOSTAWCY");
      d.cKraj = xml::tekst(w, "/@PANSTWO_DOSTAWCY");
      d.cNIP = xml::tekst(w, "/@NIP_DOSTAWCY");
      if (const XmlNode pozycje = w.selectSingleNode("/POZYCJE")) {
        for (const XmlNode& p : pozycje.select("/WIERSZ")) {
          const std::string rodzaj = platform::Lower(xml::tekst(p, "/@TYP_ARTYKULU"));
          const int kolumna = rodzaj == "towar" ? 10 : rodzaj == "usługa" ? 11 : -1;
          PlikRaksR3DokumentKwota& k =
              d.kwota(xml::kodStawkiLubSlowo(xml::tekst(p, "/@STAWKA_ZAKUPU")), kolumna);
          k.nNetto += xml::liczba(p, "/@WARTOSC_ZAKUPU_NETTO_PLN");
          k.nVAT += xml::liczba(p, "/@KWOTA_VAT_ZAKUPU_PLN");
        }
      }
      aDokumenty.push_back(std::move(d));
    }
  }
  PlikXmlDokument::RozbijWszystkie(aDokumenty);
  for (PlikRaksR3Dokument& d : aDokumenty) d.PodliczKwoty(true);
}

}  // namespace ksiegi
