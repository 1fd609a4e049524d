// Document, line, order and template values on both backends, and generated documents valued against an
// oracle in whole numbers written from the rounding order: unit price after discount, line value, then
// each rate's total turned between net and gross.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <random>

#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/KLIENT.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/services/Firma.h"
#include "platform/services/KluczeUstawienFirmy.h"
#include "platform/services/UstawieniaFirmy.h"
#include "platform/testing/DataTest.h"
#include "platform/testing/MiejscaCen.h"
#include "platform/testing/TestCompany.h"
#include "podstawy/dictionary/MAGAZYN.h"
#include "podstawy/dictionary/OBROTYD.h"
#include "podstawy/dictionary/OBROTYT.h"
#include "podstawy/dictionary/OFERTAT.h"
#include "podstawy/dictionary/SZABLONF.h"
#include "podstawy/dictionary/SZABLONT.h"
#include "podstawy/dictionary/TOWAR.h"
#include "podstawy/dictionary/ZAMOWT.h"
#include "podstawy/rates/StawkiVAT.h"
#include "podstawy/stock/FunkcjeMagazynu.h"

namespace podstawy {
namespace {

using platform::Date;
using platform::Decimal;
using platform::Value;
using Kwoty = FunkcjeMagazynu::Kwoty;
using platform::testing::Pola;

using platform::testing::n;
// A Wartosc holds either one amount or a whole table of amounts per rate. This reads the amount;
// where the table is wanted the cases use std::get.
Decimal liczba(const FunkcjeMagazynu::Wartosc& w) { return FunkcjeMagazynu::liczba(w); }
// Documents are dated in 2024, when the rate code 22 stands for 23% and the code 7 for 8%. This is
// why 100.00 net at code 22 is expected as 123.00 gross.
const Date kDzien = Date::fromYmd(2024, 3, 15);

// The cases write a header and its lines under one key, ask for the value by that key and compare
// it with amounts worked out by hand or by the oracle. The company, the settings and the range are
// set up anew for each case.
class WartosciTest : public platform::testing::DataTest {
 protected:
  // The base class goes first and may skip the case, in which event nothing else is set. The
  // company starts as a VAT payer, since otherwise most gross amounts would equal the net ones.
  void SetUp() override {
    DataTest::SetUp();
    if (IsSkipped()) return;
    platform::host().oFirma = std::make_shared<platform::Firma>();
    platform::host().oFirma->wVat = true;
    platform::host().oUstawieniaFirmy = std::make_shared<platform::UstawieniaFirmy>();
    // Called without arguments this clears the range of goods. The range outlives the call that
    // set it and would narrow the valuations of whatever runs next.
    FunkcjeMagazynu::wartoscDokumentuUstawZakres();
  }
  void TearDown() override {
    // Cleared again before the base class tears down, so a case that stopped at a failed ASSERT
    // does not leave its range behind.
    if (!IsSkipped()) FunkcjeMagazynu::wartoscDokumentuUstawZakres();
    DataTest::TearDown();
  }

  static void dopisz(const char* tabela, const Pola& pola) { platform::testing::DopiszWiersz(tabela, pola); }
  // Writes a header for year 2024, month 3. The column names come from OBROTYT, but the same names
  // serve the headers of orders and offers too.
  static void naglowek(const char* tabela, const char* symbol, int numer, Pola pola) {
    // The key goes in front of the caller's fields. The list is taken by value, so the caller's
    // own list is not changed.
    pola.insert(pola.begin(), {{kolumny::OBROTYT::ROK, 2024},
                               {kolumny::OBROTYT::SYMBOL, symbol},
                               {kolumny::OBROTYT::MIESIAC, 3},
                               {kolumny::OBROTYT::NUMER, numer},
                               {kolumny::OBROTYT::DATA_DOK, kDzien}});
    dopisz(tabela, pola);
  }
  // The line must be given the same symbol and number as its header, since these fields are all
  // that ties the two together.
  static void linia(const char* tabela, const char* symbol, int numer, Pola pola) {
    pola.insert(pola.begin(), {{kolumny::OBROTYT::ROK, 2024},
                               {kolumny::OBROTYT::SYMBOL, symbol},
                               {kolumny::OBROTYT::MIESIAC, 3},
                               {kolumny::OBROTYT::NUMER, numer}});
    dopisz(tabela, pola);
  }

  // Sets how many decimal places unit prices are rounded to. Cases that need four places call
  // ustaw(4), and the object is a new one for each case.
  platform::testing::MiejscaCen miejscaCen_;
};

// --- Documents ----------------------------------------------------------------------------------------

TEST_P(WartosciTest, NetAndGrossPerRate) {
  // Document 1 has net prices: 2 x 50.00 = 100.00 at code 22 and 1 x 50.00 at code 7. The rates
  // differ so that a mix-up of positions or factors shows in the totals.
  naglowek("OBROTYD", "FA ", 1, {});
  linia("OBROTYT", "FA ", 1,
        {{kolumny::OBROTYT::ILOSC, 2}, {kolumny::OBROTYT::CENA, n("50")}, {kolumny::OBROTYT::STAWKAVAT, 22}});
  linia("OBROTYT", "FA ", 1,
        {{kolumny::OBROTYT::ILOSC, 1}, {kolumny::OBROTYT::CENA, n("50")}, {kolumny::OBROTYT::STAWKAVAT, 7}});
  // Net prices: the gross table has each rate's net total times its factor.
  EXPECT_EQ(std::get<Kwoty>(FunkcjeMagazynu::wartoscDokumentuBrutto(2024, "FA ", 3, 1, std::nullopt,
                                                                    std::nullopt, false)),
            (Kwoty{n("123.00"), n("54.00"), 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  // As the e-invoice writers ask: one rate's net and gross totals.
  EXPECT_EQ(liczba(FunkcjeMagazynu::wartoscDokumentu(2024, "FA ", 3, 1, std::nullopt, true, false, "",
                                                     std::nullopt, Decimal(22))),
            n("100.00"));
  // Filtered to one rate the answer is a single amount: 50.00 x 1.08 = 54.00.
  EXPECT_EQ(liczba(FunkcjeMagazynu::wartoscDokumentu(2024, "FA ", 3, 1, true, true, std::nullopt, "",
                                                     std::nullopt, Decimal(7))),
            n("54.00"));
  // Both flags: the net conversion wins.
  EXPECT_EQ(liczba(FunkcjeMagazynu::wartoscDokumentu(2024, "FA ", 3, 1, true, true, true)), n("127.60"));
  // Both tables come from one call. If they shared storage, converting to gross would overwrite
  // the net amounts, so position 0 is checked in each.
  const auto oba = FunkcjeMagazynu::wartoscDokumentuNettoIBrutto(2024, "FA ", 3, 1, std::nullopt, false);
  EXPECT_EQ(std::get<Kwoty>(oba[0])[0], n("100.00"));
  EXPECT_EQ(std::get<Kwoty>(oba[1])[0], n("123.00")) << "each result has its own table";
  // Gross prices: 123.00 at 23% is 100.00 net.
  naglowek("OBROTYD", "FA ", 2, {{kolumny::OBROTYD::CENA_BRT, true}});
  linia(
      "OBROTYT", "FA ", 2,
      {{kolumny::OBROTYT::ILOSC, 1}, {kolumny::OBROTYT::CENA, n("123")}, {kolumny::OBROTYT::STAWKAVAT, 22}});
  // The same document answers both questions: 123.00 / 1.23 = 100.00 net, and the gross is the
  // stored price without any conversion.
  EXPECT_EQ(liczba(FunkcjeMagazynu::wartoscDokumentuNetto(2024, "FA ", 3, 2)), n("100.00"));
  EXPECT_EQ(liczba(FunkcjeMagazynu::wartoscDokumentuBrutto(2024, "FA ", 3, 2)), n("123.00"));
  // The document has no line at code 7, and a rate without lines gives 0. A document that does not
  // exist gives 0 too, without an error.
  EXPECT_EQ(liczba(FunkcjeMagazynu::wartoscDokumentuNetto(2024, "FA ", 3, 2, std::nullopt, Decimal(7))), 0);
  EXPECT_EQ(liczba(FunkcjeMagazynu::wartoscDokumentuBrutto(2024, "FA ", 3, 99)), 0) << "no document";
}

// Three equal lines of 100 at code 22 differ only in the symbol or the transaction type of the
// header, so the exceptions are what decides the result.
TEST_P(WartosciTest, NonVatPayerGetsNoGrossExceptFwAndOss) {
  platform::host().oFirma->wVat = false;
  for (const char* symbol : {"FA ", "FW "}) {
    naglowek("OBROTYD", symbol, 1, {});
    linia("OBROTYT", symbol, 1,
          {{kolumny::OBROTYT::ILOSC, 1},
           {kolumny::OBROTYT::CENA, n("100")},
           {kolumny::OBROTYT::STAWKAVAT, 22}});
  }
  // Type 21 is one of the codes for which the test OSS is true.
  naglowek("OBROTYD", "FA ", 2, {{kolumny::OBROTYD::TYP_FAKT, 21}});
  linia(
      "OBROTYT", "FA ", 2,
      {{kolumny::OBROTYT::ILOSC, 1}, {kolumny::OBROTYT::CENA, n("100")}, {kolumny::OBROTYT::STAWKAVAT, 22}});
  // For a company that does not pay VAT the gross of a plain invoice stays at 100.00, while FW
  // still has the tax added.
  EXPECT_EQ(liczba(FunkcjeMagazynu::wartoscDokumentuBrutto(2024, "FA ", 3, 1)), n("100.00"));
  EXPECT_EQ(liczba(FunkcjeMagazynu::wartoscDokumentuBrutto(2024, "FW ", 3, 1)), n("123.00"));
  // An OSS sale has the rates of its country: without one, the Polish table answers.
  EXPECT_NE(liczba(FunkcjeMagazynu::wartoscDokumentuBrutto(2024, "FA ", 3, 2)), n("100.00"));
}

TEST_P(WartosciTest, CorrectionAtTheCorrectedDocumentsRates) {
  // Corrected in 2011, when 22 was 23% too; the correction dated now still uses the invoice's date.
  dopisz("OBROTYD", {{kolumny::OBROTYD::ROK, 2010},
                     {kolumny::OBROTYD::SYMBOL, "FA "},
                     {kolumny::OBROTYD::MIESIAC, 3},
                     {kolumny::OBROTYD::NUMER, 1},
                     {kolumny::OBROTYD::DATA_DOK, Date::fromYmd(2010, 12, 1)}});
  // The K fields hold the key of the corrected invoice. Through them the valuation finds its date
  // of December 2010, although the correction itself is dated 2024.
  naglowek("OBROTYD", "KFA", 1,
           {{kolumny::OBROTYD::KROK, 2010},
            {kolumny::OBROTYD::KSYMBOL, "FA "},
            {kolumny::OBROTYD::KMIESIAC, 3},
            {kolumny::OBROTYD::KNUMER, 1}});
  // The quantity falls from 2 to 1 at an unchanged price of 100, so the net change is -100. At the
  // rate of 2010 this is -100 x 1.22 = -122.00; the correction's own date would give -123.00.
  linia("OBROTYT", "KFA", 1,
        {{kolumny::OBROTYT::ILOSC, -1},
         {kolumny::OBROTYT::ILOSC_RZ, 2},
         {kolumny::OBROTYT::CENA, 100},
         {kolumny::OBROTYT::CENA_RZ, 100},
         {kolumny::OBROTYT::STAWKAVAT, 22},
         {kolumny::OBROTYT::STAWKA_RZ, 22}});
  EXPECT_EQ(liczba(FunkcjeMagazynu::wartoscDokumentuBrutto(2024, "KFA", 3, 1)), n("-122.00"))
      << "22 was 22% in 2010";
}

// The sound rule of a correction line: after (ILOSC_RZ + ILOSC at CENA, RABAT, at STAWKAVAT) less before
// (ILOSC_RZ at CENA_RZ, RABAT_RZ, at STAWKA_RZ); the six line views agree with it.
TEST_P(WartosciTest, CorrectionLines) {
  struct Przypadek {
    // Names the case in the failure message.
    const char* opis;
    Pola pola;
    // The change per rate, with the positions in the order of the rate codes: position 0 is code
    // 22, position 1 code 7 and position 3 code 3.
    Kwoty kwoty;
    // The change of value and of unit price come first, then the value before and after, then the
    // price before and after. In each case the first equals po less przed, and the second cenaPo
    // less cenaPrzed.
    const char *wartosc, *cena, *przed, *po, *cenaPrzed, *cenaPo;
  };
  // When the rate changes, the whole old value leaves one position and the whole new value enters
  // another. With 4 pieces becoming 3 at 5.00, position 0 gets -20 and position 1 gets +15, and
  // the line changes by -5. A discount acts on the unit price first: 3 x 90 = 270 becomes 3 x 80 =
  // 240. A line without the _RZ fields has 0 before it.
  const Przypadek przypadki[] = {
      {"quantity 5 -> 3 at 10.00",
       {{kolumny::OBROTYT::ILOSC, -2},
        {kolumny::OBROTYT::ILOSC_RZ, 5},
        {kolumny::OBROTYT::CENA, 10},
        {kolumny::OBROTYT::CENA_RZ, 10},
        {kolumny::OBROTYT::STAWKAVAT, 22},
        {kolumny::OBROTYT::STAWKA_RZ, 22}},
       {n("-20"), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
       "-20",
       "0",
       "50",
       "30",
       "10",
       "10"},
      {"price 10.00 -> 8.00 at 5",
       {{kolumny::OBROTYT::ILOSC, 0},
        {kolumny::OBROTYT::ILOSC_RZ, 5},
        {kolumny::OBROTYT::CENA, 8},
        {kolumny::OBROTYT::CENA_RZ, 10},
        {kolumny::OBROTYT::STAWKAVAT, 22},
        {kolumny::OBROTYT::STAWKA_RZ, 22}},
       {n("-10"), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
       "-10",
       "-2",
       "50",
       "40",
       "10",
       "8"},
      {"rate 23% -> 8% only",
       {{kolumny::OBROTYT::ILOSC, 0},
        {kolumny::OBROTYT::ILOSC_RZ, 4},
        {kolumny::OBROTYT::CENA, 5},
        {kolumny::OBROTYT::CENA_RZ, 5},
        {kolumny::OBROTYT::STAWKAVAT, 7},
        {kolumny::OBROTYT::STAWKA_RZ, 22}},
       {n("-20"), n("20"), 0, 0, 0, 0, 0, 0, 0, 0, 0},
       "0",
       "0",
       "20",
       "20",
       "5",
       "5"},
      {"rate and quantity change together",
       {{kolumny::OBROTYT::ILOSC, -1},
        {kolumny::OBROTYT::ILOSC_RZ, 4},
        {kolumny::OBROTYT::CENA, 5},
        {kolumny::OBROTYT::CENA_RZ, 5},
        {kolumny::OBROTYT::STAWKAVAT, 7},
        {kolumny::OBROTYT::STAWKA_RZ, 22}},
       {n("-20"), n("15"), 0, 0, 0, 0, 0, 0, 0, 0, 0},
       "-5",
       "0",
       "20",
       "15",
       "5",
       "5"},
      {"discount raised to 20% on 3 pieces",
       {{kolumny::OBROTYT::ILOSC, 0},
        {kolumny::OBROTYT::ILOSC_RZ, 3},
        {kolumny::OBROTYT::CENA, 100},
        {kolumny::OBROTYT::CENA_RZ, 100},
        {kolumny::OBROTYT::RABAT, 20},
        {kolumny::OBROTYT::RABAT_RZ, 10},
        {kolumny::OBROTYT::STAWKAVAT, 22},
        {kolumny::OBROTYT::STAWKA_RZ, 22}},
       {n("-30"), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
       "-30",
       "-10",
       "270",
       "240",
       "90",
       "80"},
      {"line the correction adds",
       {{kolumny::OBROTYT::ILOSC, 2},
        {kolumny::OBROTYT::CENA, 7},
        {kolumny::OBROTYT::RABAT, 10},
        {kolumny::OBROTYT::STAWKAVAT, 3}},
       {0, 0, 0, n("12.60"), 0, 0, 0, 0, 0, 0, 0},
       "12.60",
       "6.3",
       "0",
       "12.60",
       "0",
       "6.3"},
  };
  int numer = 0;
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.opis);
    // Each case has a document of its own, so its table holds the change of one line only.
    ++numer;
    naglowek("OBROTYD", "KFA", numer, {});
    linia("OBROTYT", "KFA", numer, p.pola);
    EXPECT_EQ(FunkcjeMagazynu::wartoscDokumentuKwoty(2024, "KFA", 3, numer), p.kwoty);
    platform::KontekstZbioru obszar;
    // The line views take no key and read the current row. The query already stands on the first
    // row, so no step is needed before them.
    ASSERT_TRUE(obszar.zapytanie("FROM OBROTYT WHERE ROK={1} AND SYMBOL={2} AND MIESIAC={3} AND NUMER={4}",
                                 {2024, "KFA", 3, numer}));
    EXPECT_EQ(FunkcjeMagazynu::wartosc(), n(p.wartosc)) << "the row's own symbol";
    EXPECT_EQ(FunkcjeMagazynu::cenaJednostkowa("KFA"), n(p.cena));
    // Unlike wartosc, cenaJednostkowa does not fall back on the symbol of the row.
    EXPECT_EQ(FunkcjeMagazynu::cenaJednostkowa(), 0) << "no symbol, no price";
    EXPECT_EQ(FunkcjeMagazynu::wartoscPrzedKorekta(), n(p.przed));
    EXPECT_EQ(FunkcjeMagazynu::wartoscPoKorekcie(), n(p.po));
    EXPECT_EQ(FunkcjeMagazynu::cenaJednostkowaPrzedKorekta(), n(p.cenaPrzed));
    EXPECT_EQ(FunkcjeMagazynu::cenaJednostkowaPoKorekcie(), n(p.cenaPo));
  }
}

TEST_P(WartosciTest, OrdinaryLineViewsAndPricePrecision) {
  naglowek("OBROTYD", "FA ", 1, {});
  // The price after discount is 12.5 x 0.9 = 11.25, and 4 pieces make 45.00.
  linia("OBROTYT", "FA ", 1,
        {{kolumny::OBROTYT::ILOSC, 4},
         {kolumny::OBROTYT::CENA, n("12.5")},
         {kolumny::OBROTYT::RABAT, 10},
         {kolumny::OBROTYT::STAWKAVAT, 22}});
  // The third decimal place of this price is what tells the two roundings apart in the checks
  // below.
  linia("OBROTYT", "FA ", 1,
        {{kolumny::OBROTYT::ILOSC, 3},
         {kolumny::OBROTYT::CENA, n("10.004")},
         {kolumny::OBROTYT::STAWKAVAT, 22}});
  platform::KontekstZbioru obszar;
  // Sorting by price downwards puts the 12.5 line first and the 10.004 line second.
  ASSERT_TRUE(
      obszar.zapytanie("FROM OBROTYT WHERE ROK={1} AND SYMBOL={2} ORDER BY CENA DESC", {2024, "FA "}));
  EXPECT_EQ(FunkcjeMagazynu::cenaJednostkowa("FA "), n("11.25"));
  EXPECT_EQ(FunkcjeMagazynu::wartosc("FA "), n("45.00"));
  // By name, as the stock module calls them: a symbol that is not a text answers 0, not an error.
  using platform::ClassRegistry;
  using platform::Value;
  // Calls by name carry untyped values, so a number, a logical value or a date can arrive where a
  // text is meant. This differs from leaving the argument out, where wartosc takes the row's
  // symbol.
  for (const Value& symbol : {Value(5), Value(true), Value(platform::Date::fromYmd(2024, 3, 1))}) {
    SCOPED_TRACE(symbol.debugString());
    EXPECT_EQ(ClassRegistry::callClassMethod("FunkcjeMagazynu", "wartosc", {symbol}), Value(0));
    EXPECT_EQ(ClassRegistry::callClassMethod("FunkcjeMagazynu", "cenaJednostkowa", {symbol}), Value(0));
  }
  EXPECT_EQ(ClassRegistry::callClassMethod("FunkcjeMagazynu", "wartosc", {}), Value(n("45.00")));
  EXPECT_EQ(ClassRegistry::callClassMethod("FunkcjeMagazynu", "cenaJednostkowa", {"FA "}), Value(n("11.25")));
  EXPECT_EQ(ClassRegistry::callClassMethod("FunkcjeMagazynu", "cenaJednostkowa", {}), Value(0));
  // After a query the first step gives the first row again, so two steps are needed to reach the
  // second line.
  ASSERT_TRUE(obszar.nastepny());
  ASSERT_TRUE(obszar.nastepny());
  // 10.004 is first rounded to 10.00 and then multiplied by 3. With four places the price stays
  // 10.004, and 30.012 rounds to 30.01.
  EXPECT_EQ(FunkcjeMagazynu::wartosc(), n("30.00")) << "the unit price rounds before the quantity";
  miejscaCen_.ustaw(4);
  EXPECT_EQ(FunkcjeMagazynu::wartosc(), n("30.01"));
  EXPECT_EQ(FunkcjeMagazynu::cenaJednostkowa("FA "), n("10.004"));
  obszar.zamknij();
  // The whole document follows the same order of rounding: 45.00 + 30.01 = 75.01.
  EXPECT_EQ(FunkcjeMagazynu::wartoscDokumentuKwoty(2024, "FA ", 3, 1)[0], n("75.01"));
}

TEST_P(WartosciTest, MarginInvoicesInBothModes) {
  // A margin invoice in euro: purchase 300.00 PLN at 4.00 is 75 EUR, sold at 100 EUR.
  naglowek("OBROTYD", "FA ", 1,
           {{kolumny::OBROTYD::FAKTURAT, "procedura marży"},
            {kolumny::OBROTYD::WALUTA, "EUR"},
            {kolumny::OBROTYD::KURS, 4}});
  // In euro the purchase is 300 / 4 = 75, so each piece brings a margin of 25: 2 x 25 = 50 goes to
  // position 0 and 2 x 75 = 150 to position 6. When posted, the sale is 100 x 4 = 400 PLN, which
  // leaves 2 x 100 = 200 and 2 x 300 = 600.
  linia("OBROTYT", "FA ", 1,
        {{kolumny::OBROTYT::ILOSC, 2},
         {kolumny::OBROTYT::CENA, 100},
         {kolumny::OBROTYT::CENA_ZAK, 300},
         {kolumny::OBROTYT::STAWKAVAT, 22}});
  EXPECT_EQ(FunkcjeMagazynu::wartoscDokumentuKwoty(2024, "FA ", 3, 1),
            (Kwoty{n("50"), 0, 0, 0, 0, 0, n("150"), 0, 0, 0, 0}))
      << "in the document's currency";
  // Posted as a margin invoice: in home currency, the sale converted.
  EXPECT_EQ(FunkcjeMagazynu::wartoscDokumentuKwoty(2024, "FA ", 3, 1,
                                                   std::string(FunkcjeMagazynu::kKsiegowanieMarzy)),
            (Kwoty{n("200"), 0, 0, 0, 0, 0, n("600"), 0, 0, 0, 0}));
  // A blank mark is no margin invoice.
  naglowek("OBROTYD", "FA ", 2, {{kolumny::OBROTYD::FAKTURAT, "   "}});
  // With no margin mark the purchase price of 30 plays no part, and the whole 100 stays at the
  // line's rate.
  linia("OBROTYT", "FA ", 2,
        {{kolumny::OBROTYT::ILOSC, 1},
         {kolumny::OBROTYT::CENA, 100},
         {kolumny::OBROTYT::CENA_ZAK, 30},
         {kolumny::OBROTYT::STAWKAVAT, 22}});
  EXPECT_EQ(FunkcjeMagazynu::wartoscDokumentuKwoty(2024, "FA ", 3, 2)[0], n("100"));
  // Cheap goods priced to four places: the converted sale keeps them, 1000 x 0.0529 PLN less 0.04 PLN.
  miejscaCen_.ustaw(4);
  // The sale price is 0.0123 x 4.3 = 0.05289, rounded to 0.0529. The sale comes to 52.90 and the
  // purchase to 40.00, so the margin is 12.90. Rounding to two places would give 0.05 and a margin
  // of 10.00.
  naglowek("OBROTYD", "FA ", 3,
           {{kolumny::OBROTYD::FAKTURAT, "procedura marży"},
            {kolumny::OBROTYD::WALUTA, "EUR"},
            {kolumny::OBROTYD::KURS, n("4.3")}});
  linia("OBROTYT", "FA ", 3,
        {{kolumny::OBROTYT::ILOSC, 1000},
         {kolumny::OBROTYT::CENA, n("0.0123")},
         {kolumny::OBROTYT::CENA_ZAK, n("0.04")},
         {kolumny::OBROTYT::STAWKAVAT, 22}});
  EXPECT_EQ(FunkcjeMagazynu::wartoscDokumentuKwoty(2024, "FA ", 3, 3,
                                                   std::string(FunkcjeMagazynu::kKsiegowanieMarzy)),
            (Kwoty{n("12.90"), 0, 0, 0, 0, 0, n("40"), 0, 0, 0, 0}));
}

TEST_P(WartosciTest, SchemeLumpSumAndRangeFilters) {
  // The filter by scheme works only while this switch is on, as the check after it is turned off
  // below shows.
  platform::host().oFirma->KsiegujPrzyUzyciuSchematowKsiegowych = true;
  platform::host().Ryczalt = true;
  // The scheme and the lump-sum rate of the warehouse apply to goods that have none of their own.
  dopisz("MAGAZYN", {{kolumny::MAGAZYN::MAGAZYN, "M1"},
                     {kolumny::MAGAZYN::SCHEMATKS, "K1"},
                     {kolumny::MAGAZYN::STAWKAR, n("8.5")}});
  // Goods A have both a scheme and a rate of their own, and these go before those of the
  // warehouse.
  dopisz("TOWAR", {{kolumny::TOWAR::MAGAZYN, "M1"},
                   {kolumny::TOWAR::INDEX, "A"},
                   {kolumny::MAGAZYN::SCHEMATKS, "K10"},
                   {kolumny::MAGAZYN::STAWKAR, 3}});
  dopisz("TOWAR",
         {{kolumny::TOWAR::MAGAZYN, "M1"}, {kolumny::TOWAR::INDEX, "B"}});  // the warehouse's scheme and rate
  // Goods C give a scheme but no rate, so the two are inherited separately: C belongs to K1 by
  // itself and to 8.5 through the warehouse.
  dopisz(
      "TOWAR",
      {{kolumny::TOWAR::MAGAZYN, "M1"}, {kolumny::TOWAR::INDEX, "C"}, {kolumny::MAGAZYN::SCHEMATKS, "K1"}});
  naglowek("OBROTYD", "FA ", 1, {});
  // Four lines of 10.00, with goods A twice. Each filter below should find two lines, and the
  // document is worth 40 in all.
  for (const char* indeks : {"A", "B", "C", "A"})
    linia("OBROTYT", "FA ", 1,
          {{kolumny::OBROTYT::MAGAZYN, "M1"},
           {kolumny::OBROTYT::INDEX, indeks},
           {kolumny::OBROTYT::ILOSC, 1},
           {kolumny::OBROTYT::CENA, 10},
           {kolumny::OBROTYT::STAWKAVAT, 22}});
  // Gives the amount at position 0, where all these lines fall. An empty posting mode is passed so
  // that the scheme and the rate are the only filters.
  auto kwota = [](std::optional<std::string> schemat, std::optional<Decimal> stawka) {
    return FunkcjeMagazynu::wartoscDokumentuKwoty(2024, "FA ", 3, 1, "", std::move(schemat), stawka)[0];
  };
  EXPECT_EQ(kwota("K10", std::nullopt), n("20")) << "only the goods of K10";
  // Schemes are compared whole. K1 is the beginning of K10 and K is the beginning of both, yet
  // neither may pick up the other's lines.
  EXPECT_EQ(kwota("K1", std::nullopt), n("20")) << "K1 does not take K10's lines";
  EXPECT_EQ(kwota("K", std::nullopt), 0);
  EXPECT_EQ(kwota(std::nullopt, n("8.5")), n("20"));
  EXPECT_EQ(kwota(std::nullopt, n("3")), n("20"));
  // Both filters together must hold for the same line, and B and C satisfy them.
  EXPECT_EQ(kwota("K1", n("8.5")), n("20"));
  // Each scheme is listed once, although two lines use K10 and two use K1.
  EXPECT_EQ(FunkcjeMagazynu::schematyKsiegowaniaDokumentu(2024, "FA ", 3, 1),
            (std::vector<std::string>{"K10", "K1"}));
  platform::host().oFirma->KsiegujPrzyUzyciuSchematowKsiegowych = false;
  EXPECT_EQ(kwota("K10", std::nullopt), n("40")) << "no posting by schemes: no filter";
  EXPECT_TRUE(FunkcjeMagazynu::schematyKsiegowaniaDokumentu(2024, "FA ", 3, 1).empty());
  // The stock module's range narrows its own table only, never a valuation asked by another.
  FunkcjeMagazynu::wartoscDokumentuUstawZakres("M1", "A");
  // The range leaves only the two lines of goods A, 20 in all. The valuation through
  // wartoscDokumentuNetto in the next check still counts all four.
  EXPECT_EQ(kwota(std::nullopt, std::nullopt), n("20"));
  EXPECT_EQ(liczba(FunkcjeMagazynu::wartoscDokumentuNetto(2024, "FA ", 3, 1)), n("40"));
  // The range stays in force until it is cleared, so the full 40 returns only after this call.
  FunkcjeMagazynu::wartoscDokumentuUstawZakres();
  EXPECT_EQ(kwota(std::nullopt, std::nullopt), n("40"));
}

// --- Orders, offers, templates ------------------------------------------------------------------------

TEST_P(WartosciTest, OrdersOffersAndTemplates) {
  // Orders are valued from ZAMOWT by the rules used for documents: 100 x 1.23 + 50 x 1.08 =
  // 177.00.
  naglowek("ZAMOWD", "ZA ", 1, {});
  linia("ZAMOWT", "ZA ", 1,
        {{kolumny::ZAMOWT::ILOSC, 1}, {kolumny::ZAMOWT::CENA, 100}, {kolumny::ZAMOWT::STAWKAVAT, 22}});
  linia("ZAMOWT", "ZA ", 1,
        {{kolumny::ZAMOWT::ILOSC, 1}, {kolumny::ZAMOWT::CENA, 50}, {kolumny::ZAMOWT::STAWKAVAT, 7}});
  EXPECT_EQ(FunkcjeMagazynu::wartoscZamowieniaBrutto(2024, "ZA ", 3, 1), n("177.00"));
  EXPECT_EQ(FunkcjeMagazynu::wartoscZamowieniaNetto(2024, "ZA ", 3, 1), n("150.00"));
  EXPECT_EQ(FunkcjeMagazynu::wartoscZamowieniaNettoIBrutto(2024, "ZA ", 3, 1),
            (std::vector<Decimal>{n("150"), n("177")}));
  // The last argument says that the prices are gross. The net is worked out and rounded for each
  // rate, 100 / 1.23 = 81.30 and 50 / 1.08 = 46.30, and the sum is 127.60.
  EXPECT_EQ(FunkcjeMagazynu::wartoscZamowieniaNetto(2024, "ZA ", 3, 1, true), n("127.60"));
  EXPECT_EQ(FunkcjeMagazynu::wartoscZamowieniaBrutto(2024, "ZA ", 3, 1, true), n("150.00"));
  // An order that does not exist still gives both amounts, as zeros, so a caller can read two
  // entries without checking the size.
  EXPECT_EQ(FunkcjeMagazynu::wartoscZamowieniaNettoIBrutto(2024, "ZA ", 3, 9), (std::vector<Decimal>{0, 0}));
  Kwoty podana = FunkcjeMagazynu::tabela();
  // The table passed in is valued in place of the order's own lines: 10 x 1.23 = 12.30, though the
  // order itself holds 150 net.
  podana[0] = 10;
  EXPECT_EQ(liczba(FunkcjeMagazynu::wartoscZamowienia(2024, "ZA ", 3, 1, true, true, std::nullopt, podana)),
            n("12.30"));
  naglowek("OFERTAD", "OF ", 1, {});
  linia("OFERTAT", "OF ", 1,
        {{kolumny::OFERTAT::ILOSC, 2}, {kolumny::OFERTAT::CENA, 50}, {kolumny::OFERTAT::STAWKAVAT, 22}});
  EXPECT_EQ(FunkcjeMagazynu::wartoscOfertyBrutto(2024, "OF ", 3, 1), n("123.00"));
  // An offer follows the rule of the VAT payer as well: the same line gives 123.00 with VAT and
  // 100.00 without. The switch is turned back on because the template below expects a gross
  // amount.
  platform::host().oFirma->wVat = false;
  EXPECT_EQ(FunkcjeMagazynu::wartoscOfertyBrutto(2024, "OF ", 3, 1), n("100.00"));
  platform::host().oFirma->wVat = true;
  // A template: its own prices unless NOCWSZ asks for the contractor's.
  dopisz("SZABLONF", {{kolumny::SZABLONF::NAZWA_SZ, "S"}});
  // The template's own price of 10 differs from both prices of the goods, 40 and 30, so each
  // result shows which one was taken.
  dopisz("SZABLONT", {{kolumny::SZABLONT::NAZWA_SZ, "S"},
                      {kolumny::SZABLONT::MAGAZYN, "M1"},
                      {kolumny::SZABLONT::INDEX, "A"},
                      {kolumny::SZABLONT::ILOSC, 2},
                      {kolumny::SZABLONT::CENA, 10},
                      {kolumny::SZABLONT::STAWKAVAT, 22}});
  dopisz("TOWAR", {{kolumny::TOWAR::MAGAZYN, "M1"},
                   {kolumny::TOWAR::INDEX, "A"},
                   {kolumny::TOWAR::CENA, 40},
                   {kolumny::TOWAR::CENA2, 30}});
  dopisz("KLIENT", {{kolumny::KLIENT::NAZWA_SKR, "K"}, {kolumny::KLIENT::PREF_CENA, 1}});
  EXPECT_EQ(FunkcjeMagazynu::wartoscSzablonuBrutto("S"), n("24.60"));
  // A contractor is named, but without NOCWSZ this changes nothing: 2 x 10 = 20.
  EXPECT_EQ(liczba(FunkcjeMagazynu::wartoscSzablonu("S", std::nullopt, std::nullopt, std::nullopt, "K")),
            n("20"));
  platform::host().oUstawieniaFirmy->ustaw(platform::ustawienia::NOCWSZ, true);
  EXPECT_EQ(liczba(FunkcjeMagazynu::wartoscSzablonu("S", true, std::nullopt, std::nullopt, "K")), n("60"))
      << "the second price, 30.00 x 2, in the catalogue's price kind";
  platform::host().CenyBrutto = true;
  EXPECT_EQ(liczba(FunkcjeMagazynu::wartoscSzablonu("S", std::nullopt, std::nullopt, std::nullopt, "K")),
            n("73.80"));
}

// --- The oracle ---------------------------------------------------------------------------------------

// a / b rounded half away from zero.
__int128 podziel(__int128 a, __int128 b) {
  // The sign is taken off first, since integer division in C++ cuts towards zero and the formula
  // below rounds properly only for positive numbers.
  const bool ujemny = (a < 0) != (b < 0);
  if (a < 0) a = -a;
  if (b < 0) b = -b;
  // Adds half of the divisor before dividing, with both sides doubled so that an odd divisor loses
  // nothing. For 5 / 2 this is (10 + 2) / 4 = 3, and -5 / 2 gives -3. The divisor must not be 0.
  const __int128 q = (2 * a + b) / (2 * b);
  return ujemny ? -q : q;
}
__int128 potega(int n) {
  // Gives 1 when n is 0 or less, as the loop is then not entered.
  __int128 p = 1;
  while (n-- > 0) p *= 10;
  return p;
}

// A line in whole units: price and quantity in 1/10000, discount in 1/100; results in grosz.
struct LiniaW {
  // Code, quantity and price are whole numbers, so 12.5 is held as 125000 and a discount of 10% as
  // 1000.
  long long ilosc, cena, rabat, stawka;
  // Zeros stand for a line with nothing before the correction; its value before then comes out as
  // 0.
  long long iloscRz = 0, cenaRz = 0, rabatRz = 0, stawkaRz = 0;
};
__int128 cenaW(long long cena, long long rabat, int impp) {
  // The price has four decimal places and the discount factor four more, so the product has eight
  // and is cut to impp of them. For 12.5 less 10%: 125000 x 9000 / 10^6 = 1125, which is 11.25 at
  // two places.
  return podziel(static_cast<__int128>(cena) * (10000 - rabat), potega(8 - impp));
}
__int128 wartoscW(long long ilosc, long long cena, long long rabat, int impp) {
  // The rounded price is multiplied by a quantity with four places, and dividing by 10^(impp + 2)
  // leaves grosz. For 4 pieces at 11.25: 1125 x 40000 / 10^4 = 4500. The price has to be rounded
  // before this step, as in the code under test.
  return podziel(cenaW(cena, rabat, impp) * ilosc, potega(impp + 2));
}
Decimal grosze(__int128 g) { return Decimal::fromUnits(g, 2); }

// Writes 24 random documents for each price precision, keeps the expected totals in whole grosz
// beside them, and compares three things: the table, the net and gross of each rate, and the sum
// of the line views.
TEST_P(WartosciTest, GeneratedDocumentsAgreeWithTheOracle) {
  // The place of a code in this list is also its position in the Kwoty table, and the whole case
  // relies on that.
  const std::vector<int> kody = StawkiVAT::wszystkieStawki();
  // The seed is fixed, so a document that fails comes up again under the same number on the next
  // run.
  std::mt19937 los(20240315);
  // Both ends are included. Another draw added anywhere changes all documents that come after it.
  auto z = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(los); };
  for (int impp : {2, 4}) {
    miejscaCen_.ustaw(impp);
    for (int numer = 1; numer <= 24; ++numer) {
      SCOPED_TRACE(testing::Message() << "MagazynIMPP " << impp << ", document " << numer);
      // The two divisors give every combination of plain or correction with net or gross prices;
      // number 6, for example, is a correction with gross prices.
      const bool korekta = numer % 3 == 0, brutto = numer % 2 == 0;
      const char* symbol = korekta ? "KFA" : "FA ";
      // Numbers run from 201 to 224 and from 401 to 424, so the documents of the two precisions do
      // not meet under one key in the same database.
      const int nr = impp * 100 + numer;
      naglowek("OBROTYD", symbol, nr, {{kolumny::OBROTYD::CENA_BRT, brutto}});
      // Reading a position that is not there yet gives 0, so rates without lines need no separate
      // treatment.
      std::map<int, __int128> oczekiwane;  // grosz per position (0..10)
      // A code that is not in the list, such as the 55 drawn below, belongs to position 6.
      auto pozycja = [&](long long kod) {
        for (size_t i = 0; i < kody.size(); ++i)
          if (kody[i] == kod) return static_cast<int>(i);
        return 6;  // -2
      };
      const int linii = z(1, 9);
      for (int i = 0; i < linii; ++i) {
        // One draw in twelve gives 55, which is not among the eleven known codes, so the rule for
        // unknown codes is tested as well.
        auto kod = [&] { return z(0, 11) == 11 ? 55 : kody[static_cast<size_t>(z(0, 10))]; };
        // The quantity lies between -3 and 50, the price between 0.0001 and 999.9999, and about a
        // third of the lines have a discount of up to 50%. Braces evaluate their items from left
        // to right, so the order of the draws is fixed.
        LiniaW l{z(-30000, 500000), z(1, 9999999), z(0, 2) == 0 ? z(0, 5000) : 0, kod()};
        Pola pola{{kolumny::OBROTYT::ILOSC, Decimal::fromUnits(l.ilosc, 4)},
                  {kolumny::OBROTYT::CENA, Decimal::fromUnits(l.cena, 4)},
                  {kolumny::OBROTYT::RABAT, Decimal::fromUnits(l.rabat, 2)},
                  {kolumny::OBROTYT::STAWKAVAT, l.stawka}};
        if (korekta && z(0, 3) != 0) {  // a corrected line; else one the correction adds
          l.iloscRz = z(1, 500000);
          // Price, discount and rate each stay as they were about half of the time, so corrections
          // of one thing alone occur beside those that change several.
          l.cenaRz = z(0, 1) ? l.cena : z(1, 9999999);
          l.rabatRz = z(0, 1) ? l.rabat : z(0, 5000);
          l.stawkaRz = z(0, 1) ? l.stawka : kod();
          pola.insert(pola.end(), {{kolumny::OBROTYT::ILOSC_RZ, Decimal::fromUnits(l.iloscRz, 4)},
                                   {kolumny::OBROTYT::CENA_RZ, Decimal::fromUnits(l.cenaRz, 4)},
                                   {kolumny::OBROTYT::RABAT_RZ, Decimal::fromUnits(l.rabatRz, 2)},
                                   {kolumny::OBROTYT::STAWKA_RZ, l.stawkaRz}});
        }
        linia("OBROTYT", symbol, nr, pola);
        if (korekta) {
          // What comes after goes to the new rate and what came before is taken from the old one,
          // each rounded separately. For an added line the second step subtracts 0, whichever
          // position it falls on.
          oczekiwane[pozycja(l.stawka)] += wartoscW(l.iloscRz + l.ilosc, l.cena, l.rabat, impp);
          oczekiwane[pozycja(l.stawkaRz)] -= wartoscW(l.iloscRz, l.cenaRz, l.rabatRz, impp);
        } else {
          oczekiwane[pozycja(l.stawka)] += wartoscW(l.ilosc, l.cena, l.rabat, impp);
        }
      }
      // The table, then each rate's net and gross total as the e-invoice writers ask them.
      const Kwoty kwoty = FunkcjeMagazynu::wartoscDokumentuKwoty(2024, symbol, 3, nr);
      for (size_t i = 0; i < kody.size(); ++i) {
        SCOPED_TRACE(kody[i]);
        // Rates are turned between net and gross from their totals, not line by line, so only this
        // sum is carried into the formulas.
        const __int128 a = oczekiwane[static_cast<int>(i)];
        EXPECT_EQ(kwoty[i], grosze(a));
        // The factor comes from the same rate table that the code under test uses. The oracle
        // therefore checks the arithmetic and the rounding, not the rates themselves.
        ArgumentyStawek argumenty = ArgumentyStawek::dnia(kDzien);
        argumenty.przejsciowe = false;
        // The factor as a whole number of ten-thousandths: 1.23 becomes 12300.
        const long long f = (StawkiVAT::wartoscBrutto(kody[i], argumenty) * 10000).toLongLong();
        // With gross prices the tax is worked out and rounded, and the net is what remains: for
        // 12300 grosz the tax is 12300 x 2300 / 12300 = 2300 and the net 10000. Net and tax then
        // always add up to the gross.
        const __int128 netto = brutto ? a - podziel(a * (f - 10000), f) : a;
        const __int128 zBrutto = brutto ? a : podziel(a * f, 10000);
        // The conversion to net is asked for only when the prices are gross; the call for the
        // gross total below does the reverse with !brutto.
        EXPECT_EQ(liczba(FunkcjeMagazynu::wartoscDokumentu(2024, symbol, 3, nr, std::nullopt, true, brutto,
                                                           "", std::nullopt, Decimal(kody[i]))),
                  grosze(netto));
        EXPECT_EQ(liczba(FunkcjeMagazynu::wartoscDokumentu(2024, symbol, 3, nr, !brutto, true, std::nullopt,
                                                           "", std::nullopt, Decimal(kody[i]))),
                  grosze(zBrutto));
      }
      // The line views add up to the table: the change of a correction, the value of a plain line.
      Kwoty zLinii = FunkcjeMagazynu::tabela();
      platform::KontekstZbioru obszar;
      ASSERT_TRUE(obszar.zapytanie("FROM OBROTYT WHERE ROK={1} AND SYMBOL={2} AND MIESIAC={3} AND NUMER={4}",
                                   {2024, symbol, 3, nr}));
      // The loop starts with a step because the first one gives the first row, so no line is left
      // out.
      while (obszar.nastepny()) {
        const auto kod = platform::FieldN(kolumny::OBROTYT::STAWKAVAT);
        if (korekta) {
          // stawkaVATwTabeli counts positions from 1 and Kwoty from 0, hence the - 1. The value
          // after goes to the new rate and the value before leaves the old one, as in the oracle.
          zLinii[FunkcjeMagazynu::stawkaVATwTabeli(kod) - 1] += FunkcjeMagazynu::wartoscPoKorekcie();
          zLinii[FunkcjeMagazynu::stawkaVATwTabeli(platform::FieldN(kolumny::OBROTYT::STAWKA_RZ)) - 1] -=
              FunkcjeMagazynu::wartoscPrzedKorekta();
        } else {
          zLinii[FunkcjeMagazynu::stawkaVATwTabeli(kod) - 1] += FunkcjeMagazynu::wartosc();
        }
      }
      // Compares all positions at once, including the one that collects the unknown codes.
      EXPECT_EQ(zLinii, kwoty);
    }
  }
}

// Runs the cases for each backend. The generator is seeded inside its case, so every backend
// values the same generated documents.
KSIEGI_BOTH_BACKENDS(WartosciTest);

}  // namespace
}  // namespace podstawy
