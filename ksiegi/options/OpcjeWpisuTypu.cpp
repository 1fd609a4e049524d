// The options of one document type and their keys in Ustawienia.ini, the old unprefixed layout read as a
// fallback and removed on writing.
#include "ksiegi/options/OpcjeWpisuTypu.h"

#include <limits>
#include <memory>

#include "platform/core/Text.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/services/IniFile.h"

namespace ksiegi {

namespace {

// Holds the defaults of one document type and moves them between the object and the section
// kSekcja. CzytajZINI layers its sources from weakest to strongest: the built-in defaults, the old
// cost column, the unprefixed keys, then the keys prefixed with the type's name. ZapiszDoINI
// writes prefixed keys only. The unprefixed keys feed both types, so UsunNieuzywaneZINI may run
// only after both have been read. The registration at the end offers the class and its fields by
// name.
constexpr std::string_view kPrzychod = "Przychod";
constexpr std::string_view kKoszt = "Koszt";
// The cost documents' column of the old layout, which had one set of keys for both types.
constexpr std::string_view kStaraKolumnaKosztow = "DomyslnaKolumnaKosztow";
// The old key of the booking rule, read before the current one.
constexpr std::string_view kStaraDataKsiegowania = "MiesiacKsiegowania";

// An empty prefix gives the old key, "Koszt" with "DomyslnaKolumna" gives "KosztDomyslnaKolumna".
// The joined names are the file format, so changing a part loses stored values.
std::string klucz(std::string_view prefiks, std::string_view nazwa) {
  return std::string(prefiks) + std::string(nazwa);
}

// CzytajZINICzesc takes only exactly "tak" as true, so this spelling has to match it.
const char* takNie(bool wartosc) { return wartosc ? "tak" : "nie"; }

}  // namespace

OpcjeWpisuTypu::OpcjeWpisuTypu(bool lKoszt) { UstawPodstawowe(lKoszt); }

// Assigns every field, which lets CzytajZINI reuse an object without keeping old values; a new
// field has to be reset here too.
void OpcjeWpisuTypu::UstawPodstawowe(bool lKoszt) {
  nKontoKsiegowe = 0;
  cPreferowaneKonto = "wg opcji";
  lDomyslneKontoWazniejszeOdKontaDokumentu = false;
  cOznaczenieVATZKontaKsiegowego = "automatyczne";
  cDataKsiegowania = "domyslne";
  cMiesiacZaliczeniaDoVAT = "domyslne";
  cDataZdarzeniaGospodarczego = "domyslne";
  cTypTransakcji = "automatyczny";
  cOpisZdarzeniaGospodarczego.clear();
  cOpisZdarzeniaGospodarczegoZrodlo = "automatyczne";
  nKolumna = lKoszt ? 14 : 7;
  nRejestr = lKoszt ? 5 : 1;
  cWprowadzanieKolumny = "domyslne";
  cWprowadzanieRejestru = "domyslne";
}

std::string OpcjeWpisuTypu::NazwaTypu(bool lKoszt) { return std::string(lKoszt ? kKoszt : kPrzychod); }

// Relies on the constructor's default argument, so a copy of an income object also gets column 14
// and register 5.
OpcjeWpisuTypu OpcjeWpisuTypu::StworzKopie() const { return OpcjeWpisuTypu(); }

// Trims, takes one sign and stops at the first character that is no digit: "-5x" gives -5, an
// empty text 0.
int OpcjeWpisuTypu::liczba(std::string_view tekst) {
  const std::string t = platform::AllTrim(tekst);
  size_t i = 0;
  const bool ujemna = i < t.size() && t[i] == '-';
  if (i < t.size() && (t[i] == '-' || t[i] == '+')) ++i;
  long long wynik = 0;
  for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i) {
    wynik = wynik * 10 + (t[i] - '0');
    // Tested after each digit, so the long long cannot overflow. "2147483647" passes, "2147483648"
    // gives 0, and so does "-2147483648", as the sign is applied later.
    if (wynik > std::numeric_limits<int>::max()) return 0;  // no number the options keep
  }
  return static_cast<int>(ujemna ? -wynik : wynik);
}

OpcjeWpisuTypu& OpcjeWpisuTypu::CzytajZINI(const platform::IniFile& oIni, bool lKoszt) {
  UstawPodstawowe(lKoszt);
  // Only cost documents had this key. It is read before the unprefixed pass, so an unprefixed
  // DomyslnaKolumna wins over it.
  if (lKoszt) {
    const std::string kolumna = platform::AllTrim(oIni.get(kSekcja, kStaraKolumnaKosztow));
    if (!kolumna.empty()) nKolumna = liczba(kolumna);
  }
  // The weaker layout goes first: DomyslnyRejestr=7 reaches both types, and KosztDomyslnyRejestr=5
  // then replaces it for cost alone.
  CzytajZINICzesc(oIni, "");
  CzytajZINICzesc(oIni, NazwaTypu(lKoszt));
  return *this;
}

void OpcjeWpisuTypu::CzytajZINICzesc(const platform::IniFile& oIni, std::string_view cPrefiks) {
  // Each key only when it holds something: an empty one keeps what the steps before gave.
  auto tekst = [&](std::string_view nazwa, std::string& cel) {
    // Trimming makes a key of blanks count as empty.
    const std::string wartosc = platform::AllTrim(oIni.get(kSekcja, klucz(cPrefiks, nazwa)));
    if (!wartosc.empty()) cel = wartosc;
  };
  // Starts from an empty local text to tell a missing number from a bad one: a blank keeps the
  // target, "x" sets it to 0.
  auto numer = [&](std::string_view nazwa, int& cel) {
    std::string wartosc;
    tekst(nazwa, wartosc);
    if (!wartosc.empty()) cel = liczba(wartosc);
  };
  numer("KontoKsiegowe", nKontoKsiegowe);
  // Both names fill one field, so within a pass the current key wins when it holds something.
  tekst(kStaraDataKsiegowania, cDataKsiegowania);
  tekst("DataKsiegowania", cDataKsiegowania);
  tekst("PreferowaneKonto", cPreferowaneKonto);
  // Read as text first, so that an absent key keeps the earlier answer while a prefixed "nie" can
  // undo an unprefixed "tak".
  std::string wazniejsze;
  tekst("PreferowaneKontoWazniejszeOdKontaDokumentu", wazniejsze);
  if (!wazniejsze.empty()) lDomyslneKontoWazniejszeOdKontaDokumentu = wazniejsze == "tak";
  tekst("OznaczenieVATZKontaKsiegowego", cOznaczenieVATZKontaKsiegowego);
  tekst("MiesiacZaliczeniaDoVAT", cMiesiacZaliczeniaDoVAT);
  tekst("DataZdarzeniaGospodarczego", cDataZdarzeniaGospodarczego);
  tekst("TypTransakcji", cTypTransakcji);
  tekst("OpisZdarzeniaGospodarczego", cOpisZdarzeniaGospodarczego);
  tekst("OpisZdarzeniaGospodarczegoZrodlo", cOpisZdarzeniaGospodarczegoZrodlo);
  numer("DomyslnaKolumna", nKolumna);
  numer("DomyslnyRejestr", nRejestr);
  tekst("WprowadzanieKolumny", cWprowadzanieKolumny);
  tekst("WprowadzanieRejestru", cWprowadzanieRejestru);
}

// Stores defaults as well, so after a first save a changed default no longer reaches that file's
// filled keys.
const OpcjeWpisuTypu& OpcjeWpisuTypu::ZapiszDoINI(platform::IniFile& oIni, bool lKoszt) const {
  const std::string prefiks = NazwaTypu(lKoszt);
  auto zapisz = [&](std::string_view nazwa, std::string_view wartosc) {
    oIni.set(kSekcja, klucz(prefiks, nazwa), wartosc);
  };
  zapisz("KontoKsiegowe", std::to_string(nKontoKsiegowe));
  zapisz("PreferowaneKonto", cPreferowaneKonto);
  zapisz("PreferowaneKontoWazniejszeOdKontaDokumentu", takNie(lDomyslneKontoWazniejszeOdKontaDokumentu));
  zapisz("OznaczenieVATZKontaKsiegowego", cOznaczenieVATZKontaKsiegowego);
  // Its value was read into cDataKsiegowania and goes out under the current name next. Left
  // behind, it would count again whenever the current key was blank.
  oIni.remove(kSekcja, klucz(prefiks, kStaraDataKsiegowania));
  zapisz("DataKsiegowania", cDataKsiegowania);
  zapisz("MiesiacZaliczeniaDoVAT", cMiesiacZaliczeniaDoVAT);
  zapisz("DataZdarzeniaGospodarczego", cDataZdarzeniaGospodarczego);
  zapisz("TypTransakcji", cTypTransakcji);
  zapisz("OpisZdarzeniaGospodarczego", cOpisZdarzeniaGospodarczego);
  zapisz("OpisZdarzeniaGospodarczegoZrodlo", cOpisZdarzeniaGospodarczegoZrodlo);
  zapisz("DomyslnaKolumna", std::to_string(nKolumna));
  zapisz("DomyslnyRejestr", std::to_string(nRejestr));
  zapisz("WprowadzanieKolumny", cWprowadzanieKolumny);
  zapisz("WprowadzanieRejestru", cWprowadzanieRejestru);
  return *this;
}

// Needed because an empty prefixed key does not override: a description the user cleared would
// otherwise return from the old unprefixed key at the next reading.
void OpcjeWpisuTypu::UsunNieuzywaneZINI(platform::IniFile& oIni) {
  for (std::string_view nazwa :
       {"KontoKsiegowe", "PreferowaneKonto", "PreferowaneKontoWazniejszeOdKontaDokumentu", "DataKsiegowania",
        "MiesiacKsiegowania", "MiesiacZaliczeniaDoVAT", "DataZdarzeniaGospodarczego", "TypTransakcji",
        "OpisZdarzeniaGospodarczego", "OpisZdarzeniaGospodarczegoZrodlo", "DomyslnaKolumna",
        "DomyslnyRejestr", "WprowadzanieKolumny", "WprowadzanieRejestru", "DomyslnaKolumnaKosztow"}) {
    oIni.remove(kSekcja, nazwa);
  }
}

namespace {

// Objects created by name start with the cost defaults. Reading and writing the file are not
// registered.
const platform::ClassRegistrar kRejestracja{
    platform::ClassDef("OpcjeWpisuTypu")
        .creates([] { return std::make_shared<OpcjeWpisuTypu>(); })
        .method("StworzKopie",
                [](const OpcjeWpisuTypu& o) { return std::make_shared<OpcjeWpisuTypu>(o.StworzKopie()); })
        .method("nKontoKsiegowe", &OpcjeWpisuTypu::nKontoKsiegowe)
        .method("cPreferowaneKonto", &OpcjeWpisuTypu::cPreferowaneKonto)
        .method("lDomyslneKontoWazniejszeOdKontaDokumentu",
                &OpcjeWpisuTypu::lDomyslneKontoWazniejszeOdKontaDokumentu)
        .method("cOznaczenieVATZKontaKsiegowego", &OpcjeWpisuTypu::cOznaczenieVATZKontaKsiegowego)
        .method("cDataKsiegowania", &OpcjeWpisuTypu::cDataKsiegowania)
        .method("cMiesiacZaliczeniaDoVAT", &OpcjeWpisuTypu::cMiesiacZaliczeniaDoVAT)
        .method("cDataZdarzeniaGospodarczego", &OpcjeWpisuTypu::cDataZdarzeniaGospodarczego)
        .method("cTypTransakcji", &OpcjeWpisuTypu::cTypTransakcji)
        .method("cOpisZdarzeniaGospodarczego", &OpcjeWpisuTypu::cOpisZdarzeniaGospodarczego)
        .method("cOpisZdarzeniaGospodarczegoZrodlo", &OpcjeWpisuTypu::cOpisZdarzeniaGospodarczegoZrodlo)
        .method("nKolumna", &OpcjeWpisuTypu::nKolumna)
        .method("nRejestr", &OpcjeWpisuTypu::nRejestr)
        .method("cWprowadzanieKolumny", &OpcjeWpisuTypu::cWprowadzanieKolumny)
        .method("cWprowadzanieRejestru", &OpcjeWpisuTypu::cWprowadzanieRejestru)};

}  // namespace

}  // namespace ksiegi
