// The readers of the accounting program's two exports, on both backends: each export declared in
// windows-1250 and in UTF-8 staged alike; the document's name, settlements, register entries and
// positions (exempt and not-subject ones in words kept in their slots, a sale's lines in column 7);
// the purchase invoices split by kind of article; the edge cases as a table over the records.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "WierszeImportu.h"
#include "ksiegi/import/tests/FirmaImportu.h"
#include "ksiegi/import/xml/PlikRaks.h"
#include "ksiegi/import/xml/PlikRaksR3.h"
#include "platform/testing/ScriptedDialogs.h"

namespace ksiegi::testy {
namespace {

using platform::ScriptedDialogs;

const std::vector<std::string> kPola = {
    "NUMER_DOK", "NAZWA_SKR", "NAZWA_PEL", "ADRES",   "MIASTO",    "KOD",     "NIP",   "NIP_KOD",
    "DATA",      "DATA_OTRZ", "DZIEN",     "MIES_KS", "TERMIN_P",  "FORMA_P", "UWAGI", "KOLUMNA",
    "REJESTR",   "TYP_FAKT",  "KOREKTA",   "KWOTA",   "WARTOSC_Z", "NETTO22", "VAT22", "NETTO07",
    "VAT07",     "NETTO03",   "VAT03",     "NETTO0",  "NETTOZWOL", "NETTO_NP"};

class PlikRaksTest : public FirmaImportu {
 protected:
  void golden(const std::string& folder, const std::vector<std::string>& pliki, int ile,
              const std::vector<std::string>& oczekiwane) {
    for (const std::string& nazwa : pliki) {
      SCOPED_TRACE(nazwa);
      const std::string sciezka =
          std::string(KSIEGI_TESTDATA).append("/").append(folder).append("/").append(nazwa);
      wyczyscImport();
      {
        ScriptedDialogs dialogi;
        EXPECT_EQ(plan_->importuj(sciezka, true), ile);
        EXPECT_TRUE(dialogi.asked().empty()) << dialogi.asked().front().request.text;
      }
      EXPECT_EQ(wierszeImportu(kPola), oczekiwane);
      ScriptedDialogs dialogi;
      EXPECT_EQ(plan_->importuj(sciezka, true), 0) << "the same file twice";
      EXPECT_EQ(staged(), ile);
    }
  }
};

TEST_P(PlikRaksTest, TheExportInEitherEncodingStagesItsDocuments) {
  golden(
      "raks", {"dokumenty-1250.xml", "dokumenty-utf8.xml"}, 3,
      {// A sale: the last paid settlement's due date and the paid sum, split payment by "True" (not 'true');
       // the first register entry's date of receipt; both entries' positions, "zw" and "np" in their
       // own slots, the lines in column 7; the booking date's day and month.
       "FS 12/2024|ŻABKA|Żabka Polska sp. z o.o.|Świętokrzyska "
       "12/3|Łódź|90-001|1234563218||2024-03-05|2024-03-06|"
       "7.00|3.00|2024-03-19||Dostawa w dwóch "
       "częściach|7.00|-1.00|20.00||1541.38|300.50|1012.50|232.88|200.00|"
       "16.00||||50.00|30.00",
       // A name in another case is a purchase: register 5 and column 13 without lines.
       "FZ 9/2024|NOWAK|||||||2024-03-01|2024-03-01|1.00|3.00||||13.00|5.00|||||||||||||",
       // A purchase correction; an address of a house number alone.
       "KZ 1/2024|GĄSKA|Gąska Sp. z o.o.|5|||7010005518|PL|2024-03-08|2024-03-08|8.00|3.00||||13.00|-1.00||T|"
       "-123.00||-100.00|-23.00|||||||"});
}

TEST_P(PlikRaksTest, ThePurchaseInvoicesExportStagesARowPerKindOfArticle) {
  golden(
      "raksr3", {"faktury-1250.xml", "faktury-utf8.xml"}, 3,
      {// Goods (both cases) in column 10 and services in 11, two rows; the supplier's number and date;
       // split payment by "1"; "zw" exempt.
       "FV/77/2024|GĄSKA|Gąska Sp. z o.o.|Długa 5|Kraków|30-001|7010005518||2024-03-04|2024-03-05|4.00|3.00|"
       "2024-03-18|przelew|Materiały|10.00|-1.00|20.00||615.00||500.00|115.00|||||||",
       "FV/77/2024|GĄSKA|Gąska Sp. z o.o.|Długa 5|Kraków|30-001|7010005518||2024-03-04|2024-03-05|4.00|3.00|"
       "2024-03-18|przelew|Materiały|11.00|-1.00|20.00||74.00||||50.00|4.00||||20.00|",
       // No supplier's number: the document's; no supplier's date: the issue date; "KFZ" a correction,
       // "True" no split payment; another kind of article no column.
       "KFZ "
       "2/2024|NOWAK|||||||2024-03-07|2024-03-07|7.00|3.00||||-1.00|-1.00||T|-10.50||||||-10.00|-0.50|||"});
}

std::string opis(const std::vector<PlikXmlDokument>& dokumenty) {
  std::string t;
  for (const auto& d : dokumenty) {
    t += d.cNumerDok + (d.lSprzedaz ? " S" : " Z") + (d.lKorekta ? "K" : "") + " " +
         std::to_string(d.nRejestr) + "/" + std::to_string(d.nKolumna) + " " +
         std::to_string(d.nTypTransakcji.value_or(-9)) + " " + d.cAdres + " ";
    for (const auto& k : d.aKwoty)
      t += k.cStawkaVAT + "/" + std::to_string(k.nKolumnaPKPiR) + ":" + k.nNetto.toString(2) + "+" +
           k.nVAT.toString(2) + " ";
    t += d.nWartoscZaplacona.isZero() ? "" : "Z" + d.nWartoscZaplacona.toString(2) + " ";
    t += "|";
  }
  return t;
}

TEST_P(PlikRaksTest, TheExportsEdgeCases) {
  const auto raks = [](const std::string& atrybuty, const std::string& wnetrze = {}) {
    return "<RAKS><EKSPORT><DOKUMENTY><DOKUMENT NUMER_DOK=\"D\" " + atrybuty + ">" + wnetrze +
           "</DOKUMENT></DOKUMENTY></EKSPORT></RAKS>";
  };
  const auto rejestr = [](const std::string& pozycje, const char* typ = "Z") {
    return std::string("<REJESTR_VAT TYP_REJ=\"") + typ + "\"><POZYCJE>" + pozycje +
           "</POZYCJE></REJESTR_VAT>";
  };
  const auto pozycja = [](const char* stawka, const char* netto, const char* vat = "0") {
    return std::string("<POZYCJA WARTOSC_STAWKI=\"") + stawka + "\" KWOTA_NETTO=\"" + netto +
           "\" KWOTA_VAT=\"" + vat + "\"/>";
  };
  const auto r3 = [](const std::string& atrybuty, const std::string& pozycje = {}) {
    return "<RAKS_R3><EXPORT><FAKTURY_ZAKUPU><WIERSZ " + atrybuty + "><POZYCJE>" + pozycje +
           "</POZYCJE></WIERSZ></FAKTURY_ZAKUPU></EXPORT></RAKS_R3>";
  };
  const auto towar = [](const char* rodzaj, const char* stawka = "23") {
    return std::string("<WIERSZ STAWKA_ZAKUPU=\"") + stawka + "\" TYP_ARTYKULU=\"" + rodzaj +
           "\" WARTOSC_ZAKUPU_NETTO_PLN=\"10\" KWOTA_VAT_ZAKUPU_PLN=\"1\"/>";
  };
  struct Przypadek {
    const char* co;
    bool r3;
    std::string xml;
    std::string oczekiwane;
  };
  const std::vector<Przypadek> przypadki = {
      {"a sales correction without lines: register 1, column 7", false,
       raks("NAZWA_DOK=\"Korekta sprzedaży\""), "D SK 1/7 0  |"},
      {"a purchase invoice: register 5, column 13", false, raks("NAZWA_DOK=\"Faktura zakupu\""),
       "D Z 5/13 0  |"},
      {"another name or none is a purchase, no correction", false, raks("NAZWA_DOK=\"korekta sprzedaży\""),
       "D Z 5/13 0  |"},
      {"two positions at 23 in two entries and one at 8: two lines, a sale's in column 7", false,
       raks("NAZWA_DOK=\"Faktura sprzedaży\"",
            "<REJESTRY_VAT>" + rejestr(pozycja("23", "100", "23")) +
                rejestr(pozycja("8", "12,50", "1") + pozycja("23", "10", "2,30"), "S") + "</REJESTRY_VAT>"),
       "D S -1/7 0  23/7:110.00+25.30 08/7:12.50+1.00 |"},
      {"exempt and not subject in words, any case, a point after them", false,
       raks("", "<REJESTRY_VAT>" + rejestr(pozycja("ZW", "1") + pozycja("np.", "2") + pozycja("0", "3")) +
                    "</REJESTRY_VAT>"),
       "D Z -1/13 0  ZWOL/13:1.00+0.00 NP/13:2.00+0.00 00/13:3.00+0.00 |"},
      // Cut at its comma, 5,5 % became the home 5 % and took its VAT there.
      {"a rate with a fraction after a comma keeps it; whole rates lose their zeros", false,
       raks("", "<REJESTRY_VAT>" + rejestr(pozycja("5,5", "10", "0,55") + pozycja("23,00", "1", "0,23")) +
                    "</REJESTRY_VAT>"),
       "D Z -1/13 0  5.5/13:10.00+0.55 23/13:1.00+0.23 |"},
      {"a rate that is no number is kept as written", false,
       raks("", "<REJESTRY_VAT>" + rejestr(pozycja("oo", "1")) + "</REJESTRY_VAT>"),
       "D Z -1/13 0  oo/13:1.00+0.00 |"},
      {"paid settlements summed; split payment by 'True' alone", false,
       raks("",
            "<ROZRACHUNKI><ROZRACHUNEK TYP_ROZR=\"Z\" KWOTA_PLN=\"10,5\" "
            "MECHANIZM_PODZIELONEJ_PLATNOSCI=\"1\"/>"
            "<ROZRACHUNEK TYP_ROZR=\"N\" KWOTA_PLN=\"7\" MECHANIZM_PODZIELONEJ_PLATNOSCI=\"true\"/>"
            "<ROZRACHUNEK TYP_ROZR=\"Z\" KWOTA_PLN=\"2\"/></ROZRACHUNKI>"),
       "D Z 5/13 0  Z12.50 |"},
      {"an address without a street, with a flat", false,
       raks("KONTR_ADRES=\"\" KONTR_NRDOMU=\"5\" KONTR_NRMIESZK=\"3\""), "D Z 5/13 0 5/3 |"},
      {"another root: nothing", false,
       "<RAKS_R3><EKSPORT><DOKUMENTY><DOKUMENT/></DOKUMENTY></EKSPORT></RAKS_R3>", ""},
      {"an empty supplier's number is kept empty", true,
       r3("NUMER_FAKTURY_DOSTAWCY=\"\" NUMER_DOKUMENTU=\"X\""), " Z 5/13 0  |"},
      {"'kfz' no correction; 'True' no split payment", true,
       r3("NUMER_DOKUMENTU=\"D\" KOD_DOKUMENTU=\"kfz\" MECHANIZM_PODZIELONEJ_PLATNOSCI=\"True\""),
       "D Z 5/13 0  |"},
      {"goods in both cases one line; goods and services two records; other kinds no column", true,
       r3("NUMER_DOKUMENTU=\"D\"",
          towar("Towar") + towar("usługa") + towar("towar") + towar("towary") + towar("")),
       "D Z -1/10 0  23/10:20.00+2.00 |D Z -1/11 0  23/11:10.00+1.00 |D Z -1/-1 0  23/-1:20.00+2.00 |"},
      {"a purchase's rate with a fraction after a comma keeps it", true,
       r3("NUMER_DOKUMENTU=\"D\"", towar("usługa", "4,8") + towar("usługa", "8,00")),
       "D Z -1/11 0  4.8/11:10.00+1.00 08/11:10.00+1.00 |"},
      {"another root: nothing", true,
       "<RAKS><EXPORT><FAKTURY_ZAKUPU><WIERSZ/></FAKTURY_ZAKUPU></EXPORT></RAKS>", ""},
  };
  for (const Przypadek& p : przypadki) {
    SCOPED_TRACE(p.co);
    platform::XmlDocument xml;
    ASSERT_TRUE(xml.load(p.xml)) << xml.error();
    EXPECT_EQ(p.r3 ? opis(PlikRaksR3(xml).aDokumenty) : opis(PlikRaks(xml).aDokumenty), p.oczekiwane);
  }
}

KSIEGI_BOTH_BACKENDS(PlikRaksTest);

}  // namespace
}  // namespace ksiegi::testy
