// Settlement values of a row and of a document: currencies, the VAT left out of reverse-charge and
// acquisition documents, stored values, stock invoices (split conversion, the farmer's promotion fund),
// corrections, payments as of a day and in foreign currencies, and the document-level sums.
#include <gtest/gtest.h>

#include "FirmaRozliczen.h"
#include "platform/core/Text.h"
#include "platform/data/DataDictionary.h"
#include "platform/data/DataLayer.h"
#include "platform/data/DataSession.h"
#include "platform/data/DatabaseFile.h"
#include "platform/data/PostgresDatabase.h"
#include "platform/data/SqliteDatabase.h"
#include "platform/data/dictionary/DZIENNIK.h"
#include "platform/data/dictionary/KLIENT.h"
#include "platform/data/dictionary/KONTAB.h"
#include "platform/data/dictionary/WPISY.h"
#include "platform/data/dictionary/ZAPLATK.h"
#include "platform/expr/Expression.h"
#include "podstawy/dictionary/OBROTYD.h"
#include "podstawy/dictionary/OBROTYT.h"
#include "podstawy/rates/Waluta.h"
#include "podstawy/settlements/FunkcjeRozliczenia.h"

namespace podstawy::testy {
namespace {

using platform::Date;
using platform::Decimal;
using platform::Value;
using platform::testing::DopiszWiersz;
using platform::testing::DopiszWierszBiezacy;
using F = FunkcjeRozliczenia;

// Clearing the currency cache before a test keeps currency data read by an earlier one, such as
// the factor of 100 given to HUF, from deciding the conversions of the next.
class Wartosci : public FirmaRozliczen {
 protected:
  void SetUp() override {
    FirmaRozliczen::SetUp();
    Waluta::resetCache();
  }
};

// WARTOSC_R and WARTOSC_Z are kept in the row's own currency, and the home amounts come from KURS:
// 100 × 4.30 = 430 due, 40 × 4.30 = 172 paid, 258 left, which is 60 EUR at the same rate.
TEST_P(Wartosci, EuroRowInBothCurrencies) {
  dokument("DZIENNIK", {{kolumny::DZIENNIK::WALUTA, "EUR"},
                        {kolumny::DZIENNIK::KURS, d("4.30")},
                        {kolumny::DZIENNIK::WARTOSC_R, 100},
                        {kolumny::DZIENNIK::WARTOSC_Z, 40}});
  EXPECT_EQ(F::wartoscRozrachunku(), d("430.00"));
  EXPECT_EQ(F::wartoscRozrachunkuWWalucie(), 100);
  EXPECT_EQ(F::zaplacono(), 172);
  EXPECT_EQ(F::zaplaconoWWalucie(), 40);
  EXPECT_EQ(F::doZaplaty(), 258);
  EXPECT_EQ(F::doZaplatyWWalucie(), 60);
  EXPECT_TRUE(F::niedoplata());
  EXPECT_FALSE(F::nadplata());
  EXPECT_FALSE(F::rozliczony());
  EXPECT_TRUE(F::nieRozliczony());
}

// An intra-Community acquisition in a purchase register: its VAT is the buyer's, not the contractor's.
TEST_P(Wartosci, AcquisitionVatIsLeftOutUnlessSettledWithTheContractor) {
  // REJESTR 2 with TYP_FAKT 1 makes the row an acquisition in a purchase register: of the gross
  // 1230 only the net 1000 is owed to the contractor.
  const Pola wnt{{kolumny::DZIENNIK::REJESTR, 2},
                 {kolumny::DZIENNIK::TYP_FAKT, 1},
                 {kolumny::DZIENNIK::NETTO22, 1000},
                 {kolumny::DZIENNIK::VAT22, 230},
                 {kolumny::DZIENNIK::BRUTTO, 1230}};
  dokument("DZIENNIK", wnt);
  EXPECT_EQ(F::wartoscRozrachunku(), 1000);
  EXPECT_EQ(F::vatRozrachunku(), 0);
  // The flag alone does not decide: the VAT counts only for documents dated up to and including
  // the given day. With kData as that day the 230 is included; with the day before it is left out
  // again.
  firma().vatPodlegaRozrachunkowi = true;
  firma().vatPodlegaRozrachunkowiDoDnia = kData;
  EXPECT_EQ(F::wartoscRozrachunku(), 1230);
  EXPECT_EQ(F::vatRozrachunku(), 230);
  firma().vatPodlegaRozrachunkowiDoDnia = kData - 1;
  EXPECT_EQ(F::wartoscRozrachunku(), 1000) << "a document dated the day after";
  EXPECT_EQ(F::vatRozrachunku(), 0);

  // The settings still leave the VAT out at this point. A value stored in WARTOSC_R is
  // nevertheless returned as it is, 1230, while vatRozrachunku goes on following the document's
  // kind and gives 0.
  dokument("DZIENNIK", wnt);
  platform::ForceRecLock();
  platform::FieldPut(kolumny::DZIENNIK::WARTOSC_R, 1230);
  platform::RecUnlock();
  EXPECT_EQ(F::wartoscRozrachunku(), 1230) << "a stored value wins";
  EXPECT_EQ(F::vatRozrachunku(), 0);
}

// The two rows differ only in REJESTR: in register 1 the 230 of VAT is taken off the gross value,
// and with register 0 the same invoice keeps it.
TEST_P(Wartosci, ReverseChargeKeepsItsVatOutsideTheRegisters) {
  dokument("DZIENNIK", {{kolumny::DZIENNIK::REJESTR, 1},
                        {kolumny::DZIENNIK::TYP_FAKT, 2},
                        {kolumny::DZIENNIK::NETTO22, 1000},
                        {kolumny::DZIENNIK::VAT22, 230},
                        {kolumny::DZIENNIK::BRUTTO, 1230}});
  EXPECT_EQ(F::wartoscRozrachunku(), 1000);
  dokument("DZIENNIK", {{kolumny::DZIENNIK::REJESTR, 0},
                        {kolumny::DZIENNIK::TYP_FAKT, 2},
                        {kolumny::DZIENNIK::NETTO22, 1000},
                        {kolumny::DZIENNIK::VAT22, 230},
                        {kolumny::DZIENNIK::BRUTTO, 1230}});
  EXPECT_EQ(F::wartoscRozrachunku(), 1230);
  EXPECT_EQ(F::vatRozrachunku(), 230);
}

// The net and the VAT are rounded separately: 1.00 × 4.3215 gives 4.32 and 0.23 × 4.3215 gives
// 0.99, together 5.31. Converting the gross 1.23 in one step would give 5.32, and the parts would
// no longer add up to the total.
TEST_P(Wartosci, StockInvoiceInEuroConvertsNetAndVatApart) {
  naglowek("FA ", 1,
           {{kolumny::DZIENNIK::WALUTA, "EUR"},
            {kolumny::DZIENNIK::KURS, d("4.3215")},
            {kolumny::OBROTYD::WARTOSC_F, d("1.23")},
            {kolumny::OBROTYD::WARTOSC_D, d("1.00")}});
  EXPECT_EQ(F::wartoscRozrachunku(), d("5.31")) << "4.32 + 0.99, not 5.32";
  EXPECT_EQ(F::wartoscRozrachunkuWWalucie(), d("1.23"));
  EXPECT_EQ(F::vatRozrachunku(), d("0.99"));
  // The argument true asks for the amount in the document's currency: 1.23 - 1.00 = 0.23.
  EXPECT_EQ(F::vatRozrachunku(true), d("0.23"));
  // Here the invoice is found by year, symbol, month and number, not through the current row, and
  // the value is in its own currency. A number that does not exist gives 0.
  EXPECT_EQ(F::wartoscRozrachunkuDokumentuMagazynowego(2024, "FA ", 3, 1), d("1.23"));
  EXPECT_EQ(F::wartoscRozrachunkuDokumentuMagazynowego(2024, "FA ", 3, 2), 0);
}

TEST_P(Wartosci, FarmersInvoiceLosesThePromotionFund) {
  // This item line shares its year, symbol, month and number with the header added below, which
  // ties the two together.
  DopiszWiersz("OBROTYT", {{kolumny::OBROTYT::ROK, 2024},
                           {kolumny::OBROTYT::SYMBOL, "RR "},
                           {kolumny::OBROTYT::MIESIAC, 3},
                           {kolumny::OBROTYT::NUMER, 4},
                           {kolumny::OBROTYT::INDEX, "ZBOZE"},
                           {kolumny::OBROTYT::ILOSC, 1},
                           {kolumny::OBROTYT::CENA, 1000},
                           {kolumny::OBROTYT::STAWKAVAT, 7}});
  naglowek("RR ", 4, {{kolumny::OBROTYD::WARTOSC_F, 1070}, {kolumny::OBROTYD::WARTOSC_D, 1000}});
  // The gross 1070 is lowered by 1, a thousandth of the net 1000.
  EXPECT_EQ(F::wartoscRozrachunku(), 1069);
  EXPECT_EQ(F::wartoscRozrachunkuWWalucie(), 1069);
  EXPECT_FALSE(F::rozliczony());
  // The paid amount is set to the full gross, 1 more than the settlement value. It has to be
  // reported as 1069; otherwise a farmer's invoice paid in full would show as overpaid by 1 and
  // not as settled.
  platform::ForceRecLock();
  platform::FieldPut(kolumny::OBROTYD::WARTOSC_Z, 1070);
  platform::RecUnlock();
  EXPECT_EQ(F::zaplacono(), 1069) << "paid in full counts as the settlement value";
  EXPECT_TRUE(F::rozliczony());
}

// Exactly one of the three states holds in each case. With signs kept, -120 is less than -100 and
// would look underpaid, and 0 would look overpaid, so the comparison has to go by magnitude.
TEST_P(Wartosci, CorrectionIsUnderpaidSettledOrOverpaidByMagnitude) {
  const struct {
    int zaplacono;
    bool niedoplata, rozliczony, nadplata;
  } przypadki[] = {{0, true, false, false}, {-100, false, true, false}, {-120, false, false, true}};
  for (const auto& p : przypadki) {
    // A new row is added for each case and becomes the current one. The calls below have no day,
    // so they read that row's own WARTOSC_Z, and the rows of earlier cases do not disturb them.
    dokument("DZIENNIK", {{kolumny::DZIENNIK::WARTOSC_R, -100}, {kolumny::DZIENNIK::WARTOSC_Z, p.zaplacono}});
    EXPECT_EQ(F::niedoplata(), p.niedoplata) << p.zaplacono;
    EXPECT_EQ(F::rozliczony(), p.rozliczony) << p.zaplacono;
    EXPECT_EQ(F::nadplata(), p.nadplata) << p.zaplacono;
  }
}

// With a day given, the payments dated up to and including it are added up and WARTOSC_Z is
// ignored: 50 on 5 March, 100 on 10 March. The stored 0 is there to make the two sources disagree.
TEST_P(Wartosci, PaymentsAsOfADay) {
  zaplata(50, Date::fromYmd(2024, 3, 1));
  zaplata(50, Date::fromYmd(2024, 3, 10));
  dokument("DZIENNIK", {{kolumny::DZIENNIK::BRUTTO, 100}, {kolumny::DZIENNIK::WARTOSC_Z, 0}});
  EXPECT_EQ(F::zaplacono(false, Date::fromYmd(2024, 3, 5), 2024), 50);
  EXPECT_TRUE(F::niedoplata(Date::fromYmd(2024, 3, 5), 2024));
  EXPECT_TRUE(F::rozliczony(Date::fromYmd(2024, 3, 10), 2024));
  EXPECT_TRUE(F::niedoplata()) << "without a day the row's WARTOSC_Z decides";
}

// A foreign payment counts at its own rate, or the document's, with the currency's factor.
TEST_P(Wartosci, ForeignPaymentsAtTheirRateAndFactor) {
  // The factor says how many units the rate is quoted for: 10,000 × 1.0950 / 100 = 109.50. Without
  // it the payment would count as 10,950.
  waluta("HUF", 100);
  zaplata(10000, Date::fromYmd(2024, 3, 5), "HUF", d("1.0950"));
  dokument("DZIENNIK", {{kolumny::DZIENNIK::BRUTTO, d("109.50")}});
  EXPECT_EQ(F::zaplacono(false, Date::fromYmd(2024, 3, 31), 2024), d("109.50"))
      << "10,000 HUF at 1.0950 per 100";
  // The same sum must come out when the document is found by its key as when it is the current
  // row.
  EXPECT_EQ(F::zaplaconoZaDokument(2024, "ABC", "FV 1", kData), d("109.50"));
  EXPECT_EQ(F::dataZaplaty("ABC", "FV 1", kData, 2024), Date::fromYmd(2024, 3, 5)) << "paid in full at home";
}

TEST_P(Wartosci, EuroPaymentWithoutItsRateTakesTheDocumentsRate) {
  // This payment has its own rate, 4.25, which goes before the document's 4.30, so it counts as
  // 425.
  zaplata(100, Date::fromYmd(2024, 3, 5), "EUR", d("4.25"));
  dokument("DZIENNIK", {{kolumny::DZIENNIK::WALUTA, "EUR"},
                        {kolumny::DZIENNIK::KURS, d("4.30")},
                        {kolumny::DZIENNIK::WARTOSC_R, 200}});
  EXPECT_EQ(F::zaplacono(false, Date::fromYmd(2024, 3, 31), 2024), 425);
  EXPECT_EQ(F::zaplaconoZaDokument(2024, "ABC", "FV 1", kData), 425);
  // With no rate of its own, this payment takes the document's: 100 × 4.30 = 430, and 425 + 430 =
  // 855. In euro the rates play no part, and the two make 200.
  zaplata(100, Date::fromYmd(2024, 3, 6), "EUR");
  EXPECT_EQ(F::zaplacono(false, Date::fromYmd(2024, 3, 31), 2024), 855);
  EXPECT_EQ(F::zaplaconoZaDokument(2024, "ABC", "FV 1", kData), 855);
  EXPECT_EQ(F::zaplaconoZaDokumentWWalucie(2024, "ABC", "FV 1", kData), 200);

  // A row of a document that is nowhere (a work table's row), paid without a rate: as it stands.
  zarejestrujTabeleTestowe();
  DopiszWiersz("ZAPLATK", {{kolumny::ZAPLATK::NAZWA_SKR, "ABC"},
                           {kolumny::ZAPLATK::NUMER_DOK, "FV 9"},
                           {kolumny::ZAPLATK::DATA_DOK, kData},
                           {kolumny::ZAPLATK::DATA, kData},
                           {kolumny::ZAPLATK::KWOTA, 100},
                           {kolumny::ZAPLATK::WALUTA, "EUR"}});
  // The work table's row becomes the current one, and its payment is found by contractor, number
  // and date. No document FV 9 exists to supply a rate, so the 100 EUR counts as 100.
  DopiszWierszBiezacy("WIERSZTEST", {{kolumny::DZIENNIK::NAZWA_SKR, "ABC"},
                                     {kolumny::DZIENNIK::NUMER_DOK, "FV 9"},
                                     {kolumny::DZIENNIK::DATA, kData}});
  EXPECT_EQ(F::zaplacono(false, Date::fromYmd(2024, 3, 31), 2024), 100);
}

// A foreign-currency row without its rate has no home value; it is judged in its own currency.
TEST_P(Wartosci, ForeignRowWithoutRateIsJudgedInItsCurrency) {
  // KURS is left out, so the home value is 0. Judged at home, 0 paid of 0 due would pass for
  // settled; judged in euro it is 0 of 100, underpaid.
  dokument("DZIENNIK", {{kolumny::DZIENNIK::WALUTA, "EUR"},
                        {kolumny::DZIENNIK::WARTOSC_R, 100},
                        {kolumny::DZIENNIK::WARTOSC_Z, 0}});
  EXPECT_EQ(F::wartoscRozrachunku(), 0);
  EXPECT_TRUE(F::niedoplata());
  EXPECT_FALSE(F::rozliczony()) << "unpaid is not settled";
  // Payments as of a day follow the same rule: 60 of 100 EUR is still underpaid, and the next 40
  // settles it although there is no rate anywhere.
  zaplata(60, Date::fromYmd(2024, 3, 5), "EUR");
  EXPECT_TRUE(F::niedoplata(Date::fromYmd(2024, 3, 31), 2024));
  zaplata(40, Date::fromYmd(2024, 3, 6), "EUR");
  EXPECT_TRUE(F::rozliczony(Date::fromYmd(2024, 3, 31), 2024));
  dokument("DZIENNIK", {{kolumny::DZIENNIK::WALUTA, "EUR"},
                        {kolumny::DZIENNIK::WARTOSC_R, 100},
                        {kolumny::DZIENNIK::WARTOSC_Z, 100}});
  EXPECT_TRUE(F::rozliczony());
}

TEST_P(Wartosci, DocumentSumsCurrencyAndKind) {
  // The entered row comes first and alone, so its USD is the answer until a posted row appears;
  // after that the posted row decides both the currency and the settlement kind.
  dokument("WPISY", {{kolumny::WPISY::WALUTA, "USD"},
                     {kolumny::WPISY::ROZL_TYP, 1},
                     {kolumny::WPISY::NETTO22, 100},
                     {kolumny::WPISY::VAT22, 23},
                     {kolumny::WPISY::BRUTTO, 123}});
  EXPECT_EQ(F::walutaDokumentu(2024, "ABC", "FV 1", kData), "USD");
  dokument("DZIENNIK", {{kolumny::DZIENNIK::WALUTA, "EUR"},
                        {kolumny::DZIENNIK::ROZL_TYP, 2},
                        {kolumny::DZIENNIK::NETTO22, 200},
                        {kolumny::DZIENNIK::VAT22, 46},
                        {kolumny::DZIENNIK::BRUTTO, 246}});
  dokument("DZIENNIK", {{kolumny::DZIENNIK::ROZL_TYP, 0},
                        {kolumny::DZIENNIK::BRUTTO, 1000}});  // not settled: takes no part
  EXPECT_EQ(F::walutaDokumentu(2024, "ABC", "FV 1", kData), "EUR");
  EXPECT_EQ(F::walutaDokumentu(2024, "ABC", "FV 2", kData), "");
  EXPECT_EQ(F::typRozliczeniaDokumentu(2024, "ABC", "FV 1", kData), 2) << "the posted row wins";
  EXPECT_EQ(F::typRozliczeniaDokumentu(2024, "ABC", "FV 2", kData), 0);
  // The entered and the posted row are added as they stand, 123 + 246 = 369; the posted one alone
  // gives 246. The 1000 of the row with ROZL_TYP 0 is in neither sum.
  EXPECT_EQ(F::wartoscRozrachunkuDokumentu(2024, "ABC", "FV 1", kData), 369);
  EXPECT_EQ(F::wartoscRozrachunkuDokumentuTylkoZaksiegowana(2024, "ABC", "FV 1", kData), 246);
  // The pair holds the net sum first, 100 + 200, then the gross sum, 123 + 246.
  EXPECT_EQ(F::wartoscNettoBruttoDokumentuWWalucie(2024, "ABC", "FV 1", kData),
            (std::array<Decimal, 2>{300, 369}));
  // The optional tells "no row counted" apart from a row whose currency is blank. It has to be
  // reset before the second call, because that call leaves it untouched and the old EUR would
  // remain.
  std::optional<std::string> waluta;
  F::wartoscRozrachunkuDokumentu(2024, "ABC", "FV 1", kData, &waluta);
  EXPECT_EQ(waluta, "EUR") << "the currency of the last row counted";
  waluta.reset();
  F::wartoscRozrachunkuDokumentu(2024, "ABC", "FV 9", kData, &waluta);
  EXPECT_FALSE(waluta) << "untouched when no row counts";
  // There are no payments, so the whole sum is still to be paid.
  EXPECT_EQ(F::doZaplatyDokument(2024, "ABC", "FV 1", kData), 369);
}

// Unknown keys give a result and not an error: three blanks for a contractor that does not exist,
// an empty text for an unknown account.
TEST_P(Wartosci, ContractorsRepresentativeAndAccountCurrency) {
  DopiszWiersz("KLIENT", {{kolumny::KLIENT::NAZWA_SKR, "ABC"}, {kolumny::KLIENT::PRZED_HAND, "JK"}});
  DopiszWiersz("KONTAB",
               {{kolumny::KONTAB::KONTO, "PL61109010140000071219812874"}, {kolumny::KONTAB::WALUTA, "EUR"}});
  EXPECT_EQ(F::PrzedstawicielHandlowy("ABC"), "JK ") << "the code's three characters, as a missing one's";
  EXPECT_EQ(F::PrzedstawicielHandlowy("XYZ"), "   ");
  EXPECT_EQ(F::walutaKonta("PL61109010140000071219812874"), "EUR");
  EXPECT_EQ(F::walutaKonta("PL00"), "");
}

// A company made when the representative's code took 20 characters keeps that column: its codes read as
// the three-character code (the server pads its char(20) with blanks), a longer one whole, never cut,
// also after another field of the row is saved; a new code longer than three is refused.
TEST_P(Wartosci, RepresentativeCodesOfTheEarlierWiderColumn) {
  // The company's data has to be closed before the old table is made by hand behind the data
  // layer; the calls further down open it again and meet the wider column.
  platform::CloseCompanyData(root());
  // This is a copy, so widening the column here leaves the shared dictionary with its three
  // characters; that difference is what the test is about.
  platform::TableDef dawna = *platform::DataDictionary::instance().table("KLIENT");
  int skrot = 0, przedstawiciel = 0;
  for (size_t i = 0; i < dawna.columns.size(); ++i) {
    // Column numbers count from 1, so 0 means "not found", and the product checked below is 0 if
    // either column is missing.
    if (dawna.columns[i].name == "NAZWA_SKR") skrot = static_cast<int>(i) + 1;
    if (dawna.columns[i].name == "PRZED_HAND") {
      dawna.columns[i].width = 20;
      przedstawiciel = static_cast<int>(i) + 1;
    }
  }
  ASSERT_GT(skrot * przedstawiciel, 0);
  // The rows are written through the common database interface with the old definition, so both
  // backends get the same table and the same codes.
  auto wpisz = [&](platform::data::Database& db) {
    db.ensureTable(dawna);
    db.insert(dawna, "KLIENT", {{skrot, Value("ABC")}, {przedstawiciel, Value("JK")}});
    db.insert(dawna, "KLIENT", {{skrot, Value("XYZ")}, {przedstawiciel, Value("KOWALSKI12")}});
  };
  // Each branch keeps its connection in its own block, so it is closed before the checks read the
  // data through the normal layer. The file backend needs its database file made first.
  if (isSql()) {
    platform::data::PostgresDatabase db(platform::testing::TestCompany::pgConninfo(), schema());
    wpisz(db);
  } else {
    const std::string plik = root() + platform::kDatabaseFileName;
    platform::data::MakeDatabaseFile(plik);
    platform::data::SqliteDatabase db(plik);
    wpisz(db);
  }
  EXPECT_EQ(F::PrzedstawicielHandlowy("ABC"), "JK ");
  EXPECT_EQ(F::PrzedstawicielHandlowy("XYZ"), "KOWALSKI12");

  // Only MIASTO is changed, yet the row saved holds a code longer than the dictionary's three
  // characters. Saving must not cut KOWALSKI12 to that width.
  platform::KontekstZbioru q;
  ASSERT_TRUE(q.zapytanie("FROM KLIENT WHERE NAZWA_SKR={1}", {std::string("XYZ")}));
  ASSERT_TRUE(platform::RecLock());
  platform::FieldPut(kolumny::KLIENT::MIASTO, "Płock");
  platform::RecUnlock();
  EXPECT_EQ(F::PrzedstawicielHandlowy("XYZ"), "KOWALSKI12") << "saving the row keeps the code";

  ASSERT_TRUE(q.zapytanie("FROM KLIENT WHERE NAZWA_SKR={1}", {std::string("ABC")}));
  ASSERT_TRUE(platform::RecLock());
  // The limit is checked when the field is set, not when the row is saved. After the refusal the
  // lock is still held, so a code that fits can be put into the same row and saved.
  EXPECT_THROW(platform::FieldPut(kolumny::KLIENT::PRZED_HAND, "ABCD"), platform::DataError);
  platform::FieldPut(kolumny::KLIENT::PRZED_HAND, "MN");
  platform::RecUnlock();
  EXPECT_EQ(F::PrzedstawicielHandlowy("ABC"), "MN ");
}

// The methods are called by name from expression text and work on the current row, so the results
// match the direct calls: 258 left at home, and 100 when .T. asks for the row's own currency.
TEST_P(Wartosci, ReachedByNameOnTheCurrentRow) {
  dokument("DZIENNIK", {{kolumny::DZIENNIK::WALUTA, "EUR"},
                        {kolumny::DZIENNIK::KURS, d("4.30")},
                        {kolumny::DZIENNIK::WARTOSC_R, 100},
                        {kolumny::DZIENNIK::WARTOSC_Z, 40}});
  EXPECT_EQ(platform::EvaluateText("FunkcjeRozliczenia():doZaplaty()"), Value(Decimal(258)));
  EXPECT_EQ(platform::EvaluateText("FunkcjeRozliczenia():wartoscRozrachunku(.T.)"), Value(Decimal(100)));
  EXPECT_EQ(platform::EvaluateText("FunkcjeRozliczenia():niedoplata()"), Value(true));
  EXPECT_EQ(platform::EvaluateText("FunkcjeRozliczenia():walutaDokumentu(2024, 'ABC', 'FV 1', DATA)"),
            Value("EUR"));
  // The gap between the commas leaves the payment form out, so method 0 with 14 calendar days
  // applies. DATA is the current row's field, equal to kData.
  EXPECT_EQ(platform::EvaluateText("FunkcjeRozliczenia():obliczTerminZaplaty(DATA, , 0, 14)"),
            Value(kData + 14));
}

// Running on both backends matters most for the wider column above, where one of them pads stored
// text with blanks.
KSIEGI_BOTH_BACKENDS(Wartosci);

}  // namespace
}  // namespace podstawy::testy
