// The read and write rules of the entry and import options in Ustawienia.ini, as one table of cases:
// defaults of a file without the section, switches of either default, the three-state answer, numbers,
// the JPK texts, the old single-type layout moved on the first write, the misspelled key of earlier
// versions; then a write read back whole and a Windows-1250 file written back as it came.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ksiegi/options/OpcjeWpisu.h"
#include "platform/core/Codepage.h"
#include "platform/services/HostContext.h"
#include "platform/services/IniFile.h"
#include "platform/testing/TempFolder.h"

namespace ksiegi {
namespace {

using Klucze = std::vector<std::pair<std::string, std::optional<std::string>>>;  // nullopt: no such key

// One case of the table: the lines given to the section, the checks on the object read from them,
// and the keys expected once that object is written into the same file. Reading and writing are
// checked together because a write also converts: old keys move, and odd spellings become the
// value they were read as.
struct Przypadek {
  const char* opis;
  const char* sekcja;  // the section's lines
  std::function<void(const OpcjeWpisu&)> poOdczycie;
  Klucze poZapisie;  // the section after ZapiszDoINI into the file read
};

// Column and register are parameters because the two types differ in these defaults only.
void domyslneTypu(const OpcjeWpisuTypu& t, int kolumna, int rejestr) {
  EXPECT_EQ(t.nKontoKsiegowe, 0);
  EXPECT_EQ(t.cPreferowaneKonto, "wg opcji");
  EXPECT_FALSE(t.lDomyslneKontoWazniejszeOdKontaDokumentu);
  EXPECT_EQ(t.cOznaczenieVATZKontaKsiegowego, "automatyczne");
  EXPECT_EQ(t.cDataKsiegowania, "domyslne");
  EXPECT_EQ(t.cTypTransakcji, "automatyczny");
  EXPECT_EQ(t.cOpisZdarzeniaGospodarczego, "");
  EXPECT_EQ(t.nKolumna, kolumna);
  EXPECT_EQ(t.nRejestr, rejestr);
}

// Only the keys listed in a case are compared after the write. A nullopt demands that the key is
// gone, an empty text that it is there without a value.
const Przypadek kPrzypadki[] = {
    {"no section",
     "",
     [](const OpcjeWpisu& o) {
       EXPECT_TRUE(o.lKsiegujWiele);
       EXPECT_TRUE(o.lSprawdzajZawszeNIPKontrahenta);
       EXPECT_TRUE(o.lUzupelniajBrakujacyDORV);
       EXPECT_TRUE(o.lImportujPKPIR);
       EXPECT_TRUE(o.lImportujVAT);
       EXPECT_FALSE(o.lImportujTenSamDokument);
       EXPECT_FALSE(o.lUnikajKodPL);
       // No answer is a state of its own, written out as "pytaj".
       EXPECT_EQ(o.lVatObnizony, std::nullopt);
       EXPECT_EQ(o.cJPKVATNPN0Jako, "domyslne");
       EXPECT_EQ(o.cJPKFAkursWgDnia, "poprzedzajacy date faktury lub sprzedazy");
       EXPECT_EQ(o.nJPKFAtransakcjaNiePodlega, 0);
       // A new object holds "pytaj", but reading takes the file's text as it is, so a missing key
       // gives an empty text here and is written back as an empty key.
       EXPECT_EQ(o.cDodawajKontrahentow, "") << "not \"pytaj\": the import asks for anything else";
       domyslneTypu(o.oPrzychod, 7, 1);
       domyslneTypu(o.oKoszt, 14, 5);
     },
     {{"KsięgujWiele", "tak"},
      {"VatObnizony", "pytaj"},
      {"DodawajKontrahentow", ""},
      {"ImportujVAT", "tak"},
      {"JPK_FAtransakcjaNiePodlega", "0"},
      {"PrzychodDomyslnaKolumna", "7"},
      {"KosztDomyslnyRejestr", "5"}}},
    {"a switch that defaults to true is false only on \"nie\"",
     "KsięgujWiele=TAK\nImportujPKPIR=1\nImportujVAT=nie\nUzupelniajBrakujacyDORV=Nie",
     [](const OpcjeWpisu& o) {
       // "TAK" and "1" are not "nie", so both read as true, and the write turns them into "tak".
       EXPECT_TRUE(o.lKsiegujWiele);
       EXPECT_TRUE(o.lImportujPKPIR);
       EXPECT_FALSE(o.lImportujVAT);
       EXPECT_TRUE(o.lUzupelniajBrakujacyDORV) << "the comparison is case-sensitive";
     },
     {{"KsięgujWiele", "tak"}, {"ImportujPKPIR", "tak"}, {"ImportujVAT", "nie"}}},
    {"a switch that defaults to false is true only on \"tak\"",
     "UnikajKodPL=TAK\nImportujTenSamDokument=tak",
     [](const OpcjeWpisu& o) {
       // The mirror of the case before: "TAK" is not exactly "tak", so the default false stands
       // and "nie" is stored.
       EXPECT_FALSE(o.lUnikajKodPL);
       EXPECT_TRUE(o.lImportujTenSamDokument);
     },
     {{"UnikajKodPL", "nie"}, {"ImportujTenSamDokument", "tak"}}},
    {"the three-state answer",
     "VatObnizony=nie",
     [](const OpcjeWpisu& o) { EXPECT_EQ(o.lVatObnizony, std::optional<bool>(false)); },
     {{"VatObnizony", "nie"}}},
    {"an answer other than tak and nie asks",
     "VatObnizony=TAK",
     [](const OpcjeWpisu& o) { EXPECT_EQ(o.lVatObnizony, std::nullopt); },
     {{"VatObnizony", "pytaj"}}},
    {"a number",
     "JPK_FAtransakcjaNiePodlega=12",
     [](const OpcjeWpisu& o) { EXPECT_EQ(o.nJPKFAtransakcjaNiePodlega, 12); },
     {{"JPK_FAtransakcjaNiePodlega", "12"}}},
    {"a number key without a number",
     "JPK_FAtransakcjaNiePodlega=abc",
     [](const OpcjeWpisu& o) { EXPECT_EQ(o.nJPKFAtransakcjaNiePodlega, 0); },
     {{"JPK_FAtransakcjaNiePodlega", "0"}}},
    {"empty JPK texts read as their defaults",
     "JPKVATNPN0Jako=\nJPKFAkursWgDnia=",
     [](const OpcjeWpisu& o) {
       // Unlike DodawajKontrahentow, these two fall back to their defaults when empty, and the
       // defaults are then written out.
       EXPECT_EQ(o.cJPKVATNPN0Jako, "domyslne");
       EXPECT_EQ(o.cJPKFAkursWgDnia, "poprzedzajacy date faktury lub sprzedazy");
     },
     {{"JPKVATNPN0Jako", "domyslne"}, {"JPKFAkursWgDnia", "poprzedzajacy date faktury lub sprzedazy"}}},
    {"a text outside the choices is kept",
     "JPKVATNPN0Jako=inne\nDodawajKontrahentow=zawsze",
     [](const OpcjeWpisu& o) {
       // Reading does not check a text against the known choices, so an unknown one survives a
       // load and a save.
       EXPECT_EQ(o.cJPKVATNPN0Jako, "inne");
       EXPECT_EQ(o.cDodawajKontrahentow, "zawsze");
     },
     {{"JPKVATNPN0Jako", "inne"}, {"DodawajKontrahentow", "zawsze"}}},
    {"the old layout fills both types and is moved on writing",
     "DomyslnyRejestr=7\nDomyslnaKolumnaKosztow=13",
     [](const OpcjeWpisu& o) {
       // The one unprefixed register reaches both types, over their defaults 1 and 5.
       EXPECT_EQ(o.oPrzychod.nRejestr, 7);
       EXPECT_EQ(o.oKoszt.nRejestr, 7);
       // This 7 is the income default and not the register's 7: DomyslnaKolumnaKosztow changes the
       // cost column alone, from 14 to 13.
       EXPECT_EQ(o.oPrzychod.nKolumna, 7);
       EXPECT_EQ(o.oKoszt.nKolumna, 13);
     },
     {{"PrzychodDomyslnyRejestr", "7"},
      {"KosztDomyslnyRejestr", "7"},
      {"PrzychodDomyslnaKolumna", "7"},
      {"KosztDomyslnaKolumna", "13"},
      {"DomyslnyRejestr", std::nullopt},
      {"DomyslnaKolumnaKosztow", std::nullopt}}},
    {"the old booking key, read before the current one",
     "PrzychodMiesiacKsiegowania=miesiac ksiegowy",
     [](const OpcjeWpisu& o) {
       // The old booking key is also accepted with a prefix, and then touches only its own type.
       EXPECT_EQ(o.oPrzychod.cDataKsiegowania, "miesiac ksiegowy");
       EXPECT_EQ(o.oKoszt.cDataKsiegowania, "domyslne");
     },
     {{"PrzychodDataKsiegowania", "miesiac ksiegowy"}, {"PrzychodMiesiacKsiegowania", std::nullopt}}},
    {"the current booking key wins over the old one",
     "KosztMiesiacKsiegowania=miesiac ksiegowy\nKosztDataKsiegowania=dzisiejsza data",
     [](const OpcjeWpisu& o) { EXPECT_EQ(o.oKoszt.cDataKsiegowania, "dzisiejsza data"); },
     {{"KosztDataKsiegowania", "dzisiejsza data"}, {"KosztMiesiacKsiegowania", std::nullopt}}},
    {"a blank keeps the default, a text without a number reads 0",
     "KosztDomyslnyRejestr= \nPrzychodDomyslnyRejestr=x",
     [](const OpcjeWpisu& o) {
       // The blank is trimmed to nothing and keeps 5, while "x" is a value without digits and
       // becomes 0.
       EXPECT_EQ(o.oKoszt.nRejestr, 5);
       EXPECT_EQ(o.oPrzychod.nRejestr, 0);
     },
     {{"KosztDomyslnyRejestr", "5"}, {"PrzychodDomyslnyRejestr", "0"}}},
    {"only exactly \"tak\" makes the default account win",
     "PrzychodPreferowaneKontoWazniejszeOdKontaDokumentu=TAK",
     [](const OpcjeWpisu& o) { EXPECT_FALSE(o.oPrzychod.lDomyslneKontoWazniejszeOdKontaDokumentu); },
     {{"PrzychodPreferowaneKontoWazniejszeOdKontaDokumentu", "nie"}}},
    {"the unprefixed VAT-marking key serves both types and stays",
     "OznaczenieVATZKontaKsiegowego=z dokumentu\nKosztOznaczenieVATZKontaKsiegowego=z konta ksiegowego\n"
     "OpisZdarzeniaGospodarczego=Zakup towarów",
     [](const OpcjeWpisu& o) {
       // Income has no prefixed key, so the shared one stands; cost has its own, read later, which
       // wins.
       EXPECT_EQ(o.oPrzychod.cOznaczenieVATZKontaKsiegowego, "z dokumentu");
       EXPECT_EQ(o.oKoszt.cOznaczenieVATZKontaKsiegowego, "z konta ksiegowego");
       // The unprefixed description fills both types too, but unlike the VAT marking its key is
       // removed once the prefixed ones are written.
       EXPECT_EQ(o.oPrzychod.cOpisZdarzeniaGospodarczego, "Zakup towarów");
       EXPECT_EQ(o.oKoszt.cOpisZdarzeniaGospodarczego, "Zakup towarów");
     },
     {{"OznaczenieVATZKontaKsiegowego", "z dokumentu"},
      {"PrzychodOznaczenieVATZKontaKsiegowego", "z dokumentu"},
      {"OpisZdarzeniaGospodarczego", std::nullopt},
      {"KosztOpisZdarzeniaGospodarczego", "Zakup towarów"}}},
    {"the misspelled key of earlier versions keeps its choice and its line",
     "ImpotujTenSamDokument=tak",
     [](const OpcjeWpisu& o) { EXPECT_TRUE(o.lImportujTenSamDokument); },
     {{"ImportujTenSamDokument", "tak"}, {"ImpotujTenSamDokument", "tak"}}},
    {"the current key wins over the misspelled one",
     "ImpotujTenSamDokument=tak\nImportujTenSamDokument=nie",
     [](const OpcjeWpisu& o) { EXPECT_FALSE(o.lImportujTenSamDokument); },
     {{"ImportujTenSamDokument", "nie"}}},
};

// Takes each case through one IniFile: load, read, check, write, check. Writing into the file just
// read is what shows whether old keys were removed and foreign ones kept.
TEST(OpcjeWpisu, ReadAndWriteRules) {
  for (const Przypadek& p : kPrzypadki) {
    SCOPED_TRACE(p.opis);
    platform::IniFile ini;
    // The section [Inna] stands for the rest of the file, which a write has to leave alone.
    ini.loadText(std::string("[Inna]\nZostaje=1\n[ImportowanieDokumentow]\n") + p.sekcja + "\n");
    OpcjeWpisu opcje;
    opcje.lKsiegujWiele = false;  // read into a used object: the file's state, nothing of before
    // No case sets an account number, so 201 can disappear only if reading resets the type's
    // fields first.
    opcje.oKoszt.nKontoKsiegowe = 201;
    opcje.CzytajZINI(ini);
    EXPECT_EQ(opcje.oKoszt.nKontoKsiegowe, 0);
    p.poOdczycie(opcje);
    opcje.ZapiszDoINI(ini);
    for (const auto& [klucz, wartosc] : p.poZapisie) {
      // Compares the optional from find, so an absent key and an empty one count as different
      // results.
      EXPECT_EQ(ini.find("ImportowanieDokumentow", klucz), wartosc) << klucz;
    }
    EXPECT_EQ(ini.get("Inna", "Zostaje"), "1");
  }
}

// Writes an object, reads it into a new one and compares. The values set here differ from those of
// a new object, so a member that came back as its default shows up.
TEST(OpcjeWpisu, AWriteReadBackGivesEveryMember) {
  OpcjeWpisu zapisane;
  zapisane.lKsiegujWiele = false;
  // The third answer; the table above covers "nie" and no answer.
  zapisane.lVatObnizony = true;
  // Has to come back empty and not as the "pytaj" of a new object.
  zapisane.cDodawajKontrahentow = "";
  zapisane.lSprawdzajZawszeNIPKontrahenta = false;
  zapisane.lUzupelniajBrakujacyDORV = false;
  zapisane.lImportujPKPIR = false;
  zapisane.lImportujVAT = false;
  zapisane.cJPKVATNPN0Jako = "n0";
  zapisane.cJPKFAkursWgDnia = "poprzedzajacy date sprzedazy";
  zapisane.nJPKFAtransakcjaNiePodlega = 12;
  zapisane.lImportujTenSamDokument = true;
  zapisane.lUnikajKodPL = true;
  zapisane.oPrzychod.nKontoKsiegowe = 701;
  zapisane.oPrzychod.cOpisZdarzeniaGospodarczego = "Sprzedaż towarów";
  // The code is part of the text, so the whole text has to survive unsplit.
  zapisane.oPrzychod.cTypTransakcji = "typ transakcji 3";
  zapisane.oKoszt.lDomyslneKontoWazniejszeOdKontaDokumentu = true;
  zapisane.oKoszt.cWprowadzanieRejestru = "wg konta ksiegowego kontrahenta";
  zapisane.oKoszt.nKolumna = 13;
  zapisane.oKoszt.nRejestr = 6;
  // Starts empty, so the write also has to create the section.
  platform::IniFile ini;
  zapisane.ZapiszDoINI(ini);
  OpcjeWpisu odczytane;
  odczytane.CzytajZINI(ini);
  EXPECT_FALSE(odczytane.lKsiegujWiele);
  EXPECT_EQ(odczytane.lVatObnizony, std::optional<bool>(true));
  EXPECT_EQ(odczytane.cDodawajKontrahentow, "");
  EXPECT_FALSE(odczytane.lSprawdzajZawszeNIPKontrahenta);
  EXPECT_FALSE(odczytane.lUzupelniajBrakujacyDORV);
  EXPECT_FALSE(odczytane.lImportujPKPIR);
  EXPECT_FALSE(odczytane.lImportujVAT);
  EXPECT_EQ(odczytane.cJPKVATNPN0Jako, "n0");
  EXPECT_EQ(odczytane.cJPKFAkursWgDnia, "poprzedzajacy date sprzedazy");
  EXPECT_EQ(odczytane.nJPKFAtransakcjaNiePodlega, 12);
  EXPECT_TRUE(odczytane.lImportujTenSamDokument);
  EXPECT_TRUE(odczytane.lUnikajKodPL);
  EXPECT_EQ(odczytane.oPrzychod.nKontoKsiegowe, 701);
  EXPECT_EQ(odczytane.oPrzychod.cOpisZdarzeniaGospodarczego, "Sprzedaż towarów");
  EXPECT_EQ(odczytane.oPrzychod.cTypTransakcji, "typ transakcji 3");
  EXPECT_TRUE(odczytane.oKoszt.lDomyslneKontoWazniejszeOdKontaDokumentu);
  EXPECT_EQ(odczytane.oKoszt.cWprowadzanieRejestru, "wg konta ksiegowego kontrahenta");
  EXPECT_EQ(odczytane.oKoszt.nKolumna, 13);
  EXPECT_EQ(odczytane.oKoszt.nRejestr, 6);
  platform::IniFile jeszczeRaz;
  odczytane.ZapiszDoINI(jeszczeRaz);
  // Comparing two writes also covers the fields not checked one by one, such as
  // cMiesiacZaliczeniaDoVAT. A new member still needs its own check above, because one missing
  // from both writes would compare equal.
  EXPECT_EQ(jeszczeRaz.text(), ini.text()) << "every member, the type parts included, came back";

  // The source holds false here, so true can only be the default of a new object.
  EXPECT_TRUE(zapisane.StworzKopie().lKsiegujWiele) << "a copy carries only the reduced-VAT answer";
  EXPECT_EQ(zapisane.StworzKopie().lVatObnizony, std::optional<bool>(true));
  // Column 13 of the source is not carried over; 14 is the cost default.
  EXPECT_EQ(zapisane.StworzKopie().oKoszt.nKolumna, 14);
}

// Goes through the real file with wczytaj and zapiszZmiany, then looks at its raw bytes, since a
// wrong encoding would not show in the options read back.
TEST(OpcjeWpisu, AWindows1250FileIsWrittenBackInWindows1250WithItsOtherSectionsUntouched) {
  platform::TempFolder folder;
  platform::HostScope zakres;
  // sciezka builds the path from this folder, so it must be set before wczytaj is called.
  platform::host().KatalogKorzenia = folder.path();
  // Polish letters, a trailing comment, a blank line and Windows line ends are the details that a
  // careless rewrite of the file would lose.
  const std::string inne = "[Księgowanie automatyczne]\r\nFA=701 ; sprzedaż\r\n\r\n";
  folder.write("Ustawienia.ini", platform::FromUtf8(inne + "[ImportowanieDokumentow]\r\nKsięgujWiele=nie\r\n",
                                                    platform::Codepage::Cp1250));
  // The false below also shows that the key with "ę" is found in a Windows-1250 file.
  OpcjeWpisu opcje = OpcjeWpisu::wczytaj();
  EXPECT_FALSE(opcje.lKsiegujWiele);
  // A plain C++ copy, not StworzKopie: that one resets all but one option, and lKsiegujWiele, for
  // example, would then count as changed from false to true.
  OpcjeWpisu zmienione = opcje;
  zmienione.lUnikajKodPL = true;
  std::string blad;
  // ASSERT, because the checks below make sense only on a saved file.
  ASSERT_TRUE(OpcjeWpisu::zapiszZmiany(opcje, zmienione, blad)) << blad;
  const std::string bajty = folder.read("Ustawienia.ini");
  const std::string tekst = platform::ToUtf8(bajty, platform::Codepage::Cp1250);
  // Converting to UTF-8 and back gives the same bytes, so the conversion used by the checks below
  // loses nothing.
  EXPECT_EQ(platform::FromUtf8(tekst, platform::Codepage::Cp1250), bajty);
  // The search text is UTF-8, where "ę" takes two bytes; in Windows-1250 it is one, so a correctly
  // written file cannot contain it.
  EXPECT_EQ(bajty.find("Księguj"), std::string::npos) << "not turned into UTF-8";
  // Compared from the first byte, so the foreign section has to keep its place as well as its
  // content.
  EXPECT_EQ(tekst.substr(0, inne.size()), inne);
  // The option the user did not touch keeps its value, and the changed one below is stored with
  // the same line ends.
  EXPECT_NE(tekst.find("KsięgujWiele=nie\r\n"), std::string::npos) << tekst;
  EXPECT_NE(tekst.find("UnikajKodPL=tak\r\n"), std::string::npos) << tekst;
}

}  // namespace
}  // namespace ksiegi
