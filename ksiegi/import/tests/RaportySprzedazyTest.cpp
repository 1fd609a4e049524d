// The marketplace reports on both backends, each file dropped on the window as a CSV file: the report
// told by its header, each qualifying row one sale with its buyer, date and amounts placed by the
// buyer's country, a foreign currency's rate of the day before recorded; an Amazon sale converted into
// złoty when read keeps its currency's gross as the value to settle, so entering does not convert it
// again; a row with a bad date dropped whole with a message naming file and line; a file staged twice
// staging nothing the second time.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "FirmaImportu.h"
#include "ksiegi/import/text/RaportySprzedazy.h"
#include "platform/data/StatementCounts.h"
#include "platform/data/dictionary/IMPORT.h"
#include "platform/data/dictionary/KURS.h"
#include "platform/testing/MiejscaCen.h"
#include "platform/testing/ScriptedDialogs.h"

namespace ksiegi::testy {
namespace {

using platform::DialogKind;
using platform::ScriptedDialogs;
namespace k = kolumny::IMPORT;

// Resolves a sample report by bare name under the raporty folder of KSIEGI_TESTDATA. Tests that
// make up their own report pass its content to the fixture's plik() instead, and import the path
// that returns.
std::string probka(const std::string& nazwa) { return std::string(KSIEGI_TESTDATA) + "/raporty/" + nazwa; }

// Fixture for the tests that stage into a database. It adds to the firm set up by FirmaImportu one
// euro rate and an import that checks its own repeat.
class RaportySprzedazyTest : public FirmaImportu {
 protected:
  // The base set-up may skip the test, and a skip there only ends the base function, so it has to
  // be asked for here before anything is written. The rate is dated 2024-03-04, the day before the
  // 2024-03-05 sales, so a sale in euro finds exactly this table: 4.30 from 044/A/NBP/2024.
  void SetUp() override {
    FirmaImportu::SetUp();
    if (IsSkipped()) return;
    platform::testing::DopiszWiersz("KURS", {{kolumny::KURS::WALUTA, "EUR"},
                                             {kolumny::KURS::DATA, Date::fromYmd(2024, 3, 4)},
                                             {kolumny::KURS::KURS, d("4.30")},
                                             {kolumny::KURS::TABELA, "044/A/NBP/2024"}});
  }
  // Parses the staged field and formats it anew with the year first, so expectations can be
  // written in one form, as 2024-03-05.
  static std::string data(const std::string& numer, const platform::Column& c) {
    return platform::FormatujDate(platform::ParsujDate(tekst(numer, c)), "RRRR-MM-DD");
  }
  // The file imported as the window imports a dropped one, its messages answered.
  int importuj(const std::string& plik, std::vector<platform::ScriptedDialogs::Step> kroki = {}) {
    // The steps script the messages of the first run alone. The repeat gets an empty script of its
    // own, even for a file whose first run reports a bad row.
    ScriptedDialogs dialogi(std::move(kroki));
    const int n = plan_->importuj(probka(plik), true);
    ScriptedDialogs drugi;
    // Each test that goes through this helper thus also checks the repeat. The count returned is
    // that of the first run, and assertions made afterwards see the table as both runs left it.
    EXPECT_EQ(plan_->importuj(probka(plik), true), 0) << "the same file twice";
    return n;
  }
};

TEST_P(RaportySprzedazyTest, TheUberReport) {
  // Read day first, 05.13.2024 has month 13 and is no date. That row is lost, but it stops neither
  // the rows before it nor the import itself: four sales are still staged.
  EXPECT_EQ(importuj("uber.csv", {{DialogKind::Niepowodzenie,
                                   "Nie zaimportowano niektórych dokumentów z pliku uber.csv:\r\nwiersz 6: "
                                   "nieprawidłowa data \"05.13.2024\" w kolumnie ISSUE_DATE."}}),
            4);
  EXPECT_EQ(tekst("UB/1/2024", k::NAZWA_PEL), "Łódzkie Taxi sp. z o.o.") << "only what follows code 3";
  EXPECT_EQ(tekst("UB/1/2024", k::ADRES), "ul. Piotrkowska 1 lok. 2");
  EXPECT_EQ(tekst("UB/1/2024", k::KOD), "90001");
  EXPECT_EQ(tekst("UB/1/2024", k::MIASTO), "Łódź");
  EXPECT_EQ(tekst("UB/1/2024", k::KRAJ), "Polska");
  EXPECT_EQ(tekst("UB/1/2024", k::NIP), "7010005518");
  EXPECT_EQ(tekst("UB/1/2024", k::OPIS), "Usługa przewozu");
  EXPECT_EQ(data("UB/1/2024", k::DATA), "2024-03-05");
  EXPECT_EQ(data("UB/1/2024", k::TERMIN_P), "2024-03-05");
  // The gross is the sum of the parts checked below: 100 net and 8 VAT make 108.
  EXPECT_EQ(kwota("UB/1/2024", k::KWOTA), d("108"));
  EXPECT_EQ(kwota("UB/1/2024", k::WARTOSC_Z), d("108"));
  EXPECT_EQ(kwota("UB/1/2024", k::NETTO07), d("100")) << "8 % is slot 7 in 2024";
  EXPECT_EQ(kwota("UB/1/2024", k::VAT07), d("8"));
  // The register and the tax book column are filled because the firm keeps both. The next test
  // switches the two flags off and expects -1 in the same fields.
  EXPECT_EQ(kwota("UB/1/2024", k::REJESTR), d("1"));
  EXPECT_EQ(kwota("UB/1/2024", k::KOLUMNA), d("7"));
  EXPECT_EQ(tekst("UB/2/2024", k::NAZWA_PEL), "Kowalski Jan");
  EXPECT_EQ(tekst("UB/2/2024", k::NIP), "") << "\\N";
  EXPECT_EQ(tekst("UB/2/2024", k::OPIS), "Korekta opłaty");
  EXPECT_EQ(kwota("UB/2/2024", k::NETTOZWOL), d("20"));
  // A rate with no slot on the document's date must not lose money silently: the gross stays 100 +
  // 17 = 117, the rate slot stays empty, and the net and VAT are written out in the remarks for
  // the user to place.
  EXPECT_EQ(kwota("UB/3/2024", k::KWOTA), d("117"));
  EXPECT_EQ(kwota("UB/3/2024", k::NETTO22), Decimal());
  EXPECT_EQ(tekst("UB/3/2024", k::UWAGI), "Stawka 17% bez pozycji w dniu dokumentu: netto 100.00, VAT 17.00");
  EXPECT_EQ(kwota("UB/4/2024", k::NETTOZWOL), Decimal()) << "\"true\" is no exemption";
  // The net that is not exempt has to land in a rate slot, so this is the counterpart of the empty
  // NETTOZWOL above.
  EXPECT_EQ(kwota("UB/4/2024", k::NETTO22), d("100"));
  EXPECT_EQ(tekst("UB/4/2024", k::OPIS), "Usługa przewozu");
  // Counted after the file has gone in twice, so it also shows that the repeat added no rows.
  EXPECT_EQ(staged(), 4);
}

TEST_P(RaportySprzedazyTest, NoRegisterWithoutVatAndNoColumnWithoutTheTaxBook) {
  // Both flags have to be changed before the import, since the fields they govern are filled while
  // the rows are staged.
  firma().wVat = false;
  firma().pkpir = false;
  // The same file gives the same message as in the test above. Here the step names just a fragment
  // of it, which is enough to match.
  EXPECT_EQ(importuj("uber.csv", {{DialogKind::Niepowodzenie, "wiersz 6"}}), 4);
  EXPECT_EQ(kwota("UB/1/2024", k::REJESTR), d("-1")) << "not set";
  EXPECT_EQ(kwota("UB/1/2024", k::KOLUMNA), d("-1")) << "not set";
}

TEST_P(RaportySprzedazyTest, TheTransportReport) {
  EXPECT_EQ(importuj("transport.csv"), 3);
  EXPECT_EQ(tekst("TR/1/2024", k::NAZWA_PEL), "Żaneta Wiśniewska");
  EXPECT_EQ(data("TR/1/2024", k::DATA), "2024-03-05") << "the time after the blank left out";
  EXPECT_EQ(tekst("TR/1/2024", k::ADRES), "ul. Długa 5, Gdańsk");
  EXPECT_EQ(tekst("TR/1/2024", k::NIP), "5260250274");
  // The two VAT columns end up in one slot: 110 net and 21 VAT make the gross of 131.
  EXPECT_EQ(kwota("TR/1/2024", k::KWOTA), d("131"));
  EXPECT_EQ(kwota("TR/1/2024", k::NETTO22), d("110"));
  EXPECT_EQ(kwota("TR/1/2024", k::VAT22), d("21")) << "the 23 % and 8 % columns added";
  EXPECT_EQ(kwota("TR/1/2024", k::TYP_FAKT), d("-1")) << "a home sale sets no type";
  // The credit note, under its own number and date; a buyer abroad with VAT: a distance sale.
  EXPECT_EQ(data("NK/1/2024", k::DATA), "2024-03-06");
  // The 21 here is the type of sale, not a rate. The rate shows in the amounts below: -10.5 on -50
  // is 21 %, and it is held in the NETTO22 and VAT22 slot just as the home 23 % is. A credit note
  // keeps its minus signs.
  EXPECT_EQ(kwota("NK/1/2024", k::TYP_FAKT), d("21"));
  EXPECT_EQ(kwota("NK/1/2024", k::NETTO22), d("-50"));
  EXPECT_EQ(kwota("NK/1/2024", k::VAT22), d("-10.5"));
  EXPECT_EQ(tekst("NK/1/2024", k::KRAJ), "LITWA");
  // Abroad without VAT: an intra-Community supply at 0 %.
  EXPECT_EQ(kwota("TR/2/2024", k::TYP_FAKT), d("1"));
  // Without VAT the net moves to the 0 % slot, and the next line makes sure it is not counted in
  // the standard slot as well.
  EXPECT_EQ(kwota("TR/2/2024", k::NETTO0), d("100"));
  EXPECT_EQ(kwota("TR/2/2024", k::NETTO22), Decimal());
}

TEST_P(RaportySprzedazyTest, TheAllegroReport) {
  // The three staged are AL-1, AL-5 and AL-6; the orders that do not qualify are looked up by
  // number further down.
  EXPECT_EQ(importuj("allegro.csv"), 3);
  EXPECT_EQ(tekst("AL-1", k::NAZWA_PEL), "Sklep Żółw sp. j.");
  EXPECT_EQ(tekst("AL-1", k::MIASTO), "Kraków");
  EXPECT_EQ(kwota("AL-1", k::KWOTA), d("123"));
  // The VAT is taken out of the gross as 123 * 23 / 123 = 23, which leaves 100. Despite its name,
  // the NETTO22 slot is the one that receives the 23 % rate.
  EXPECT_EQ(kwota("AL-1", k::NETTO22), d("100")) << "the net from the paid amount at 23 %";
  EXPECT_EQ(kwota("AL-1", k::VAT22), d("23"));
  EXPECT_EQ(tekst("AL-5", k::NAZWA_PEL), "Łukasz Żak") << "the buyer's name when no company is given";
  EXPECT_EQ(tekst("AL-5", k::ADRES), "Rynek 2");
  EXPECT_EQ(tekst("AL-5", k::KOD), "00-950");
  EXPECT_EQ(kwota("AL-5", k::NETTO22), d("200"));
  EXPECT_EQ(kwota("AL-5", k::VAT22), d("46"));
  // Counting rows by document number tells an order that was left out from one staged with empty
  // fields.
  for (const char* pominiety : {"AL-2", "AL-3", "AL-4"})
    EXPECT_EQ(ile("FROM IMPORT WHERE NUMER_DOK={1}", {pominiety}), 0) << pominiety;
  // A buyer abroad paying in euro: a distance sale in the currency, the rate of the last day before.
  EXPECT_EQ(kwota("AL-6", k::TYP_FAKT), d("21"));
  EXPECT_EQ(tekst("AL-6", k::WALUTA), "EUR");
  EXPECT_EQ(kwota("AL-6", k::KURS), d("4.3"));
  EXPECT_EQ(tekst("AL-6", k::TABELA), "044/A/NBP/2024");
  EXPECT_EQ(data("AL-6", k::TABELA_D), "2024-03-04");
  // The amounts remain in euro: with the rate applied the net would be 430, not 100.
  EXPECT_EQ(kwota("AL-6", k::NETTO22), d("100"));
  EXPECT_EQ(kwota("AL-6", k::VAT22), d("23"));
}

// Regression: the paid amount was split at the places of stock prices, so at four places the staged
// row got a net and a VAT of four places.
TEST_P(RaportySprzedazyTest, TheAllegroGrossSplitsInGroszeWhateverThePlacesOfPrices) {
  platform::testing::MiejscaCen miejscaCen;
  // Grosses picked for their rounding. The VAT in 0.08 is 0.01496, so 0.01 when rounded once;
  // rounded first to four places it becomes 0.0150 and then 0.02, so this case catches rounding in
  // two steps. For 10.38 the VAT is 1.94098, and 123 divides evenly.
  struct Przypadek {
    const char* brutto;
    const char* vat;  // 23 % of the gross, in grosze
  };
  // 1.15: 0.2150 of VAT at four places, half a grosz.
  const Przypadek przypadki[] = {{"1.15", "0.22"}, {"0.08", "0.01"}, {"10.38", "1.94"}, {"123", "23"}};
  // The expected amounts are the same for both settings, since the places of prices must have no
  // say in how a gross is split.
  for (int miejsca : {2, 4}) {
    miejscaCen.ustaw(miejsca);
    // The number of places goes into the file name and the document numbers. Otherwise the second
    // pass would repeat numbers already staged and stage nothing.
    const std::string plik = katalog() + "allegro" + std::to_string(miejsca) + ".csv";
    {
      // The stream lives in a block of its own so that it is flushed and closed before the import
      // opens the file. Binary mode keeps the line ends as written.
      std::ofstream csv(plik, std::ios::binary);
      csv << "Type;SellerStatus;PaymentStatus;OrderId;InvoiceCompanyName;InvoiceName;BuyerCompany;"
             "BuyerName;OrderDate;PaymentAmount;InvoiceCountry;BuyerCountryCode;PaymentCurrency;"
             "InvoiceStreet;BuyerAddress;InvoiceZipCode;BuyerZip;InvoiceCity;BuyerCity;InvoiceTaxId\n";
      for (const Przypadek& c : przypadki)
        csv << "order;SENT;PAID;AL-" << miejsca << "-" << c.brutto << ";;;;Anna Nowak;2024-03-05;" << c.brutto
            << ";PL;;PLN;;;;;;;\n";
    }
    ScriptedDialogs dialogi;
    EXPECT_EQ(plan_->importuj(plik, true), 4);
    for (const Przypadek& c : przypadki) {
      const std::string numer = "AL-" + std::to_string(miejsca) + "-" + c.brutto;
      SCOPED_TRACE(numer);
      EXPECT_EQ(kwota(numer, k::VAT22), d(c.vat));
      // The net is what remains after the VAT, so the two add up to the gross again: 1.15 - 0.22 =
      // 0.93.
      EXPECT_EQ(kwota(numer, k::NETTO22), d(c.brutto) - d(c.vat));
    }
  }
}

TEST_P(RaportySprzedazyTest, TheAmazonReportConvertsOnce) {
  EXPECT_EQ(importuj("amazon.csv"), 4);
  EXPECT_EQ(tekst("AM/1", k::NAZWA_PEL), "Jan Kowalski");
  EXPECT_EQ(tekst("AM/1", k::NOTATKI), "https://example.invalid/f/1");
  EXPECT_EQ(data("AM/1", k::DATA), "2024-03-05");
  EXPECT_EQ(kwota("AM/1", k::NETTO22), d("100"));
  // A sale in złoty needs no conversion, so its rate stays zero although a euro rate for the day
  // before is on file.
  EXPECT_EQ(kwota("AM/1", k::KURS), Decimal());
  // Euro to a Polish buyer: złoty at the rate of the day before, the euro gross kept to settle.
  EXPECT_EQ(tekst("AM/2", k::NAZWA_PEL), "amazon.pl");
  EXPECT_EQ(kwota("AM/2", k::KURS), d("4.3"));
  // The euro amounts times 4.3: 10.00 gives 43, 2.30 gives 9.89, and the gross of 12.30 gives
  // 52.89. WARTOSC_R keeps the 12.30.
  EXPECT_EQ(kwota("AM/2", k::NETTO22), d("43"));
  EXPECT_EQ(kwota("AM/2", k::VAT22), d("9.89"));
  EXPECT_EQ(kwota("AM/2", k::KWOTA), d("52.89"));
  EXPECT_EQ(kwota("AM/2", k::WARTOSC_R), d("12.30"));
  // Euro abroad without VAT: converted too, an intra-Community supply.
  EXPECT_EQ(kwota("AM/3", k::TYP_FAKT), d("1"));
  EXPECT_EQ(kwota("AM/3", k::NETTO0), d("43"));
  EXPECT_EQ(kwota("AM/3", k::WARTOSC_R), d("10"));
  // Euro abroad with VAT: kept in euro, the rate still recorded.
  EXPECT_EQ(tekst("AM/4", k::NAZWA_PEL), "amazon");
  EXPECT_EQ(kwota("AM/4", k::TYP_FAKT), d("21"));
  // Here the net is still 10 and not 43. Since nothing was converted, WARTOSC_R is zero; a value
  // there marks a sale whose amounts are already in złoty.
  EXPECT_EQ(kwota("AM/4", k::NETTO22), d("10"));
  EXPECT_EQ(kwota("AM/4", k::VAT22), d("1.9"));
  EXPECT_EQ(kwota("AM/4", k::KURS), d("4.3"));
  EXPECT_EQ(kwota("AM/4", k::WARTOSC_R), Decimal());
}

// Follows one euro sale through the whole path: staged in złoty, entered in the journal, then
// offered for import again.
TEST_P(RaportySprzedazyTest, AConvertedAmazonSaleEntersInZlotyOnceAndComesNoMore) {
  const std::string raport =
      "VAT_INV_NUMBER,BUYER_NAME,MARKETPLACE,TRANSACTION_COMPLETE_DATE,TOTAL_ACTIVITY_VALUE_AMT_VAT_INCL,"
      "TOTAL_ACTIVITY_VALUE_AMT_VAT_EXCL,TOTAL_ACTIVITY_VALUE_VAT_AMT,VAT_CALCULATION_IMPUTATION_COUNTRY,"
      "BUYER_VAT_NUMBER_COUNTRY,TRANSACTION_CURRENCY_CODE,ARRIVAL_POST_CODE,ARRIVAL_CITY,BUYER_VAT_NUMBER,"
      "INVOICE_URL\nAE/1,NOWAK,,05-03-2024,12.30,10.00,2.30,PL,,EUR,,,7010005518,\n";
  const std::string sciezka = plik("euro.csv", raport);
  {
    // Sales are booked on the account 201.
    OpcjeWpisu o = OpcjeWpisu::wczytaj();
    // The account is set both in the saved options and in the plan's own copy, so entering books
    // on 201 whichever of the two it goes by.
    o.oPrzychod.nKontoKsiegowe = 201;
    platform::IniFile ini(OpcjeWpisu::sciezka());
    ini.load();
    o.ZapiszDoINI(ini);
    ASSERT_TRUE(ini.save());
    plan_->oOpcjeWpisu = o;
  }
  ScriptedDialogs dialogi;
  ASSERT_EQ(plan_->importuj(sciezka, true), 1);
  const auto wynik = plan_->wprowadzWszystkie();
  // Asserted, because the journal checks below need an entered document; on failure the plan's own
  // message tells why it was refused.
  ASSERT_EQ(wynik.wprowadzone, 1) << PlanImportowania::komunikat(wynik);
  platform::KontekstZbioru q;
  // FieldGet names no record and reads the one this query has found, so the checks of the fields
  // have to follow it.
  ASSERT_TRUE(q.zapytanie("FROM DZIENNIK WHERE ROK={1} AND NUMER_DOK={2}", {2024, std::string("AE/1")}));
  // 12.30 * 4.3 = 52.89. If entering applied the rate a second time, the gross would be about
  // 227.43.
  EXPECT_EQ(platform::FieldGet("BRUTTO").toNumber(), d("52.89"))
      << "the złoty of the report, not converted again";
  EXPECT_EQ(platform::FieldGet("NETTO22").toNumber(), d("43"));
  // Unlike the repeat in the fixture's helper, this one comes after the sale has been entered in
  // the journal, so the import has to recognise it at that stage too.
  EXPECT_EQ(plan_->importuj(sciezka, true), 0) << "entered, the report stages nothing again";
}

TEST_P(RaportySprzedazyTest, AReportWithItsHeaderAloneStagesNothing) {
  ScriptedDialogs dialogi;
  // The header is complete but no row follows it, which has to count as an empty report: zero
  // staged and no error.
  EXPECT_EQ(plan_->importuj(plik("pusty.csv",
                                 "VAT_INV_NUMBER,BUYER_NAME,MARKETPLACE,TRANSACTION_COMPLETE_DATE,"
                                 "TOTAL_ACTIVITY_VALUE_AMT_VAT_INCL,TOTAL_ACTIVITY_VALUE_AMT_VAT_EXCL,"
                                 "TOTAL_ACTIVITY_VALUE_VAT_AMT,VAT_CALCULATION_IMPUTATION_COUNTRY,"
                                 "BUYER_VAT_NUMBER_COUNTRY,TRANSACTION_CURRENCY_CODE,ARRIVAL_POST_CODE,"
                                 "ARRIVAL_CITY,BUYER_VAT_NUMBER,INVOICE_URL,NUMER_DOK\n"),
                            true),
            0);
  EXPECT_EQ(staged(), 0);
}

TEST_P(RaportySprzedazyTest, TheStatementsOfARowDoNotGrowWithTheReport) {
  // No statement per field or per row already staged: each row costs what the first ones do.
  const auto zapytania = [this](int wierszy) {
    std::string tresc =
        "VAT_INV_NUMBER,BUYER_NAME,MARKETPLACE,TRANSACTION_COMPLETE_DATE,TOTAL_ACTIVITY_VALUE_AMT_VAT_INCL,"
        "TOTAL_ACTIVITY_VALUE_AMT_VAT_EXCL,TOTAL_ACTIVITY_VALUE_VAT_AMT,VAT_CALCULATION_IMPUTATION_COUNTRY,"
        "BUYER_VAT_NUMBER_COUNTRY,TRANSACTION_CURRENCY_CODE,ARRIVAL_POST_CODE,ARRIVAL_CITY,BUYER_VAT_NUMBER,"
        "INVOICE_URL\n";
    // The report size is part of each document number, so N20/0 and N200/0 differ and the second
    // report is staged in full. The 20 rows of the first report are still staged while the second
    // is read.
    for (int i = 0; i < wierszy; ++i)
      tresc += "N" + std::to_string(wierszy) + "/" + std::to_string(i) +
               ",Jan Kowalski,,05-03-2024,123.00,100.00,23.00,PL,,PLN,00-950,Warszawa,,\n";
    const std::string sciezka = plik("n" + std::to_string(wierszy) + ".csv", tresc);
    // The snapshot is taken once the file is written, so the difference returned below covers the
    // import and not its preparation.
    const auto przed = platform::data::CountedStatements();
    ScriptedDialogs dialogi;
    EXPECT_EQ(plan_->importuj(sciezka, true), wierszy);
    return platform::data::CountedStatements().since(przed).sent();
  };
  const long long malo = zapytania(20);
  const long long duzo = zapytania(200);
  // Compares the average per row with 5 % to spare. If 20 rows took 200 statements, that is 10 a
  // row, and 200 rows may take up to 2100. A lookup that ran once per row already staged would
  // push the larger report past this.
  EXPECT_LE(static_cast<double>(duzo) / 200, static_cast<double>(malo) / 20 * 1.05) << malo << " / " << duzo;
  // The division is of whole numbers, so the limit is in effect fewer than 4000 statements for the
  // 200 rows.
  EXPECT_LT(duzo / 200, 20) << "fewer statements a row than the fields it stages";
}

TEST_P(RaportySprzedazyTest, AGenericCsvFileIsCleanedAsTheUberReportIs) {
  ScriptedDialogs dialogi;
  // The file matches none of the marketplace headers, yet its text is cleaned by the same rules:
  // what stands before the last mark is dropped and \N becomes empty. It has no gross column, so
  // the 123 is worked out as 100 + 23.
  EXPECT_EQ(plan_->importuj(plik("ogolny.csv",
                                 "NUMER_DOK;NAZWA_SKR;NIP;DATA;NETTO23;VAT23\n"
                                 "G/1;x\x02y\x03NOWAK;\\N;2024-03-05;100;23\n"),
                            true),
            1);
  EXPECT_EQ(tekst("G/1", k::NAZWA_SKR), "NOWAK");
  EXPECT_EQ(tekst("G/1", k::NIP), "");
  EXPECT_EQ(kwota("G/1", k::KWOTA), d("123"));
}

// Needs no database: the header alone is parsed from text and matched.
TEST(RaportySprzedazy, AReportIsToldByItsWholeHeader) {
  const std::string amazon =
      "VAT_INV_NUMBER,BUYER_NAME,MARKETPLACE,TRANSACTION_COMPLETE_DATE,TOTAL_ACTIVITY_VALUE_AMT_VAT_INCL,"
      "TOTAL_ACTIVITY_VALUE_AMT_VAT_EXCL,TOTAL_ACTIVITY_VALUE_VAT_AMT,VAT_CALCULATION_IMPUTATION_COUNTRY,"
      "BUYER_VAT_NUMBER_COUNTRY,TRANSACTION_CURRENCY_CODE,ARRIVAL_POST_CODE,ARRIVAL_CITY,BUYER_VAT_NUMBER,"
      "INVOICE_URL";
  const std::string allegro =
      "Type,SellerStatus,PaymentStatus,OrderId,InvoiceCompanyName,InvoiceName,BuyerCompany,BuyerName,"
      "OrderDate,"
      "PaymentAmount,InvoiceCountry,BuyerCountryCode,PaymentCurrency,InvoiceStreet,BuyerAddress,"
      "InvoiceZipCode,"
      "BuyerZip,InvoiceCity,BuyerCity,InvoiceTaxId";
  using R = RaportySprzedazy::Raport;
  struct Przypadek {
    std::string naglowek;
    std::optional<R> raport;
  };
  // One renamed column is enough for a report not to be recognised, while letter case and the
  // separator make no difference. The joined header satisfies both reports and must give Allegro,
  // so the order in which they are tried matters; surplus columns do no harm.
  const std::vector<Przypadek> przypadki = {
      {amazon, R::Amazon},
      {platform::Lower(amazon), R::Amazon},
      {amazon + "," + allegro, R::Allegro},
      {platform::Replace(allegro, "InvoiceTaxId", "TaxId"), std::nullopt},
      {platform::Replace(amazon, ",", ";"), R::Amazon},
      {"NUMER_DOK,DATA,KWOTA", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.naglowek);
    EXPECT_EQ(RaportySprzedazy::rozpoznaj(PlikDsv::zTekstu(p.naglowek + "\n")), p.raport);
  }
}

// Covers the cleaning rule by itself, free of any file or database.
TEST(RaportySprzedazy, TheUberInspectorKeepsWhatFollowsTheMarks) {
  struct Przypadek {
    const char* wejscie;
    const char* wynik;
  };
  // The literals are split after each mark because b and c are hex digits: written in one piece,
  // "\x02b" would be a single character. The cases show that the text after the last mark is kept,
  // whichever mark that is, and that the cut comes before the test for \N, since a mark followed
  // by \N gives an empty text. That test minds the case: \n with a small letter stays.
  for (const auto& p : std::vector<Przypadek>{{"abc", "abc"},
                                              {"a\x02"
                                               "b",
                                               "b"},
                                              {"a\x03"
                                               "b\x02"
                                               "c",
                                               "c"},
                                              {"a\x02"
                                               "b\x03"
                                               "c",
                                               "c"},
                                              {"a\x03"
                                               "b\x03"
                                               "c",
                                               "c"},
                                              {"\\N", ""},
                                              {"x\x02\\N", ""},
                                              {"\\n", "\\n"},
                                              {"", ""}}) {
    SCOPED_TRACE(p.wejscie);
    EXPECT_EQ(RaportySprzedazy::uberInspector(std::string(p.wejscie)), p.wynik);
  }
  // The overload for values leaves what is not text alone: a number comes back unchanged, and nil
  // stays nil instead of turning into an empty text.
  EXPECT_EQ(RaportySprzedazy::uberInspector(platform::Value(Decimal(5))), platform::Value(Decimal(5)));
  EXPECT_TRUE(RaportySprzedazy::uberInspector(platform::Value()).isNil());
}

// Supplies the backends as parameters to the TEST_P bodies, which would not run without it. The
// two plain tests of the RaportySprzedazy suite take no parameter and run once.
KSIEGI_BOTH_BACKENDS(RaportySprzedazyTest);

}  // namespace
}  // namespace ksiegi::testy
