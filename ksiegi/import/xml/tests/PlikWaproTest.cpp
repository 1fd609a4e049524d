// The WAPRO reader and its content filter, on both backends: the same export declared in windows-1250
// and in UTF-8, loaded through the filter, staged alike (the payer "0" the filter drops gives way to the
// contractor; a zero day number is no date); the filter's removals and the day numbers as tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WierszeImportu.h"
#include "ksiegi/import/tests/FirmaImportu.h"
#include "ksiegi/import/xml/PlikWapro.h"
#include "platform/testing/ScriptedDialogs.h"
#include "podstawy/documents/FunkcjeKsiegowe.h"

namespace ksiegi::testy {
namespace {

using platform::ScriptedDialogs;

class PlikWaproTest : public FirmaImportu {};

TEST_P(PlikWaproTest, TheExportInEitherEncodingStagesItsDocuments) {
  const std::vector<std::string> pola = {
      "NUMER_DOK", "NAZWA_SKR", "NAZWA_PEL", "ADRES",    "MIASTO",  "KOD",     "NIP",     "NIP_KOD",
      "DATA",      "DATA_OTRZ", "DATA_SPRZ", "TERMIN_P", "FORMA_P", "NOTATKI", "OZN_VAT", "KOLUMNA",
      "REJESTR",   "TYP_FAKT",  "KOREKTA",   "KWOTA",    "NETTO22", "VAT22",   "NETTO07", "VAT07",
      "NETTO0",    "NETTOZWOL", "NETTO_NP",  "WSTO_EE",  "EE",      "TP",      "GTU_06"};
  const OpcjeWpisu& o = plan_->oOpcjeWpisu;
  const auto kolumna = [](int n) {
    return std::to_string(podstawy::FunkcjeKsiegowe::kolumnaKsiazki(n)) + ".00";
  };
  const std::vector<std::string> oczekiwane = {
      // A sale: the payer "0" the filter drops, so the contractor's card; no date of receipt: the issue
      // date; split payment, WSTO_EE (never EE) and GTU_06 from the kinds; the cash method's mark; two
      // lines at 23 % with decimal commas summed, "ZW", "np" and "00" in their own slots.
      "FV 5/2024|ŻABKA|Żabka Polska sp. z o.o.|Świętokrzyska "
      "12|Łódź|90-001|1234563218|PL|2024-03-05|2024-03-05|"
      "2024-03-04|2024-03-19|przelew|Sprzedaż towarów, Sklep|MK|" +
          kolumna(o.oPrzychod.nKolumna) + "|" + std::to_string(o.oPrzychod.nRejestr) +
          ".00|20.00||335.00|200.00|46.00|50.00|4.00|5.00|20.00|10.00|T|||T",
      // 'S' is a purchase; day 0 of receipt is no date (completed from the issue date), no due date
      // the issue date; FP over MK; the first card of the payer's identifier.
      "FZ 9/2024|GĄSKA|Gąska Sp. z o.o.||||7010005518||2024-03-06|2024-03-06|2024-03-06|2024-03-06|||FP|" +
          kolumna(o.oKoszt.nKolumna) + "|" + std::to_string(o.oKoszt.nRejestr) +
          ".00|20.00|T|-123.00|-100.00|-23.00|||||||T|T|"};
  for (const char* nazwa : {"eksport-1250.xml", "eksport-utf8.xml"}) {
    SCOPED_TRACE(nazwa);
    const std::string sciezka = std::string(KSIEGI_TESTDATA) + "/wapro/" + nazwa;
    wyczyscImport();
    {
      ScriptedDialogs dialogi;
      EXPECT_EQ(plan_->importuj(sciezka, true), 2);
      EXPECT_TRUE(dialogi.asked().empty()) << dialogi.asked().front().request.text;
    }
    EXPECT_EQ(wierszeImportu(pola), oczekiwane)
        << kolumna(o.oPrzychod.nKolumna) << " " << o.oPrzychod.nRejestr << " " << kolumna(o.oKoszt.nKolumna)
        << " " << o.oKoszt.nRejestr;
    ScriptedDialogs dialogi;
    EXPECT_EQ(plan_->importuj(sciezka, true), 0) << "the same file twice";
    EXPECT_EQ(staged(), 2);
  }
}

TEST_P(PlikWaproTest, TheFilterRemovesTheListedTextsInTheirOrder) {
  struct Przypadek {
    const char* co;
    std::string tekst;
    std::string wynik;
  };
  const std::vector<Przypadek> przypadki = {
      {"a payer 0 goes, one of two zeros stays", "<ID_PLATNIKA>0</ID_PLATNIKA><ID_PLATNIKA>00</ID_PLATNIKA>",
       "<ID_PLATNIKA>00</ID_PLATNIKA>"},
      {"only the exact notation goes",
       "<KURS_VAT>1.0000</KURS_VAT><NETTO_ZAKUPU>0.0000</NETTO_ZAKUPU><OPIS />",
       "<KURS_VAT>1.0000</KURS_VAT><NETTO_ZAKUPU>0.0000</NETTO_ZAKUPU><OPIS />"},
      {"a split payment of zeros goes whole",
       "<a><PODZIELONA_PLATNOSC><PP>0</PP><PP_NR_FAKTURY/></PODZIELONA_PLATNOSC></a>", "<a></a>"},
      {"a split payment of 1 keeps its container",
       "<PODZIELONA_PLATNOSC><PP>1</PP><PP_NR_FAKTURY/></PODZIELONA_PLATNOSC>",
       "<PODZIELONA_PLATNOSC><PP>1</PP></PODZIELONA_PLATNOSC>"},
      {"additional fields emptied go with their container",
       "<POLA_DODATKOWE><POLE1/><POLE2></POLE2></POLA_DODATKOWE>", ""},
      {"the pair goes together only",
       "<OPIS_POZYCJI/><KOD_OPERACJI/>|<KOD_OPERACJI/><OPIS_POZYCJI/>|<OPIS_POZYCJI/>",
       "|<KOD_OPERACJI/><OPIS_POZYCJI/>|<OPIS_POZYCJI/>"},
      {"an address emptied goes", "<ADRES><KOD_POCZTOWY/><MIEJSCOWOSC/><ULICA_LOKAL/></ADRES>", ""},
      {"'Ogólna' in UTF-8",
       "<NAZWA_GRUPY>Ogólna</NAZWA_GRUPY><VAT_CZYNNY>0</VAT_CZYNNY><VAT_CZYNNY>1</VAT_CZYNNY>", ""},
      {"nothing listed: unchanged", "<DOKUMENT><NUMER>1</NUMER></DOKUMENT>",
       "<DOKUMENT><NUMER>1</NUMER></DOKUMENT>"},
      {"empty", "", ""},
  };
  for (const Przypadek& p : przypadki) EXPECT_EQ(PlikWapro::contentManipulate(p.tekst), p.wynik) << p.co;
}

TEST_P(PlikWaproTest, DayNumbersAndTheReadersEdgeCases) {
  EXPECT_EQ(PlikWapro::parsujDate("73782"), platform::Date::fromYmd(2002, 12, 31));
  EXPECT_EQ(PlikWapro::parsujDate("81453"), platform::Date::fromYmd(2024, 1, 1));
  EXPECT_TRUE(PlikWapro::parsujDate("0").isEmpty()) << "no date, not 28 December 1800";
  EXPECT_TRUE(PlikWapro::parsujDate("").isEmpty());
  EXPECT_TRUE(PlikWapro::parsujDate("2024-03-05").isEmpty()) << "a calendar date is no day number";
  platform::XmlDocument xml;
  ASSERT_TRUE(
      xml.load("<MAGIK_EKSPORT><DOKUMENTY><DOKUMENT><NAGLOWEK_DOKUMENTU><NUMER>A</NUMER>"
               "<RODZAJ_TRANSAKCJI_HANDLOWEJ>WSTO_EE "
               "EE</RODZAJ_TRANSAKCJI_HANDLOWEJ><ID_KONTRAHENTA>9</ID_KONTRAHENTA>"
               "</NAGLOWEK_DOKUMENTU></DOKUMENT><DOKUMENT/></DOKUMENTY></MAGIK_EKSPORT>"));
  const PlikWapro czytnik(xml);
  ASSERT_EQ(czytnik.aDokumenty.size(), 2u) << "a document without a header is read as empty";
  const PlikWaproDokument& a = czytnik.aDokumenty[0];
  EXPECT_TRUE(a.lWSTO_EE);
  EXPECT_FALSE(a.lEE) << "WSTO_EE in the text: never EE";
  EXPECT_EQ(a.cNazwaSkr, "") << "no card: no contractor";
  EXPECT_TRUE(a.dData.isEmpty());
  ASSERT_TRUE(xml.load("<MAGIK_EKSPORT><KARTOTEKA_KONTRAHENTOW/></MAGIK_EKSPORT>"));
  EXPECT_TRUE(PlikWapro(xml).aDokumenty.empty());
}

KSIEGI_BOTH_BACKENDS(PlikWaproTest);

}  // namespace
}  // namespace ksiegi::testy
