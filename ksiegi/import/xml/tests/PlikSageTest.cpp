// The reader of the sales and purchase program's XML export, on both backends: the same documents
// declared in windows-1250 and in UTF-8 staged alike; the register, the contractor (the EU VAT number
// for an empty NIP), the intra-Community and split-payment types, and the footer's rates ("zw" and "np"
// in their own slots, not at 0 %); the edge cases as a table over the records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WierszeImportu.h"
#include "ksiegi/import/tests/FirmaImportu.h"
#include "ksiegi/import/xml/PlikSage.h"
#include "platform/testing/ScriptedDialogs.h"

namespace ksiegi::testy {
namespace {

using platform::ScriptedDialogs;

class PlikSageTest : public FirmaImportu {};

TEST_P(PlikSageTest, TheExportInEitherEncodingStagesItsDocuments) {
  const std::vector<std::string> pola = {
      "NUMER_DOK", "NAZWA_SKR", "NAZWA_PEL", "ADRES",   "NIP",     "NIP_KOD",   "DATA",
      "DATA_OTRZ", "TERMIN_P",  "FORMA_P",   "KOLUMNA", "REJESTR", "TYP_FAKT",  "KWOTA",
      "NETTO22",   "VAT22",     "NETTO07",   "VAT07",   "NETTO0",  "NETTOZWOL", "NETTO_NP"};
  const std::vector<std::string> oczekiwane = {
      // A sale: the EU VAT number for an empty NIP; an empty house number leaves two spaces; split
      // payment over "114"; '8' and ' 08 ' one line; "zw", "0" and "np" each in its own slot.
      "FVS 5/2024|ŻABKA|Żabka Polska sp. z o.o.|Świętokrzyska  "
      "3|1234563218|PL|2024-03-05|2024-03-04|2024-03-19|"
      "przelew|7.00|1.00|20.00|1427.62|1000.50|230.12|150.00|12.00|10.00|20.00|5.00",
      // 'Sprzedaż VAT ' with a space is no sales register: a purchase, its column and register unset.
      "FVS 6/2024|NOWAK|||||2024-03-07|2024-03-07|||-1.00|-1.00|||||||||",
      // A purchase of "114": intra-Community; 'true' is no split payment; a correction's minus amounts.
      "FVZ 9/2024|GĄSKA|Gąska Sp. z o.o.|Długa "
      "5|7010005518||2024-03-06|2024-03-02|||-1.00|-1.00|1.00|-246.00|"
      "-200.00|-46.00|||||"};
  for (const char* nazwa : {"dokumenty-1250.xml", "dokumenty-utf8.xml"}) {
    SCOPED_TRACE(nazwa);
    const std::string sciezka = std::string(KSIEGI_TESTDATA) + "/sage/" + nazwa;
    wyczyscImport();
    {
      ScriptedDialogs dialogi;
      EXPECT_EQ(plan_->importuj(sciezka, true), 3);
      EXPECT_TRUE(dialogi.asked().empty()) << dialogi.asked().front().request.text;
    }
    EXPECT_EQ(wierszeImportu(pola), oczekiwane);
    ScriptedDialogs dialogi;
    EXPECT_EQ(plan_->importuj(sciezka, true), 0) << "the same file twice";
    EXPECT_EQ(staged(), 3);
  }
}

TEST_P(PlikSageTest, TheExportsEdgeCases) {
  struct Przypadek {
    const char* co;
    std::string dokumenty;  // inside the root
    std::string oczekiwane;
  };
  const auto dok = [](const std::string& numer, const std::string& wnetrze) {
    return "<DokumentHandlowy><NumerDokumentu>" + numer + "</NumerDokumentu>" + wnetrze +
           "</DokumentHandlowy>";
  };
  const std::vector<Przypadek> przypadki = {
      {"'sprzedaż VAT' is a purchase", dok("A", "<Rejestr>sprzedaż VAT</Rejestr>"), "A Z -1/-1 0 ;"},
      {"'0' split payment and another character leave the type",
       dok("A", "<MPP>0</MPP><Charakter>115</Charakter>"), "A Z -1/-1 0 ;"},
      {"empty NIP and EU VAT number: none", dok("A", "<Odbiorca><NIP/><VATUE/></Odbiorca>"), "A Z -1/-1 0 ;"},
      {"other elements skipped, the documents' order kept",
       "<X/>" + dok("B", "") + "<Dokument/>" + dok("A", ""), "B Z -1/-1 0 ;A Z -1/-1 0 ;"},
      {"a rate that is no number kept as written",
       dok("A", "<Stopka><KwotaVAT><StawkaVAT>oo</StawkaVAT><Netto>1</Netto></KwotaVAT></Stopka>"),
       "A Z -1/-1 0 oo:1.00;"},
      {"a rate with a fraction after a comma keeps it; '0,00' is 0 %",
       dok("A",
           "<Stopka><KwotaVAT><StawkaVAT>5,5</StawkaVAT><Netto>1</Netto></KwotaVAT>"
           "<KwotaVAT><StawkaVAT>0,00</StawkaVAT><Netto>2</Netto></KwotaVAT></Stopka>"),
       "A Z -1/-1 0 5.5:1.000:2.00;"},
  };
  for (const Przypadek& p : przypadki) {
    SCOPED_TRACE(p.co);
    platform::XmlDocument xml;
    ASSERT_TRUE(xml.load("<FormatXML>" + p.dokumenty + "</FormatXML>")) << xml.error();
    std::string t;
    for (const PlikSageDokument& d : PlikSage(xml).aDokumenty) {
      t += d.cNumerDok + (d.lSprzedaz ? " S " : " Z ") + std::to_string(d.nRejestr) + "/" +
           std::to_string(d.nKolumna) + " " + std::to_string(d.nTypTransakcji.value_or(-9)) + " " + d.cNIP;
      for (const auto& k : d.aKwoty) t += k.cStawkaVAT + ":" + k.nNetto.toString(2);
      t += ";";
    }
    EXPECT_EQ(t, p.oczekiwane);
  }
  platform::XmlDocument inny;
  ASSERT_TRUE(inny.load("<Format><DokumentHandlowy/></Format>"));
  EXPECT_TRUE(PlikSage(inny).aDokumenty.empty());
}

KSIEGI_BOTH_BACKENDS(PlikSageTest);

}  // namespace
}  // namespace ksiegi::testy
