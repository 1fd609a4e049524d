// The export read element by element: a member takes its element's text unchanged, an absent element
// reads as the empty text; amounts are read with a decimal point or comma.
#include "ksiegi/import/xml/PlikOptima.h"

#include <array>
#include <memory>
#include <optional>
#include <utility>

#include "ksiegi/import/TypyTransakcji.h"
#include "ksiegi/import/xml/OdczytXml.h"
#include "platform/core/Text.h"
#include "platform/ui/OknoOczekiwania.h"
#include "platform/ui/OknoPostepu.h"

namespace ksiegi {

using platform::Decimal;
using platform::XmlNode;

namespace {

using xml::data;
using xml::liczba;
using xml::pusty;

std::string tekstW(const XmlNode& w, std::string_view sciezka) { return xml::tekst(w, sciezka); }

// The transaction type of the split-payment mechanism.

// Joined with a space each, the ends stripped of spaces; the inner runs stay.
std::string polacz(const XmlNode& w, std::string_view a, std::string_view b, std::string_view c) {
  std::string t = tekstW(w, a) + " " + tekstW(w, b) + " " + tekstW(w, c);
  const size_t od = t.find_first_not_of(' ');
  if (od == std::string::npos) return {};
  return t.substr(od, t.find_last_not_of(' ') - od + 1);
}

int kolumnaKpr(const std::string& nazwa, bool sprzedaz) {
  static const std::array<std::pair<std::string_view, int>, 6> kKolumny = {{{"sprzedaż", 7},
                                                                            {"zakupy", 10},
                                                                            {"koszty uboczne", 11},
                                                                            {"inne", 13},
                                                                            {"wynagrodzenia", 14},
                                                                            {"nie księgować", 0}}};
  for (const auto& [n, k] : kKolumny)
    if (nazwa == n) return k;
  return sprzedaz ? 7 : -1;
}

bool* znacznik(PlikOptimaDokument& d, const std::string& kod) {
  if (kod == "MPP") return &d.lMPP;
  if (kod == "FP") return &d.lFP;
  bool* m = xml::znacznikProcedury(d, kod);
  if (m != nullptr) return m;
  return xml::znacznikGtu(d, kod);
}

}  // namespace

PlikOptima::PlikOptima(const platform::XmlDocument& xml) {
  const XmlNode korzen = xml.selectSingleNode("/ROOT");
  if (!korzen) return;
  for (const XmlNode& dziecko : korzen.getChildList()) {
    const std::string nazwa = dziecko.getName();
    if (nazwa == "DOKUMENT") {
      dokument(dziecko);
    } else if (nazwa == "REJESTRY_SPRZEDAZY_VAT" || nazwa == "REJESTRY_ZAKUPU_VAT") {
      const auto wpisy = dziecko.getChildList();
      auto postep =
          std::make_shared<platform::OknoPostepu>(static_cast<long long>(wpisy.size()), "Czytam plik");
      for (const XmlNode& wpis : wpisy) {
        const std::string n = wpis.getName();
        if (n == "REJESTR_SPRZEDAZY_VAT" || n == "REJESTR_ZAKUPU_VAT") rejestr(wpis);
        postep->zrob();
      }
      postep->destroy();
    }
  }
  std::optional<platform::OknoOczekiwania> czekaj;
  czekaj.emplace("Przetwarzam plik");
  PlikXmlDokument::RozbijWszystkie(aDokumenty);
  for (PlikOptimaDokument& d : aDokumenty) d.PodliczKwoty(true);
}

void PlikOptima::dokument(const XmlNode& w) {
  PlikOptimaDokument d;
  d.lSprzedaz = platform::Upper(tekstW(w, "/TYP_DOKUMENTU_OPIS")).find("KOSZT") == std::string::npos;
  d.cNumerDok = tekstW(w, "/NAGLOWEK/NUMER_PELNY");
  d.dData = data(w, "/NAGLOWEK/DATA_WYSTAWIENIA");
  d.dDataOtrz = data(w, "/NAGLOWEK/DATA_DOSTAWY");
  // A purchase is received no earlier than issued; one without a delivery date was received then.
  if (!d.lSprzedaz && (d.dDataOtrz.isEmpty() || d.dDataOtrz < d.dData)) d.dDataOtrz = d.dData;
  d.cFormaZaplaty = tekstW(w, "/NAGLOWEK/PLATNOSC/FORMA_OPIS");
  d.dTerminZaplaty = data(w, "/NAGLOWEK/PLATNOSC/TERMIN");
  const auto kontrahent = [&](const std::string& kto) {
    const std::string p = "/NAGLOWEK/" + kto;
    d.cNazwaSkr = d.cNazwaPel = tekstW(w, p + "/NAZWA");
    d.cAdres = tekstW(w, p + "/ADRES/ULICA");
    d.cMiasto = tekstW(w, p + "/ADRES/MIASTO");
    d.cKod = tekstW(w, p + "/ADRES/KOD_POCZTOWY");
    d.cKraj = tekstW(w, p + "/ADRES/KRAJ");
    d.cNIP = tekstW(w, p + "/NIP");
  };
  kontrahent(d.lSprzedaz ? "NABYWCA" : "DOSTAWCA");
  if (pusty(d.cNazwaSkr) && pusty(d.cAdres) && pusty(d.cMiasto) && pusty(d.cKod) && pusty(d.cKraj) &&
      pusty(d.cNIP))
    kontrahent("PLATNIK");
  d.lMPP = tekstW(w, "/NAGLOWEK/PLATNOSC/MECHANIZM_PODZIELONEJ_PLATNOSCI") == "1";
  if (d.lMPP) d.nTypTransakcji = transakcje::kPodzielonaPlatnosc;
  if (const XmlNode pozycje = w.selectSingleNode("/POZYCJE"))
    for (const XmlNode& p : pozycje.select("/POZYCJA")) dodajKwoty(d, p);
  if (!d.jakakolwiekKwota())
    if (const XmlNode tabelka = w.selectSingleNode("/TABELKA_VAT"))
      for (const XmlNode& l : tabelka.getChildList()) dodajLinieVat(d, l);
  aDokumenty.push_back(std::move(d));
}

void PlikOptima::rejestr(const XmlNode& w) {
  PlikOptimaDokument d;
  d.lSprzedaz = w.getName() == "REJESTR_SPRZEDAZY_VAT";
  d.cNumerDok = tekstW(w, "/NUMER");
  d.lKorekta = platform::Lower(tekstW(w, "/KOREKTA")) == "tak";
  d.dData = data(w, "/DATA_WYSTAWIENIA");
  d.dDataOtrz = data(w, d.lSprzedaz ? "/DATA_SPRZEDAZY" : "/DATA_ZAKUPU");
  d.cOpis = tekstW(w, "/OPIS");
  d.cFormaZaplaty = tekstW(w, "/FORMA_PLATNOSCI");
  d.dTerminZaplaty = data(w, "/TERMIN_PLAT");
  d.cNazwaSkr = tekstW(w, "/PODMIOT");
  d.cNazwaPel = polacz(w, "/NAZWA1", "/NAZWA2", "/NAZWA3");
  d.cAdres = polacz(w, "/ULICA", "/NR_DOMU", "/NR_LOKALU");
  d.cMiasto = tekstW(w, "/MIASTO");
  d.cKod = tekstW(w, "/KOD_POCZTOWY");
  d.cKraj = tekstW(w, "/KRAJ");
  d.cNIP = tekstW(w, "/NIP");
  d.cNIP_Kod = tekstW(w, "/NIP_KRAJ");
  d.lMPP = tekstW(w, "/MPP") == "Tak";
  if (d.lMPP) d.nTypTransakcji = transakcje::kPodzielonaPlatnosc;
  if (const XmlNode pozycje = w.selectSingleNode("/POZYCJE"))
    for (const XmlNode& p : pozycje.select("/POZYCJA")) dodajKwoty(d, p);
  if (const XmlNode platnosci = w.selectSingleNode("/PLATNOSCI")) {
    for (const XmlNode& p : platnosci.select("/PLATNOSC")) {
      if (const auto forma = p.selectTextValue("/FORMA_PLATNOSCI_PLAT")) d.cFormaZaplaty = *forma;
      if (const platform::Date termin = data(p, "/TERMIN_PLAT"); !termin.isEmpty()) d.dTerminZaplaty = termin;
    }
  }
  if (const XmlNode kody = w.selectSingleNode("/KODY_JPK"))
    for (const XmlNode& k : kody.select("/KOD_JPK"))
      for (const XmlNode& kod : k.select("/KOD"))
        if (bool* m = znacznik(d, kod.getValue())) *m = true;
  aDokumenty.push_back(std::move(d));
}

void PlikOptima::dodajKwoty(PlikOptimaDokument& d, const XmlNode& p) {
  const std::string status = tekstW(p, "/STATUS_VAT");
  std::string tekstStawki = tekstW(p, "/STAWKA_VAT");
  if (pusty(tekstStawki)) tekstStawki = tekstW(p, "/STAWKA_VAT/STAWKA");
  const std::string kod = status == "zwolniona"     ? "NETTOZWOL"
                          : status == "nie podlega" ? "NETTO_NP"
                                                    : xml::kodStawki(tekstStawki);
  PlikOptimaDokumentKwota& k =
      d.kwota(kod, kolumnaKpr(platform::Lower(tekstW(p, "/KOLUMNA_KPR")), d.lSprzedaz), -1);
  const Decimal netto = liczba(p, "/NETTO") + liczba(p, "/WARTOSC_NETTO");
  Decimal vat;
  if (!pusty(tekstW(p, "/VAT")) || !pusty(tekstW(p, "/WARTOSC_VAT"))) {
    vat = liczba(p, "/VAT") + liczba(p, "/WARTOSC_VAT");
  } else if (!pusty(tekstW(p, "/BRUTTO")) || !pusty(tekstW(p, "/WARTOSC_BRUTTO"))) {
    vat = liczba(p, "/BRUTTO") + liczba(p, "/WARTOSC_BRUTTO") - netto;
  } else {
    bezKwotyVat.push_back(d.cNumerDok);
  }
  k.nNetto += netto;
  k.nVAT += vat;
}

void PlikOptima::dodajLinieVat(PlikOptimaDokument& d, const XmlNode& l) {
  std::string tekstStawki = tekstW(l, "/STAWKA_VAT/STAWKA_VAT");
  if (pusty(tekstStawki)) tekstStawki = tekstW(l, "/STAWKA_VAT/STAWKA");
  PlikOptimaDokumentKwota& k = d.kwota(xml::kodStawki(tekstStawki), d.lSprzedaz ? 7 : -1, -1);
  k.nNetto += liczba(l, "/NETTO") + liczba(l, "/WARTOSC_NETTO");
  k.nVAT += liczba(l, "/VAT") + liczba(l, "/WARTOSC_VAT");
}

}  // namespace ksiegi
