// The export's own vocabulary: "s" a sale, flags "1", dates as day numbers, a contractor by its
// identifier in the card (the payer's first).
#include "ksiegi/import/xml/PlikWapro.h"

#include <array>
#include <string_view>

#include "ksiegi/import/TypyTransakcji.h"
#include "ksiegi/import/xml/OdczytXml.h"
#include "ksiegi/options/OpcjeWpisu.h"
#include "platform/core/Text.h"
#include "podstawy/documents/FunkcjeKsiegowe.h"

namespace ksiegi {

using platform::XmlNode;

namespace {

// Elements the export writes empty or at their default value, removed in this order: a container is
// listed after the children whose removal empties it. An element and its value (none: the self-closing
// form, "": the empty pair); one entry is a pair of self-closing elements standing together.
struct Usuwany {
  const char* element;
  const char* wartosc;
};
constexpr std::array<Usuwany, 157> kUsuwane = {{
    {"RODZAJ_DOKUMENTU", "H"},
    {"NR_DOK_ORYG", nullptr},
    {"ID_DOKUMENTU_ORYG", nullptr},
    {"DOK_ZBIOR", "0"},
    {"ID_KONTRAHENTA_JST", "0"},
    {"ID_MAGAZYNU", "1"},
    {"SYMBOL_MAGAZYNU", "MG"},
    {"ID_ROZRACHUNKU", "0"},
    {"OPIS", nullptr},
    {"SYM_WAL", "PLN"},
    {"NR_PODSTAWY", nullptr},
    {"ID_KASY", "0"},
    {"SYMBOL_KASY", nullptr},
    {"ID_RACHUNKU", "0"},
    {"TYP_PLATNIKA", nullptr},
    {"CZY_DOKUMENT_KOREKTY", "0"},
    {"WYROZNIK", nullptr},
    {"CZY_FAKTURA_ZALICZKOWA", "0"},
    {"CZY_FAKTURA_KONCOWA", "0"},
    {"CZY_KOREKTA_FZAL", "0"},
    {"CZY_KOREKTA_FZAL_KONCOWEJ", "0"},
    {"CZY_FZAL_100_PROCENT_BEZ_WZ", "0"},
    {"CZY_FZAL_100_PROCENT_Z_WZ", "0"},
    {"POTWIERDZONY_UE", "0"},
    {"CZY_FISKALNY", "0"},
    {"ID_FORMY_PLAT", "1"},
    {"CZY_POZ_KOSZTOWE_BAZOWE", "0"},
    {"TROJSTRONNY_UE", "0"},
    {"WEWNETRZNY", "0"},
    {"MP", "0"},
    {"METODA_KASOWA", "0"},
    {"ODWROTNY", "0"},
    {"ZALICZKA_ODROCZONA", "0"},
    {"FAKTURA_DO_PARAGONU", "0"},
    {"PARAGON_DO_FAKTURY", "0"},
    {"PODLEGA_PP", "0"},
    {"PP", "0"},
    {"PP_NR_FAKTURY", nullptr},
    {"PP_NIP", nullptr},
    {"PP_KW_VAT_K", ".00"},
    {"PP_KW_VAT_R", ".00"},
    {"PODZIELONA_PLATNOSC", ""},
    {"RODZAJ_TRANSAKCJI_HANDLOWEJ", nullptr},
    {"NETTO_SPRZEDAZY", ".0000"},
    {"BRUTTO_SPRZEDAZY", ".0000"},
    {"NETTO_SPRZEDAZY_WALUTA", ".0000"},
    {"BRUTTO_SPRZEDAZY_WALUTA", ".0000"},
    {"NETTO_ZAKUPU", ".0000"},
    {"BRUTTO_ZAKUPU", ".0000"},
    {"SUMA_NETTO_POZYCJI_FAKTURY_ZALICZKOWEJ", ".0000"},
    {"SUMA_NETTO_POZ_FZAL_WAL", ".0000"},
    {"KW_ROZRACH", ".0000"},
    {"KW_ROZRACH_W", ".0000"},
    {"KURS_WALUTY", ".00000000"},
    {"KURS_WALUTY_PZ", ".00000000"},
    {"NAZWA_POLA", nullptr},
    {"WARTOSC_POLA", nullptr},
    {"POLA_DODATKOWE", ""},
    {"RODZAJ_POZYCJI", "R"},
    {"ID_ROZRACHUNKU", nullptr},
    {"STRONA", nullptr},
    {"STRONA_ROZRACHUNKU_POWIAZANEGO", nullptr},
    {"POZYCJA_ZALICZKA", "0"},
    {"RODZAJ_KOREKTY", "0"},
    {"OPIS_POZYCJI/><KOD_OPERACJI", nullptr},
    {"NAZWA_OPERACJI_FIN", nullptr},
    {"ID_PLATNIKA", "0"},
    {"TYP_DOK_FIN", nullptr},
    {"SYM_WAL", nullptr},
    {"POZ_WAL_BAZOWE", "0"},
    {"ID_DOK_FIN", "0"},
    {"DATA_DOK_FIN", "0"},
    {"TYP_POZ_FIN", "0"},
    {"NUMER_RACHUNKU", nullptr},
    {"NR_DOKF", nullptr},
    {"ID_URZEDU", "0"},
    {"WARTOSC_ZAKUPU_NETTO", ".00"},
    {"WARTOSC_ZAKUPU_BRUTTO", ".00"},
    {"WARTOSC_NETTO", ".00"},
    {"WARTOSC_BRUTTO", ".00"},
    {"WARTOSC_NETTO_WALUTA", ".00"},
    {"WARTOSC_BRUTTO_WALUTA", ".00"},
    {"WARTOSC_ZAKUPU_NETTO_WALUTA", ".00"},
    {"WARTOSC_ZAKUPU_BRUTTO_WALUTA", ".00"},
    {"WARTOSC_NETTO_BEZ_KOSZTOW", ".00"},
    {"WARTOSC_BRUTTO_BEZ_KOSZTOW", ".00"},
    {"WARTOSC_ZAKUPU_MARZA", ".00"},
    {"KURS_VAT", "1.00000000"},
    {"AKCYZA", "0"},
    {"KWOTA_AKCYZY", ".00"},
    {"KOD_CN", nullptr},
    {"NR_DOK_AKCYZY", nullptr},
    {"DATA_KURSU_VAT", "0"},
    {"TYP", nullptr},
    {"KOD_KRAJU_STOP", nullptr},
    {"TRANSAKCJA_TRANSGRANICZNA", ""},
    {"NAZWA", nullptr},
    {"NIP", nullptr},
    {"PESEL", nullptr},
    {"RODZAJ_EWIDENCJI", "1"},
    {"VAT_CZYNNY", "1"},
    {"VAT_CZYNNY", "0"},
    {"KOD_POCZTOWY", nullptr},
    {"MIEJSCOWOSC", nullptr},
    {"ULICA_LOKAL", nullptr},
    {"NAZWA_PELNA", nullptr},
    {"ADRES", ""},
    {"SYMBOL_KRAJU_KONTRAHENTA", "PL"},
    {"NAZWA_KLASYFIKACJI", "Ogólna"},
    {"NAZWA_GRUPY", "Ogólna"},
    {"ODBIORCA", "1"},
    {"ODBIORCA", "0"},
    {"DOSTAWCA", "1"},
    {"DOSTAWCA", "0"},
    {"ID_KLASYFIKACJI", "1"},
    {"ID_GRUPY", "1"},
    {"CZY_KONTRAHENT_UE", "0"},
    {"RAKS_KOD_KONTRAHENTA", nullptr},
    {"ID_ARTYKULU", ""},
    {"NAZWA_ARTYKULU", ""},
    {"KOD_KRESKOWY", nullptr},
    {"RODZAJ_ARTYKULU", "T"},
    {"INDEKS_KATALOGOWY", ""},
    {"INDEKS_HANDLOWY", ""},
    {"ID_KATEGORII", ""},
    {"NAZWA_KATEGORII", ""},
    {"NAZWA_POLA", "pole1"},
    {"NAZWA_POLA", "pole2"},
    {"NAZWA_POLA", "pole3"},
    {"NAZWA_POLA", "pole4"},
    {"NAZWA_POLA", "pole5"},
    {"NAZWA_POLA", "pole6"},
    {"NAZWA_POLA", "pole7"},
    {"NAZWA_POLA", "pole8"},
    {"NAZWA_POLA", "pole9"},
    {"NAZWA_POLA", "pole10"},
    {"POLE1", nullptr},
    {"POLE2", nullptr},
    {"POLE3", nullptr},
    {"POLE4", nullptr},
    {"POLE5", nullptr},
    {"POLE6", nullptr},
    {"POLE7", nullptr},
    {"POLE8", nullptr},
    {"POLE9", nullptr},
    {"POLE10", nullptr},
    {"POLE1", ""},
    {"POLE2", ""},
    {"POLE3", ""},
    {"POLE4", ""},
    {"POLE5", ""},
    {"POLE6", ""},
    {"POLE7", ""},
    {"POLE8", ""},
    {"POLE9", ""},
    {"POLE10", ""},
    {"POLA_DODATKOWE", ""},
}};

const std::vector<std::string>& usuwane() {
  static const std::vector<std::string> teksty = [] {
    std::vector<std::string> t;
    t.reserve(kUsuwane.size());
    for (const Usuwany& u : kUsuwane)
      t.push_back(u.wartosc == nullptr
                      ? "<" + std::string(u.element) + "/>"
                      : "<" + std::string(u.element) + ">" + u.wartosc + "</" + u.element + ">");
    return t;
  }();
  return teksty;
}

struct Kontrahent {
  std::string cID, cNazwaSkr, cNIP, cKod, cMiasto, cAdres, cNazwaPel;
};

}  // namespace

std::string PlikWapro::contentManipulate(std::string tekst) {
  for (const std::string& usuwany : usuwane()) {
    std::string wynik;
    size_t od = 0;
    for (size_t at = tekst.find(usuwany); at != std::string::npos; at = tekst.find(usuwany, od)) {
      wynik.append(tekst, od, at - od);
      od = at + usuwany.size();
    }
    if (od == 0) continue;
    wynik.append(tekst, od, std::string::npos);
    tekst = std::move(wynik);
  }
  return tekst;
}

platform::Date PlikWapro::parsujDate(const std::string& tekst) {
  const std::string t = platform::AllTrim(tekst);
  // A day number alone: a calendar date or another text is none, and day 0 (28 December 1800) is how
  // the export writes no date.
  if (t.empty() || t.size() > 7 || t.find_first_not_of("0123456789") != std::string::npos) return {};
  const int dzien = std::stoi(t);
  if (dzien == 0) return {};
  return platform::Date::fromYmd(2002, 12, 31) + (dzien - 73782);
}

PlikWapro::PlikWapro(const platform::XmlDocument& xml) {
  const XmlNode lista = xml.selectSingleNode("/MAGIK_EKSPORT/DOKUMENTY");
  if (!lista) return;
  const OpcjeWpisu opcje = OpcjeWpisu::wczytaj();
  std::vector<Kontrahent> kontrahenci;
  if (const XmlNode karta = xml.selectSingleNode("/MAGIK_EKSPORT/KARTOTEKA_KONTRAHENTOW")) {
    for (const XmlNode& k : karta.select("/KONTRAHENT"))
      kontrahenci.push_back({xml::tekst(k, "/ID_KONTRAHENTA"), xml::tekst(k, "/NAZWA"), xml::tekst(k, "/NIP"),
                             xml::tekst(k, "/KOD_POCZTOWY"), xml::tekst(k, "/MIEJSCOWOSC"),
                             xml::tekst(k, "/ULICA_LOKAL"), xml::tekst(k, "/NAZWA_PELNA")});
  }
  for (const XmlNode& w : lista.select("/DOKUMENT")) {
    const XmlNode n = w.selectSingleNode("/NAGLOWEK_DOKUMENTU");
    const XmlNode daty = n.selectSingleNode("/DATY");
    PlikWaproDokument d;
    d.lSprzedaz = xml::tekst(n, "/ZAKUP_SPRZEDAZ") == "s";
    const OpcjeWpisuTypu& typu = d.lSprzedaz ? opcje.oPrzychod : opcje.oKoszt;
    d.cNumerDok = xml::tekst(n, "/NUMER");
    d.lKorekta = xml::tekst(n, "/CZY_DOKUMENT_KOREKTY") == "1";
    const std::string wystawienie = xml::tekst(daty, "/DATA_WYSTAWIENIA");
    d.dData = parsujDate(wystawienie);
    d.dDataSprz = parsujDate(daty.selectTextValue("/DATA_SPRZEDAZY").value_or(wystawienie));
    d.dDataOtrz = parsujDate(daty.selectTextValue("/DATA_WPLYWU").value_or(wystawienie));
    d.nRejestr = opcje.lImportujVAT ? typu.nRejestr : 0;
    d.nKolumna = opcje.lImportujPKPIR ? podstawy::FunkcjeKsiegowe::kolumnaKsiazki(typu.nKolumna) : 0;
    d.cNotatki = platform::AllTrim(xml::tekst(n, "/OPIS"));
    const std::string wyroznik = platform::AllTrim(xml::tekst(n, "/WYROZNIK"));
    if (!wyroznik.empty()) d.cNotatki += (d.cNotatki.empty() ? "" : ", ") + wyroznik;
    d.cFormaZaplaty = xml::tekst(n, "/FORMA_PLATNOSCI");
    const std::string termin = xml::tekst(daty, "/TERMIN_PLATNOSCI");
    d.dTerminZaplaty = termin.empty() ? d.dData : parsujDate(termin);
    if (xml::tekst(n, "/METODA_KASOWA") == "1") d.cOznaczenieVat = "MK";
    if (xml::tekst(n, "/FAKTURA_DO_PARAGONU") == "1") d.cOznaczenieVat = "FP";
    if (xml::tekst(n, "/PODZIELONA_PLATNOSC/PP") == "1") d.nTypTransakcji = transakcje::kPodzielonaPlatnosc;
    const std::string rodzaje = xml::tekst(n, "/RODZAJ_TRANSAKCJI_HANDLOWEJ");
    const auto jest = [&rodzaje](std::string_view kod) { return rodzaje.find(kod) != std::string::npos; };
    if (jest("MPP")) d.nTypTransakcji = transakcje::kPodzielonaPlatnosc;
    for (const std::string_view kod :
         {"SW", "WSTO_EE", "IED", "TP", "TT_WNT", "TT_D", "MR_T", "MR_UZ", "I_42", "I_63"})
      if (jest(kod)) *xml::znacznikProcedury(d, kod) = true;
    if (!jest("WSTO_EE") && jest("EE")) d.lEE = true;
    for (int g = 1; g <= 13; ++g)
      if (jest((g < 10 ? "GTU_0" : "GTU_") + std::to_string(g))) d.lGTU[g - 1] = true;
    std::string id = xml::tekst(n, "/ID_PLATNIKA");
    if (id.empty()) id = xml::tekst(n, "/ID_KONTRAHENTA");
    for (const Kontrahent& k : kontrahenci) {
      if (k.cID != id) continue;
      d.cNazwaSkr = k.cNazwaSkr;
      d.cNazwaPel = k.cNazwaPel;
      d.cAdres = k.cAdres;
      d.cMiasto = k.cMiasto;
      d.cKod = k.cKod;
      d.cNIP = k.cNIP;
      break;
    }
    if (const XmlNode vat = w.selectSingleNode("/VAT")) {
      for (const XmlNode& s : vat.select("/STAWKA")) {
        PlikWaproDokumentKwota& k = d.kwota(xml::kodStawkiLubSlowo(xml::tekst(s, "/KOD_VAT")));
        k.nNetto += xml::liczba(s, "/NETTO");
        k.nVAT += xml::liczba(s, "/VAT");
      }
    }
    aDokumenty.push_back(std::move(d));
  }
  for (PlikWaproDokument& d : aDokumenty) d.PodliczKwoty(false);
}

}  // namespace ksiegi
