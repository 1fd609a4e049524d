// A position's net is its price times its quantity, its VAT that at its rate, unrounded.
#include "ksiegi/import/xml/PlikXml01.h"

#include <optional>

#include "ksiegi/import/xml/OdczytXml.h"
#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"
#include "platform/ui/OknoOczekiwania.h"
#include "podstawy/contractors/NIP.h"

namespace ksiegi {

using platform::Decimal;
using platform::XmlNode;

PlikXml01::PlikXml01(const platform::XmlDocument& xml) {
  const XmlNode w = xml.selectSingleNode("/DocumentElement");
  if (!w) return;
  PlikXml01Dokument d;
  const std::string sprzedawca = xml::tekst(w, "/nag/sprzedawca_nip");
  const std::string nasz =
      podstawy::NIP::normalizuj(platform::host().oFirma ? platform::host().oFirma->NIP : "", true);
  d.lSprzedaz = !nasz.empty() && podstawy::NIP::normalizuj(sprzedawca, true) == nasz;
  d.cNumerDok = xml::tekst(w, "/nag/numer");
  d.dData = xml::data(w, "/nag/dat_w");
  d.dDataOtrz = xml::data(w, "/nag/dat_spr");
  if (!d.lSprzedaz && (d.dDataOtrz.isEmpty() || d.dDataOtrz < d.dData)) d.dDataOtrz = d.dData;
  d.cFormaZaplaty = xml::tekst(w, "/nag/spo_pl_naz");
  d.dTerminZaplaty = xml::data(w, "/nag/dat_pl");
  const std::string strona = d.lSprzedaz ? "/nag/nabywca_" : "/nag/sprzedawca_";
  d.cNazwaSkr = d.cNazwaPel = xml::tekst(w, strona + "naz");
  d.cAdres = xml::tekst(w, strona + "adr");
  d.cNIP = xml::tekst(w, strona + "nip");
  for (const XmlNode& p : w.select("/poz")) {
    const Decimal stawka = xml::liczba(p, "/vat");
    PlikXml01DokumentKwota& k = d.kwota(xml::kodStawki(stawka.toString()), d.lSprzedaz ? 7 : -1);
    const Decimal netto = xml::liczba(p, "/cena") * xml::liczba(p, "/ilosc");
    k.nNetto += netto;
    k.nVAT += netto * stawka / Decimal(100);
  }
  aDokumenty.push_back(std::move(d));
  std::optional<platform::OknoOczekiwania> czekaj;
  czekaj.emplace("Przetwarzam plik");
  PlikXmlDokument::RozbijWszystkie(aDokumenty);
  for (PlikXml01Dokument& r : aDokumenty) r.PodliczKwoty(true);
}

}  // namespace ksiegi
