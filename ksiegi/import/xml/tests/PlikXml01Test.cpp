// The reader of the XML01 export of one invoice, on both backends: a sale (the seller's number the
// company's, written with hyphens) in windows-1250 and a purchase in UTF-8 staged as golden rows, the
// amounts price times quantity per rate, unrounded; the sale test and the dates as a table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WierszeImportu.h"
#include "ksiegi/import/tests/FirmaImportu.h"
#include "ksiegi/import/xml/PlikXml01.h"
#include "platform/testing/ScriptedDialogs.h"
#include "podstawy/documents/FunkcjeKsiegowe.h"

namespace ksiegi::testy {
namespace {

using platform::ScriptedDialogs;

class PlikXml01Test : public FirmaImportu {};

TEST_P(PlikXml01Test, ASaleAndAPurchaseAreStaged) {
  const std::vector<std::string> pola = {
      "NUMER_DOK", "NAZWA_PEL", "ADRES",   "NIP",   "DATA",    "DATA_OTRZ", "DATA_SPRZ", "TERMIN_P",
      "FORMA_P",   "KOLUMNA",   "REJESTR", "KWOTA", "NETTO22", "VAT22",     "NETTO07",   "VAT07"};
  for (const char* nazwa : {"sprzedaz-1250.xml", "zakup-utf8.xml"}) {
    ScriptedDialogs dialogi;
    EXPECT_EQ(plan_->importuj(std::string(KSIEGI_TESTDATA) + "/xml01/" + nazwa, true), 1) << nazwa;
    EXPECT_TRUE(dialogi.asked().empty()) << dialogi.asked().front().request.text;
    EXPECT_EQ(plan_->importuj(std::string(KSIEGI_TESTDATA) + "/xml01/" + nazwa, true), 0)
        << "twice: " << nazwa;
  }
  const std::string koszt =
      std::to_string(podstawy::FunkcjeKsiegowe::kolumnaKsiazki(plan_->oOpcjeWpisu.oKoszt.nKolumna)) + ".00";
  EXPECT_EQ(
      wierszeImportu(pola),
      (std::vector<std::string>{
          // 8 %: 12.5 x 3 and 10,00 x 1 (a decimal comma read whole); 23 %: three tenths, VAT unrounded
          // (0.069 kept as the table's two places).
          "FV/1/03/2024|Żabka Polska sp. z o.o.|ul. Świętokrzyska 12, 90-001 Łódź|1234563218|2024-03-05|"
          "2024-03-04|2024-03-04|2024-03-19|przelew|7.00|-1.00|51.67|0.30|0.07|47.50|3.80",
          // A purchase sold before its issue is received on the issue date; the cost options' column.
          "FZ/9/2024|Gąska Sp. z o.o.|ul. Długa 5, 30-001 "
          "Kraków|7010005518|2024-03-06|2024-03-06|2024-03-06|||" +
              koszt + "|-1.00|246.00|200.00|46.00||"}));
}

TEST_P(PlikXml01Test, TheSaleTestAndTheDates) {
  struct Przypadek {
    const char* co;
    std::string firma;
    std::string sprzedawca;
    bool sprzedaz;
  };
  const std::vector<Przypadek> przypadki = {
      {"the same number with hyphens", "5260250274", "526-025-02-74", true},
      {"with spaces and the PL prefix", "526-025-02-74", "PL 526 025 02 74", true},
      {"another number", "5260250274", "7010005518", false},
      {"two empty numbers do not match", "", "", false},
  };
  for (const Przypadek& p : przypadki) {
    SCOPED_TRACE(p.co);
    firma().NIP = p.firma;
    platform::XmlDocument xml;
    ASSERT_TRUE(xml.load("<DocumentElement><nag><sprzedawca_nip>" + p.sprzedawca +
                         "</sprzedawca_nip><dat_w>2024-03-05</dat_w><dat_spr>2024-03-08</dat_spr></nag>"
                         "<poz><vat>23</vat><cena>1</cena><ilosc>1</ilosc></poz></DocumentElement>"));
    const PlikXml01 czytnik(xml);
    ASSERT_EQ(czytnik.aDokumenty.size(), 1u);
    const PlikXml01Dokument& d = czytnik.aDokumenty[0];
    EXPECT_EQ(d.lSprzedaz, p.sprzedaz);
    EXPECT_EQ(d.nKolumna, p.sprzedaz ? 7 : -1);
    EXPECT_EQ(d.dDataOtrz, platform::Date::fromYmd(2024, 3, 8)) << "a later date of sale kept";
  }
  platform::XmlDocument pusty;
  ASSERT_TRUE(pusty.load("<DocumentElement/>"));
  EXPECT_EQ(PlikXml01(pusty).aDokumenty.size(), 1u) << "one document, without lines";
  ASSERT_TRUE(pusty.load("<Document/>"));
  EXPECT_TRUE(PlikXml01(pusty).aDokumenty.empty());
}

KSIEGI_BOTH_BACKENDS(PlikXml01Test);

}  // namespace
}  // namespace ksiegi::testy
