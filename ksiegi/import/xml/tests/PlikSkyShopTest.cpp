// The shop platform's reader, on both backends: its invoice and order exports declared in windows-1250
// and in UTF-8 staged alike as sales, Polish letters intact, imported twice and after entering staging
// nothing; the arithmetic of the rate lines and the orders' grouping as a table over the reader's
// records; the options on the book and the registers, and the rates without a slot named in the remarks.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "WierszeImportu.h"
#include "ksiegi/import/tests/FirmaImportu.h"
#include "ksiegi/import/xml/ImportDokumentowXml.h"
#include "ksiegi/import/xml/PlikSkyShop.h"
#include "platform/data/dictionary/IMPORT.h"
#include "platform/testing/ModalScript.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Window.h"

namespace ksiegi::testy {
namespace {

using platform::ScriptedDialogs;

std::string probka(const std::string& nazwa) { return std::string(KSIEGI_TESTDATA) + "/skyshop/" + nazwa; }

// The order here is the order of the texts between the bars in each expected row, so a field added
// or moved shifts the expected rows of both golden tests.
const std::vector<std::string> kPola = {
    "NUMER_DOK", "NAZWA_SKR", "NAZWA_PEL", "ADRES",    "MIASTO", "KOD",     "KRAJ",    "NIP",
    "DATA",      "DATA_OTRZ", "DATA_SPRZ", "TERMIN_P", "OPIS",   "UWAGI",   "KOLUMNA", "REJESTR",
    "TYP",       "KWOTA",     "WARTOSC_Z", "NETTO22",  "VAT22",  "NETTO07", "VAT07",   "NETTO0"};

// Both golden tests compare whole staged rows, so the account added in SetUp is part of their
// expected values: it is where register 1 and column 7 have to come from. The table of edge cases
// belongs to another suite and needs none of this.
class PlikSkyShopTest : public FirmaImportu {
 protected:
  // A sales account of the book's column 7, which the writer gives the staged sales.
  void SetUp() override {
    FirmaImportu::SetUp();
    // A skip raised in the base SetUp only leaves that function, so without this check the insert
    // below would still run on a backend that was not set up.
    if (IsSkipped()) return;
    platform::testing::DopiszWiersz("KONTA",
                                    {{kolumny::KONTA::KONTO, 700},
                                     {kolumny::KONTA::NAZWA, "Sprzedaż towarów"},
                                     {kolumny::KONTA::KSIEGA, 7},
                                     {kolumny::KONTA::REJESTR, 1}},
                                    2024);
  }
  // Entered hidden, the contractors added as the bookkeeper allows; how many were entered.
  int wprowadz() {
    // The scripted dialogs and the front end scope must both stay alive until the entering is
    // over, hence locals at function level and not in an inner block.
    ScriptedDialogs dialogi;
    auto okna = std::make_shared<platform::ModalScript>();
    platform::FrontEndScope zakres(okna);
    // The answer is queued before the call that opens the window, because entering runs the modal
    // question inside itself and returns only after the button is pressed.
    okna->then("Pytanie",
               [](platform::Window& w) { w.button("Tak, dodaj wszystkich automatycznie").press(); });
    const auto wynik = plan_->wprowadzWszystkie();
    // A document left behind fails the test with the plan's own message, but as an EXPECT it lets
    // the count still be returned, so the caller's comparison reports too.
    EXPECT_TRUE(wynik.pozostale.empty()) << PlanImportowania::komunikat(wynik);
    return wynik.wprowadzone;
  }
};

TEST_P(PlikSkyShopTest, TheInvoicesInEitherEncodingStageAsSales) {
  // One list serves both encodings: a letter decoded differently in either file shows up as a
  // difference in the text of its row.
  const std::vector<std::string> oczekiwane = {
      // A cent of residue on the only line, its VAT kept; the writer shortens the company's name.
      std::string("FV/1/03/2024|Żabka Polska|Żabka Polska sp. z o.o.|Świętokrzyska "
                  "12|Łódź|90-001|Polska|1234563218|2024-03-05|2024-03-04|2024-03-04|2024-03-05|Zamówienie "
                  "1001||7.00|1.00||123.01|123.01|100.01|23.00|||"),
      // Totals with decimal commas read whole: the lines miss nothing.
      std::string("FV/2/03/2024|Gąska|Gąska Sp. z o.o.|Polna "
                  "1|Kraków|30-001|Polska|7010005518|2024-03-06|2024-03-06|2024-03-06|2024-03-06|Zamówienie "
                  "1002||7.00|1.00||33.24|33.24|20.00|4.60|8.00|0.64|"),
      // No rate list: the rate the totals fit.
      std::string("FV/3/03/2024|Gąska|Gąska Sp. z o.o.|Polna "
                  "1|Kraków|30-001|Polska|7010005518|2024-03-07|2024-03-07|2024-03-07|2024-03-07|Zamówienie "
                  "1003||7.00|1.00||123.00|123.00|100.00|23.00|||"),
      // Totals that fit no rate: the description says so, the remarks keep the amounts.
      std::string(
          "FV/4/03/2024|Gąska|Gąska Sp. z o.o.|Polna "
          "1|Kraków|30-001|Polska|7010005518|2024-03-08|2024-03-08|2024-03-08|2024-03-08|Zamówienie "
          "1004Nie zamapowano 100.00 + 7.77 = 107.77|Kwoty bez pasującej stawki VAT: netto 100.00, VAT "
          "7.77|7.00|1.00||107.77|107.77|||||"),
      // A 0 % entry: its net from the residue, no division by its rate.
      std::string("FV/5/03/2024|Żabka Polska|Żabka Polska sp. z o.o.|Świętokrzyska "
                  "12|Łódź|90-001|Polska|1234563218|2024-03-08|2024-03-08|2024-03-08|2024-03-08|Zamówienie "
                  "1005||7.00|1.00||173.00|173.00|100.00|23.00|||50.00")};
  for (const char* nazwa : {"faktury-1250.xml", "faktury-utf8.xml"}) {
    SCOPED_TRACE(nazwa);
    // Each encoding starts from an empty staging, so the count of 5 and the rows compared below
    // belong to this file alone.
    wyczyscImport();
    {
      // The inner block ends the life of this dialog script before the second import sets up its
      // own, and only the questions of the first import are checked.
      ScriptedDialogs dialogi;
      EXPECT_EQ(plan_->importuj(probka(nazwa), true), 5);
      // The message is evaluated only when the expectation fails, that is when something was
      // asked, so front() is not called on an empty list.
      EXPECT_TRUE(dialogi.asked().empty()) << dialogi.asked().front().request.text;
    }
    EXPECT_EQ(wierszeImportu(kPola), oczekiwane);
    ScriptedDialogs dialogi;
    EXPECT_EQ(plan_->importuj(probka(nazwa), true), 0) << "the same file twice";
    // The returned 0 alone would not show whether the rows of the first run were kept; the count
    // in staging proves they were neither doubled nor removed.
    EXPECT_EQ(staged(), 5);
  }
}

TEST_P(PlikSkyShopTest, TheOrdersGroupTheirRowsIntoOneDocumentEach) {
  // The gross is the sum of the slots at the end of the row: 50.00 + 11.50 + 10.00 + 0.80 = 72.30
  // for the first document and 50.00 + 11.50 + 100.00 + 8.00 = 169.50 for the second.
  const std::vector<std::string> oczekiwane = {
      // A second row with the order's total opens no second document.
      std::string("FV/7/03/2024|Gąska|Gąska Sp. z o.o.|Polna "
                  "1|Kraków|30-001|Polska|7010005518|2024-03-07|2024-03-07|2024-03-07|2024-03-07|||7.00|1.00|"
                  "|72.30|72."
                  "30|50.00|11.50|10.00|0.80|"),
      // A person's order without a number: the shipping at 23 % with the products at 23 %, the
      // product at 8 % from a row without the total.
      std::string(
          "Zamówienie 2001|Kowalska Zofia|Kowalska Zofia|Długa "
          "5|Gdańsk|80-001|Polska||2024-03-06|2024-03-06|2024-03-06|2024-03-06|||7.00|1.00||169.50|169.50|50."
          "00|11.50|100.00|8.00|")};
  for (const char* nazwa : {"zamowienia-1250.xml", "zamowienia-utf8.xml"}) {
    SCOPED_TRACE(nazwa);
    wyczyscImport();
    {
      ScriptedDialogs dialogi;
      EXPECT_EQ(plan_->importuj(probka(nazwa), true), 2);
      EXPECT_TRUE(dialogi.asked().empty()) << dialogi.asked().front().request.text;
    }
    EXPECT_EQ(wierszeImportu(kPola), oczekiwane);
  }
  // This enters what the last pass of the loop left in staging, the two documents of the UTF-8
  // file, so nothing may clear the import between the loop and this call.
  EXPECT_EQ(wprowadz(), 2);
  // The journal is searched by year, number and gross together, so an entry with a wrong sum
  // counts as 0 and a document entered twice as 2.
  EXPECT_EQ(
      ile("FROM DZIENNIK WHERE ROK={1} AND NUMER_DOK={2} AND BRUTTO={3}", {2024, "FV/7/03/2024", d("72.30")}),
      1);
  ScriptedDialogs dialogi;
  // Staging is empty by now, as the next check confirms, so the refusal has to rest on what was
  // entered and not on rows still waiting.
  EXPECT_EQ(plan_->importuj(probka("zamowienia-utf8.xml"), true), 0) << "entered, the file stages nothing";
  EXPECT_EQ(staged(), 0);
}

// The rate lines as "rate:net/VAT/gross" each.
std::string linie(const PlikSkyShopDokument& d) {
  // The lines are written in the order the reader holds them, so the expected texts fix the order
  // as well as the amounts. Rates are printed without forced decimals, amounts with two:
  // 23:100.01/23.00/123.01.
  std::string t;
  for (const auto& s : d.aStawki)
    t += (t.empty() ? "" : " ") + s.nStawka.toString() + ":" + s.nNetto.toString(2) + "/" +
         s.nVAT.toString(2) + "/" + s.nBrutto.toString(2);
  return t;
}

// An empty argument leaves its element out of the file altogether, which is how the cases with no
// rate list or no totals are made. The order id is fixed at 77, so the descriptions expected below
// begin with "Zamówienie 77"; the last argument is raw XML put inside the item.
std::string faktura(const std::string& stawki, const std::string& netto, const std::string& vat,
                    const std::string& brutto, const std::string& reszta = {}) {
  std::string t = "<item><inv_order_id>77</inv_order_id><inv_sell_date>2024-03-05</inv_sell_date>";
  if (!stawki.empty()) t += "<inv_tax_rates_sum>" + stawki + "</inv_tax_rates_sum>";
  if (!netto.empty()) t += "<inv_price_net>" + netto + "</inv_price_net>";
  if (!vat.empty()) t += "<inv_tax>" + vat + "</inv_tax>";
  if (!brutto.empty()) t += "<inv_price>" + brutto + "</inv_price>";
  return "<invoice>" + t + reszta + "</item></invoice>";
}

// An order row: its number, total, shipping and product (quantity, gross and net price, rate).
std::string wiersz(const std::string& numer, const std::string& suma, const std::string& wysylka,
                   const std::string& produkt, const std::string& reszta = {}) {
  // Unlike in the invoice helper, empty arguments still write their elements, so a row without a
  // total carries an empty total_price. The row has no root of its own; each case wraps its rows
  // in orders, which lets it mix several orders.
  return "<item><ord_id>" + numer + "</ord_id><total_price>" + suma + "</total_price><ord_ship_price>" +
         wysylka + "</ord_ship_price>" + produkt + reszta + "</item>";
}
// Prices are per piece and the reader multiplies them: 2 pieces at 6.15 gross and 5.00 net add
// 12.30 and 10.00 to the line of their rate.
std::string produkt(const char* ilosc, const char* cena, const char* netto, const char* stawka) {
  return std::string("<op_amount>") + ilosc + "</op_amount><op_price>" + cena + "</op_price><op_price_net>" +
         netto + "</op_price_net><op_prod_tax>" + stawka + "</op_prod_tax>";
}

// The reader needs only a parsed XML text, so this suite is a plain TEST that runs once, without a
// company or a backend.
TEST(PlikSkyShopCzytnikTest, TheRateLinesAndTheOrdersEdgeCases) {
  using Dokumenty = std::vector<PlikSkyShopDokument>;
  struct Przypadek {
    const char* opis;
    std::string tresc;
    // The check is a function because the cases look at different things: the rate lines, the
    // names, the description or the dates.
    std::function<void(const Dokumenty&)> sprawdz;
  };
  // Each document gets its own brackets, so an empty expected text means no document at all, while
  // a document without lines would give "[]". The expected text is captured by value because the
  // check runs long after this call has returned.
  const auto linieDokumentow = [](const std::string& oczekiwane) {
    return [oczekiwane](const Dokumenty& d) {
      std::string t;
      for (const auto& r : d) t += "[" + linie(r) + "]";
      EXPECT_EQ(t, oczekiwane);
    };
  };
  const auto jeden = [](const std::function<void(const PlikSkyShopDokument&)>& f) {
    return [f](const Dokumenty& d) {
      // A failed ASSERT leaves the lambda at once, so d[0] is not read when the reader returned
      // nothing.
      ASSERT_EQ(d.size(), 1u);
      f(d[0]);
    };
  };
  // One expected text serves both the short and the full name, as the reader fills them alike in
  // these cases.
  const auto nazwa = [&](const char* oczekiwana) {
    return jeden([oczekiwana](const PlikSkyShopDokument& d) {
      EXPECT_EQ(d.cNazwaSkr, oczekiwana);
      EXPECT_EQ(d.cNazwaPel, oczekiwana);
    });
  };
  const std::string osoba23 = produkt("1", "12.30", "10.00", "23");
  // A line's net is its VAT divided by the rate: 4,60 at 23 % gives 20.00. What the total net has
  // beyond the sum of the lines is the residue, placed on the first line whose VAT it leaves
  // unchanged. With 200.04 against 100.00 + 100.00 the residue is 0.04: 23 % of 100.04 rounds to
  // 23.01, so the first line refuses it, while 8 % rounds to 8.00 and the second takes it. With a
  // residue of 10.00 neither fits, and the first line gets it with its VAT kept.
  const std::vector<Przypadek> przypadki = {
      {"no item of either kind", "<invoice><x/></invoice>",
       [](const Dokumenty& d) { EXPECT_TRUE(d.empty()); }},
      {"a cent of residue kept on the line whose VAT it leaves",
       faktura("23%:23,00", "100.01", "23.00", "123.01"), linieDokumentow("[23:100.01/23.00/123.01]")},
      {"two rates without residue", faktura("8%:0,64|23%:4,60", "28.00", "5.24", "33.24"),
       linieDokumentow("[8:8.00/0.64/8.64 23:20.00/4.60/24.60]")},
      {"totals with a decimal comma read whole", faktura("23%:23,00", "100,50", "23,00", "123,50"),
       linieDokumentow("[23:100.50/23.00/123.50]")},
      {"a residue that changes the first line's VAT goes to the second",
       faktura("23%:23,00|8%:8,00", "200.04", "31.00", "231.04"),
       linieDokumentow("[23:100.00/23.00/123.00 8:100.04/8.00/108.04]")},
      {"a residue that changes every line's VAT goes to the first",
       faktura("23%:23,00|8%:8,00", "210.00", "31.00", "241.00"),
       linieDokumentow("[23:110.00/23.00/133.00 8:100.00/8.00/108.00]")},
      {"entries without two parts are skipped", faktura("23%|8%:1:2| :|23%:2,30", "10.00", "2.30", "12.30"),
       linieDokumentow("[0:0.00/0.00/0.00 23:10.00/2.30/12.30]")},
      {"no entry usable: one line of the totals at the rate they fit", faktura("23%|8%", "100", "23", "123"),
       linieDokumentow("[23:100.00/23.00/123.00]")},
      {"a 0 % entry is not divided by: the residue brings its net",
       faktura("0%:0,00|23%:23,00", "150.00", "23.00", "173.00"),
       linieDokumentow("[0:50.00/0.00/50.00 23:100.00/23.00/123.00]")},
      {"a 0 % entry with VAT keeps it", faktura("0%:5,00", "100.00", "5.00", "105.00"),
       linieDokumentow("[0:100.00/5.00/105.00]")},
      {"missing totals place no residue: the line keeps its net", faktura("23%:23,00", "", "", ""),
       linieDokumentow("[23:100.00/23.00/123.00]")},
      {"an empty list: the rate of the totals", faktura("", "100", "23", "123"),
       jeden([](const PlikSkyShopDokument& d) {
         // The rate is worked out from the totals alone: 23 on a net of 100 fits 23 %.
         EXPECT_EQ(linie(d), "23:100.00/23.00/123.00");
         EXPECT_EQ(d.cOpis, "Zamówienie 77");
       })},
      {"an empty list and no VAT: rate 0 without a note", faktura("", "100", "0", "100"),
       jeden([](const PlikSkyShopDokument& d) {
         EXPECT_EQ(linie(d), "0:100.00/0.00/100.00");
         // Zero VAT is a proper fit for rate 0, so the description stays bare; the next case also
         // ends at rate 0, but because nothing fitted.
         EXPECT_EQ(d.cOpis, "Zamówienie 77");
       })},
      {"totals that fit no rate: rate 0 and the file's texts noted", faktura("", "100", "7,77", "107.77"),
       jeden([](const PlikSkyShopDokument& d) {
         EXPECT_EQ(linie(d), "0:100.00/7.77/107.77");
         // The note repeats the amounts as the file writes them, "100" and "7,77", not the parsed
         // values that the line above prints as 100.00 and 7.77.
         EXPECT_EQ(d.cOpis, "Zamówienie 77Nie zamapowano 100 + 7,77 = 107.77");
       })},
      {"an invoice without a billing company has no name",
       faktura("", "1", "0", "1", "<inv_bill_street>U</inv_bill_street>"), nazwa("")},
      {"shipping and two products at 23 % make one line",
       "<orders>" + wiersz("5", "61.50", "12.30", produkt("1", "24.60", "20.00", "23")) +
           wiersz("5", "", "", produkt("2", "6.15", "5.00", "23")) + "</orders>",
       linieDokumentow("[23:40.00/9.20/49.20]")},
      {"rows of an order apart, another order between",
       "<orders>" + wiersz("1", "1", "", produkt("1", "10.80", "10.00", "8")) +
           wiersz("2", "1", "", osoba23) + wiersz("1", "", "", produkt("1", "1,23", "1,00", "23")) +
           "</orders>",
       linieDokumentow("[8:10.00/0.80/10.80 23:1.00/0.23/1.23][23:10.00/2.30/12.30]")},
      {"two rows with the order's total make one document",
       "<orders>" + wiersz("9", "24.60", "", osoba23) + wiersz("9", "24.60", "", osoba23) + "</orders>",
       linieDokumentow("[23:20.00/4.60/24.60]")},
      {"rows without a total open nothing", "<orders>" + wiersz("3", "", "5", osoba23) + "</orders>",
       linieDokumentow("")},
      {"a person's name: last, blank, first",
       "<orders>" +
           wiersz("4", "1", "", "", "<ord_lastname>Nowak</ord_lastname><ord_firstname>Jan</ord_firstname>") +
           "</orders>",
       nazwa("Nowak Jan")},
      {"a first name alone has no leading blank",
       "<orders>" + wiersz("4", "1", "", "", "<ord_firstname>Jan</ord_firstname>") + "</orders>",
       nazwa("Jan")},
      {"no names at all", "<orders>" + wiersz("4", "1", "", "") + "</orders>", nazwa("")},
      {"the company without a billing company, with the order's own address and no tax number",
       "<orders>" +
           wiersz(
               "4", "1", "", "",
               "<ord_company>Firma</ord_company><ord_lastname>Nowak</ord_lastname><ord_street>S</ord_street>"
               "<ord_bill_vat>123</ord_bill_vat><ord_bill_street>B</ord_bill_street>") +
           "</orders>",
       jeden([](const PlikSkyShopDokument& d) {
         // The tax number 123 and the street B are both in the row, yet neither is taken: they
         // count only together with a billing company.
         EXPECT_EQ(d.cNazwaSkr + "|" + d.cAdres + "|" + d.cNIP, "Firma|S|");
         // Without an invoice number the document is named after the order id, here 4.
         EXPECT_EQ(d.cNumerDok, "Zamówienie 4");
       })},
      {"a billing company brings its address and tax number",
       "<orders>" +
           wiersz("4", "1", "", "",
                  "<ord_bill_company>B sp. z o.o.</ord_bill_company><ord_company>Firma</ord_company>"
                  "<ord_street>S</ord_street><ord_bill_street>B</ord_bill_street><ord_bill_vat>123</"
                  "ord_bill_vat>"
                  "<inv_number_string>FV/9</inv_number_string><ord_date>2024-03-05 23:59:59</ord_date>") +
           "</orders>",
       jeden([](const PlikSkyShopDokument& d) {
         // The billing company wins over the order's company and brings its street and tax number
         // along; the invoice number takes the place of the one made from the order id.
         EXPECT_EQ(d.cNazwaSkr + "|" + d.cAdres + "|" + d.cNIP + "|" + d.cNumerDok,
                   "B sp. z o.o.|B|123|FV/9");
         // The time after the date is dropped without rounding, so one second before midnight
         // stays on the 5th.
         EXPECT_EQ(d.dData, platform::Date::fromYmd(2024, 3, 5));
         EXPECT_EQ(d.dDataOtrz, d.dData);
       })},
  };
  for (const Przypadek& p : przypadki) {
    SCOPED_TRACE(p.opis);
    platform::XmlDocument xml;
    // Text that does not parse stops the whole table here, with the trace naming the case, since
    // the reader would have nothing meaningful to show.
    ASSERT_TRUE(xml.load(p.tresc)) << xml.error();
    // The reader is a temporary that lives until the check returns, so a check may read the
    // records but must not keep references to them.
    p.sprawdz(PlikSkyShop(xml).aDokumenty);
  }
  // Dates are read with or without hyphens and whatever follows the day is ignored; an impossible
  // day or another order of the parts gives an empty date, not an error.
  EXPECT_EQ(PlikSkyShop::data("20240305"), platform::Date::fromYmd(2024, 3, 5));
  EXPECT_EQ(PlikSkyShop::data("2024-03-05T10:00"), platform::Date::fromYmd(2024, 3, 5));
  EXPECT_TRUE(PlikSkyShop::data("").isEmpty());
  EXPECT_TRUE(PlikSkyShop::data("2024-02-30").isEmpty()) << "no such day";
  EXPECT_TRUE(PlikSkyShop::data("05.03.2024").isEmpty());
}

// Records built by hand go straight to the writer, so the options can be tested without the
// reader's arithmetic. The date matters: whether a rate has a slot is decided for the document's
// day.
PlikSkyShopDokument dokument(const std::string& numer) {
  PlikSkyShopDokument r;
  r.cNumerDok = numer;
  r.cNazwaSkr = "NOWAK";
  r.dData = r.dDataOtrz = Date::fromYmd(2024, 3, 5);
  return r;
}
PlikSkyShopDokumentStawka stawka(const char* procent, const char* netto, const char* vat) {
  PlikSkyShopDokumentStawka s;
  s.nStawka = d(procent);
  s.nNetto = d(netto);
  s.nVAT = d(vat);
  // The gross is derived, so each line agrees with itself: 10 and 1.70 give 11.70.
  s.nBrutto = s.nNetto + s.nVAT;
  return s;
}

TEST_P(PlikSkyShopTest, TheOptionsAndTheRatesWithoutASlot) {
  PlikSkyShopDokument r = dokument("S/1");
  // Three of the rates have a slot on that day and 17 % does not. Its amounts must still count in
  // the total: 123.00 + 108.00 + 11.70 + 5.00 = 247.70.
  r.aStawki = {stawka("23", "100", "23"), stawka("8", "100", "8"), stawka("17", "10", "1.70"),
               stawka("0", "5", "0")};
  // No file is opened here, so the plan is told the name and text of its source by hand before the
  // writer runs.
  plan_->zrodlo("sklep.xml", "treść");
  std::vector<PlikSkyShopDokument> dokumenty = {r};
  ASSERT_EQ(ImportDokumentowXml(*plan_, "sklep.xml", FormatXml{}).importuj(dokumenty), 1);
  EXPECT_EQ(
      wierszeImportu({"KWOTA", "WARTOSC_Z", "NETTO22", "VAT22", "NETTO07", "VAT07", "NETTO0", "UWAGI",
                      "REJESTR", "KOLUMNA"}),
      std::vector<std::string>{"247.70|247.70|100.00|23.00|100.00|8.00|5.00|Stawka 17% bez pozycji w dniu "
                               "dokumentu: netto 10.00, VAT 1.70|1.00|7.00"})
      << "the gross of every line, 17 % named";
  // The same document is staged again below; emptying the import first leaves the row list with
  // the second run alone.
  wyczyscImport();
  // The first run, with the options as the fixture leaves them, gave register 1 and column 7. Both
  // are switched off before a new writer is built.
  plan_->oOpcjeWpisu.lImportujPKPIR = false;
  plan_->oOpcjeWpisu.lImportujVAT = false;
  ASSERT_EQ(ImportDokumentowXml(*plan_, "sklep.xml", FormatXml{}).importuj(dokumenty), 1);
  // A lone bar is one row with two empty fields: the document is still staged, and the register
  // and column are left unset instead of being written as 0 or -1.
  EXPECT_EQ(wierszeImportu({"REJESTR", "KOLUMNA"}), std::vector<std::string>{"|"})
      << "neither book nor register";
}

// The TEST_P cases above run only through this instantiation; the reader's own suite does not
// depend on it.
KSIEGI_BOTH_BACKENDS(PlikSkyShopTest);

}  // namespace
}  // namespace ksiegi::testy
