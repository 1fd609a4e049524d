// The reader of the invoicing program's export, on both backends: the same invoices declared in
// windows-1250 and in UTF-8 staged alike, in the order of their numbers; the transaction type decided
// from the rates, kinds, country and currency; a foreign-currency invoice keeping its currency and rate;
// the type rules and the export's edge cases as a table over the reader's records; a foreign rate with a
// fraction staged in its own slot.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "WierszeImportu.h"
#include "ksiegi/import/tests/FirmaImportu.h"
#include "ksiegi/import/xml/PlikFakturownia.h"
#include "platform/testing/ScriptedDialogs.h"

namespace ksiegi::testy {
namespace {

using platform::ScriptedDialogs;

std::string probka(const std::string& nazwa) {
  return std::string(KSIEGI_TESTDATA) + "/fakturownia/" + nazwa;
}

class PlikFakturowniaTest : public FirmaImportu {};

TEST_P(PlikFakturowniaTest, TheExportInEitherEncodingStagesItsInvoices) {
  typTransakcjiPrzychodu("automatyczny");
  const std::vector<std::string> pola = {
      "NUMER_DOK", "NAZWA_PEL", "ADRES",   "MIASTO", "KRAJ",    "NIP",     "NIP_KOD", "DATA",
      "DATA_SPRZ", "TERMIN_P",  "FORMA_P", "OPIS",   "UWAGI",   "KOLUMNA", "REJESTR", "TYP_FAKT",
      "KOREKTA",   "KWOTA",     "NETTO22", "VAT22",  "NETTO07", "VAT07",   "NETTO0",  "NETTOZWOL",
      "NETTO_NP",  "WALUTA",    "KURS",    "TP",     "GTU_06",  "GTU_01"};
  const std::vector<std::string> oczekiwane = {
      // Exempt to a buyer in the Union, automatic: outside the country under art. 100; in euro at its rate.
      "1/2024|Müller "
      "GmbH|||NIEMCY|123456789|DE|2024-03-01|2024-03-01|||||7.00|1.00|6.00||500.00||||||500.00||EUR|4.32|||",
      // 20 % is no domestic rate, but Slovakia's: a distance sale, its amounts in the slot of that rate.
      "2/2024|Kováč "
      "s.r.o.|||SŁOWACJA|||2024-03-02|2024-03-02|||||7.00|1.00|21.00||120.00|100.00|20.00||||||EUR|4.30|||",
      // Split payment by "1" ("MPP" among the procedures marks nothing); 'TRUE' a correction; a decimal
      // comma read whole; two positions at 23 % summed; 'gtu_01' no mark.
      "3/2024|Żabka Polska|ul. Świętokrzyska "
      "12|Łódź|Polska|1234563218|PL|2024-03-05|2024-03-04|2024-03-19|przelew|Sprzedaż "
      "usług||7.00|1.00|20.00|T|1569.62|1100.50|253.12|200.00|16.00|||||1.00|T|T|",
      // 0 % to Norway: an export; the part not subject to VAT makes no distance sale; the dollars and their
      // rate kept.
      "4/2024|Nordisk AS||||||2024-03-06|2024-03-06|||||7.00|1.00|3.00||340.00|||||300.00||40.00|USD|3.95|||",
  };
  for (const char* nazwa : {"faktury-1250.xml", "faktury-utf8.xml"}) {
    SCOPED_TRACE(nazwa);
    wyczyscImport();
    {
      ScriptedDialogs dialogi;
      EXPECT_EQ(plan_->importuj(probka(nazwa), true), 4);
      EXPECT_TRUE(dialogi.asked().empty()) << dialogi.asked().front().request.text;
    }
    EXPECT_EQ(wierszeImportu(pola), oczekiwane);
    ScriptedDialogs dialogi;
    EXPECT_EQ(plan_->importuj(probka(nazwa), true), 0) << "the same file twice";
    EXPECT_EQ(staged(), 4);
  }
}

std::string faktura(const std::string& numer, const std::string& kraj, const std::string& pozycje,
                    const std::string& reszta = {}) {
  return "<invoice><number>" + numer + "</number><sell-date>2024-03-05</sell-date>" +
         (kraj.empty() ? std::string() : "<buyer-country>" + kraj + "</buyer-country>") + reszta +
         "<positions>" + pozycje + "</positions></invoice>";
}
std::string pozycja(const std::string& podatek, const std::string& rodzaj = {}) {
  return "<position><tax>" + podatek + "</tax>" +
         (rodzaj.empty() ? std::string() : "<accounting-tax-kind>" + rodzaj + "</accounting-tax-kind>") +
         "<total-price-net-with-discount>100</total-price-net-with-discount>"
         "<total-price-tax-with-discount>10</total-price-tax-with-discount></position>";
}
const std::string kEuro = "<exchange-currency>EUR</exchange-currency><exchange-rate>4.25</exchange-rate>";

TEST_P(PlikFakturowniaTest, TheTransactionTypeAndTheExportsEdgeCases) {
  struct Przypadek {
    const char* opis;
    std::string regula;
    std::string faktury;
    std::string oczekiwane;  // per record: number, type ("-" none), currency, rate, lines, total
  };
  const std::string a = "automatyczny";
  const std::vector<Przypadek> przypadki = {
      {"exempt to Germany: outside the country, art. 100", a, faktura("1", "DE", pozycja("zw", "exempt")),
       "1 6 1 NETTOZWOL=110;"},
      {"exempt to the USA: outside the country", a, faktura("1", "US", pozycja("zw", "exempt")),
       "1 4 1 NETTOZWOL=110;"},
      {"exempt at home or to no country: no type", a,
       faktura("1", "PL", pozycja("zw", "exempt")) + faktura("2", "", pozycja("zw", "exempt")),
       "1 - 1 NETTOZWOL=110;2 - 1 NETTOZWOL=110;"},
      {"0 % to Germany: intra-Community supply; to Norway: export", a,
       faktura("1", "DE", pozycja("0")) + faktura("2", "NO", pozycja("0")), "1 1 1 00=110;2 3 1 00=110;"},
      {"domestic rates at home: no type; three positions two lines", a,
       faktura("1", "PL", pozycja("23") + pozycja("23") + pozycja("8")), "1 - 1 23,08=330;"},
      {"'Exempt' is no kind: the tax text decides", a, faktura("1", "PL", pozycja("23", "Exempt")),
       "1 - 1 23=110;"},
      {"Slovakia in euro: every recognised position a distance sale, over the type it just set", a,
       faktura("1", "SK", pozycja("0") + pozycja("zw", "exempt"), kEuro), "1 21 EUR 4.25 00,NETTOZWOL=220;"},
      {"19 % to Germany: Germany's rate, a distance sale", a, faktura("1", "DE", pozycja("19"), kEuro),
       "1 21 EUR 4.25 19=110;"},
      {"a rate no table has leaves the type", a, faktura("1", "DE", pozycja("0") + pozycja("37")),
       "1 1 1 00,37=220;"},
      {"not subject to VAT to Germany makes no distance sale", a,
       faktura("1", "DE", pozycja("np", "nie podlega")), "1 - 1 NETTO_NP=110;"},
      {"a fixed type: every invoice's, split payment's 20 over it", "typ transakcji 3",
       faktura("1", "DE", pozycja("23")) +
           faktura("2", "PL", pozycja("23"),
                   "<split-payment>1</split-payment><exchange-currency>EUR</exchange-currency>"),
       "1 3 1 23=110;2 20 EUR 1 23=110;"},
      {"a fixed one-stop-shop type turns to 21 for a rate of the buyer's country", "typ transakcji 23",
       faktura("1", "DE", pozycja("19"), kEuro), "1 21 EUR 4.25 19=110;"},
      {"the type from the contractor: none but split payment's", "z kontrahenta",
       faktura("1", "DE", pozycja("0"), "<split-payment>true</split-payment>") +
           faktura("2", "DE", pozycja("0"), "<split-payment>1</split-payment>"),
       "1 - 1 00=110;2 20 1 00=110;"},
      {"sorted by the numbers' years and numbers", a,
       faktura("10/2024", "", pozycja("23")) + faktura("2/2024", "", pozycja("23")) +
           faktura("1/2023", "", pozycja("23")),
       "1/2023 - 1 23=110;2/2024 - 1 23=110;10/2024 - 1 23=110;"},
      {"an invoice without positions: no line, total 0", a, "<invoice><number>1</number></invoice>",
       "1 - 1 =0;"},
  };
  for (const Przypadek& p : przypadki) {
    SCOPED_TRACE(p.opis);
    OpcjeWpisu opcje;
    opcje.oPrzychod.cTypTransakcji = p.regula;
    platform::XmlDocument xml;
    ASSERT_TRUE(xml.load("<invoices>" + p.faktury + "</invoices>")) << xml.error();
    std::string t;
    for (const PlikFakturowniaDokument& d : PlikFakturownia(xml, opcje).aDokumenty) {
      t += d.cNumerDok + " " + (d.nTypTransakcji ? std::to_string(*d.nTypTransakcji) : "-") + " " +
           (d.cWaluta.empty() ? "" : d.cWaluta + " ") + d.nKurs.toString() + " ";
      for (const auto& k : d.aKwoty) t += (&k == &d.aKwoty.front() ? "" : ",") + k.cStawkaVAT;
      t += "=" + d.nKwota.toString(0) + ";";
    }
    EXPECT_EQ(t, p.oczekiwane);
  }
  platform::XmlDocument inny;
  ASSERT_TRUE(inny.load("<invoice><number>1</number></invoice>"));
  EXPECT_TRUE(PlikFakturownia(inny, OpcjeWpisu()).aDokumenty.empty()) << "another root";
}

TEST_P(PlikFakturowniaTest, AForeignRateWithAFractionGoesToItsOwnSlot) {
  // Rounded, 5.5 % (France's) went to no slot though it made the distance sale, and 4.8 % to the home
  // 5 % slot; a fractional rate of no table is named in the remarks as it is.
  struct Przypadek {
    const char* regula;
    std::string faktura;
    std::string wiersz;  // number, type, NETTO03, VAT03, NETTO12, VAT12, remarks
  };
  const std::string data = "<issue-date>2024-03-05</issue-date>";
  const std::vector<Przypadek> przypadki = {
      {"automatyczny", faktura("F/1", "FR", pozycja("5.5"), data + kEuro), "F/1|21.00|||100.00|10.00|"},
      {"automatyczny", faktura("F/2", "FR", pozycja("5,50"), data + kEuro), "F/2|21.00|||100.00|10.00|"},
      {"typ transakcji 0", faktura("F/3", "IE", pozycja("4.8"), data),
       "F/3||||||Stawka 4.8% bez pozycji w dniu dokumentu: netto 100.00, VAT 10.00"},
  };
  for (const Przypadek& p : przypadki) {
    SCOPED_TRACE(p.faktura);
    typTransakcjiPrzychodu(p.regula);
    wyczyscImport();
    ScriptedDialogs dialogi;
    ASSERT_EQ(plan_->importuj(plik("oss.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><invoices>" +
                                                  p.faktura + "</invoices>"),
                              true),
              1);
    EXPECT_EQ(wierszeImportu({"NUMER_DOK", "TYP_FAKT", "NETTO03", "VAT03", "NETTO12", "VAT12", "UWAGI"}),
              std::vector<std::string>{p.wiersz});
  }
}

KSIEGI_BOTH_BACKENDS(PlikFakturowniaTest);

}  // namespace
}  // namespace ksiegi::testy
