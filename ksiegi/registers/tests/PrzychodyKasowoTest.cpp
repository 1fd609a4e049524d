// The cash method of income tax in the lump-sum register (from 2025): each payment enters in its month
// with its shares of the VAT rates and the lump-sum column, the last one the rest; the unpaid rest
// enters on the 730th day.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "ksiegi/registers/lump-sum/EwidencjaPrzychodow.h"
#include "ksiegi/registers/tests/FirmaRyczaltowa.h"
#include "platform/data/DataLayer.h"
#include "platform/testing/LinieRoku.h"

namespace ksiegi::testy {
namespace {

using platform::testing::n;

class PrzychodyKasowoTest : public FirmaRyczaltowa {
 protected:
  void SetUp() override {
    FirmaRyczaltowa::SetUp();
    if (IsSkipped()) return;
    utworzRok(2027);
    for (const char* rok : {"2025", "2027"}) {
      dopisz("ROK", {{"ROK_KS", rok}, {"STAWKAR1", "17"}, {"STAWKAR2", "15"}, {"STAWKAR6", "8.5"}});
      dopisz("FIRMA", {{"KAS_PIT", "T"}}, std::stoi(rok));
    }
    setYear(2025);
  }
  // K's invoice of 5 March 2025 taxed on payment: 100.00 net at 23 %, the lump sum at 17 % on the net
  // (or those lump-sum columns).
  static void faktura(const char* numer, const Kolumny& kolumny = {{"KSIEGA", "1"}, {"K_7", "100.00"}}) {
    Kolumny wiersz{
        {"NAZWA_SKR", "K"},          {"NIP", "1234563218"}, {"NUMER_DOK", numer},  {"DATA", "2025-03-05"},
        {"DATA_ZDAR", "2025-03-05"}, {"DZIEN", "5"},        {"MIES_KS", "3"},      {"REJESTR", "1"},
        {"ROZL_TYP", "1"},           {"KAS_PIT", "T"},      {"NETTO22", "100.00"}, {"VAT22", "23.00"},
        {"BRUTTO", "123.00"}};
    wiersz.insert(wiersz.end(), kolumny.begin(), kolumny.end());
    dopisz("DZIENNIK", wiersz, 2025);
  }
  // K's revenue of 15 March 2025 outside the VAT registers, 1000.00 in column 8, of which the settlements
  // hold that much paid as of today.
  static void przychod(const char* numer, const char* zaplacono) {
    dopisz("DZIENNIK",
           {{"NAZWA_SKR", "K"},
            {"NIP", "1234563218"},
            {"NUMER_DOK", numer},
            {"DATA", "2025-03-15"},
            {"DATA_ZDAR", "2025-03-15"},
            {"DZIEN", "15"},
            {"MIES_KS", "3"},
            {"REJESTR", "0"},
            {"ROZL_TYP", "1"},
            {"KAS_PIT", "T"},
            {"KSIEGA", "2"},
            {"K_8", "1000.00"},
            {"BRUTTO", "1000.00"},
            {"WARTOSC_Z", zaplacono}},
           2025);
  }
  // A payment of K's document of that number and date (in that currency, when one is given).
  static void zaplata(const char* numer, const char* dataDok, const char* data, const char* kwota,
                      const char* waluta = nullptr) {
    Kolumny wiersz{
        {"NAZWA_SKR", "K"}, {"NUMER_DOK", numer}, {"DATA_DOK", dataDok}, {"DATA", data}, {"KWOTA", kwota}};
    if (waluta) wiersz.emplace_back("WALUTA", waluta);
    dopisz("ZAPLATK", wiersz, 2025);
  }
};

TEST_P(PrzychodyKasowoTest, ThreePaymentsShareTheInvoiceAndTheLastTakesTheRest) {
  faktura("F/1");
  const std::vector<std::pair<const char*, const char*>> zaplaty{
      {"2025-04-10", "50.00"}, {"2025-05-10", "30.00"}, {"2025-06-10", "43.00"}};
  for (const auto& [data, kwota] : zaplaty) zaplata("F/1", "2025-03-05", data, kwota);
  EXPECT_TRUE(przychody(2025, 3, 3).empty()) << "the invoice itself enters by its payments only";
  const std::vector<std::vector<const char*>> oczekiwane{
      {"50", "40.65", "9.35"}, {"30", "24.39", "5.61"}, {"43", "34.96", "8.04"}};
  for (int m = 4; m <= 6; ++m) {
    SCOPED_TRACE(m);
    const auto w = przychody(2025, m, m);
    ASSERT_EQ(w.size(), 1u);
    const auto& o = oczekiwane[m - 4];
    EXPECT_EQ(n(w[0].at("BRUTTO")), n(o[0]));
    EXPECT_EQ(n(w[0].at("NETTO22")), n(o[1]));
    EXPECT_EQ(n(w[0].at("VAT22")), n(o[2]));
    EXPECT_EQ(n(w[0].at("K_7")), n(o[1])) << "the lump-sum column on the net";
    EXPECT_EQ(n(w[0].at("K_7_WSP")), n(o[1]));
    EXPECT_EQ(w[0].at("DATA_ZDAR"), zaplaty[m - 4].first);
  }
}

TEST_P(PrzychodyKasowoTest, TheRestUnpaidEntersOnThe730thDay) {
  przychod("R/1", "400.00");
  zaplata("R/1", "2025-03-15", "2025-05-01", "400.00");
  const auto maj = przychody(2025, 5, 5);
  ASSERT_EQ(maj.size(), 1u);
  EXPECT_EQ(n(maj[0].at("K_8")), 400);
  setYear(2027);
  const auto marzec = przychody(2027, 3, 3);
  ASSERT_EQ(marzec.size(), 1u);
  EXPECT_EQ(n(marzec[0].at("K_8")), 600);
  EXPECT_EQ(n(marzec[0].at("BRUTTO")), 600);
  EXPECT_EQ(marzec[0].at("DATA_ZDAR"), "2027-03-15");
}

// Revenue of 1000.00 of 15 March 2025 paid 400.00 in May 2025 and the rest on or after its 730th day (15
// March 2027): those late payments enter nothing, so the 600.00 unpaid the day before enters on that
// day. Counted as paid (the settlements' paid amount of today), they left less or nothing to enter, and
// the revenue never reached the register whole. One paid over its value before that day has nothing
// left: no row, where the overpayment entered as negative revenue.
TEST_P(PrzychodyKasowoTest, TheRestUnpaidTheDayBeforeThe730thEntersWhateverWasPaidLater) {
  struct Przypadek {
    const char* numer;
    const char* zaplacono;
    std::vector<std::pair<const char*, const char*>> pozniej;
    const char* marzec;  // its row in March 2027, none when null
  };
  const std::vector<Przypadek> przypadki{
      {"R/1", "1000.00", {{"2027-03-20", "600.00"}}, "R/1 15 600"},
      {"R/2", "1000.00", {{"2027-03-15", "600.00"}}, "R/2 15 600"},
      {"R/3", "700.00", {{"2027-03-15", "100.00"}, {"2027-04-02", "200.00"}}, "R/3 15 600"},
      {"R/4", "1200.00", {{"2026-05-04", "800.00"}}, nullptr}};
  std::vector<std::string> oczekiwane;
  for (const Przypadek& p : przypadki) {
    przychod(p.numer, p.zaplacono);
    zaplata(p.numer, "2025-03-15", "2025-05-01", "400.00");
    for (const auto& [data, kwota] : p.pozniej) zaplata(p.numer, "2025-03-15", data, kwota);
    if (p.marzec) oczekiwane.emplace_back(p.marzec);
  }
  setYear(2027);
  const auto wiersze = [](int m) {
    std::vector<std::string> out;
    for (const auto& w : przychody(2027, m, m))
      out.push_back(w.at("NUMER_DOK") + " " + w.at("DZIEN") + " " + w.at("K_8"));
    return out;
  };
  EXPECT_EQ(wiersze(3), oczekiwane);
  EXPECT_EQ(wiersze(4), std::vector<std::string>{});
}

TEST_P(PrzychodyKasowoTest, PaymentsOfOneMonthNeverTakeMoreThanTheInvoice) {
  faktura("F/2");
  // Paid twice over within April: the second payment settles only the 23.00 the first one left.
  for (const char* data : {"2025-04-05", "2025-04-20"}) zaplata("F/2", "2025-03-05", data, "100.00");
  const auto w = przychody(2025, 4, 4);
  ASSERT_EQ(w.size(), 2u);
  // 100.00: R2(100 / 1.23) = 81.30 net, 18.70 VAT; the rest 23.00 completes the invoice: 100.00 - 81.30
  // = 18.70 net, 23.00 - 18.70 = 4.30 VAT.
  EXPECT_EQ(n(w[0].at("BRUTTO")), n("100.00"));
  EXPECT_EQ(n(w[0].at("NETTO22")), n("81.30"));
  EXPECT_EQ(n(w[1].at("BRUTTO")), n("23.00"));
  EXPECT_EQ(n(w[1].at("NETTO22")), n("18.70"));
  EXPECT_EQ(n(w[1].at("VAT22")), n("4.30"));
  EXPECT_EQ(n(w[0].at("K_7")) + n(w[1].at("K_7")), n("100.00")) << "the lump-sum column counts the net once";
}

// A payment dated before its invoice counts on the invoice's date, and there it is that day's payment,
// not one of its own earlier ones: 15.00 paid on 2 March enters on the 5th as R2(15 / 1.23) = 12.20 net
// and 2.80 VAT (counted twice over it came to R2(30 / 1.23) - 12.20 = 12.19), and 108.00 of the 20th the
// rest, 87.80 and 20.20. The lump-sum column of the 5th takes that net (the 20th's is compared with the
// completing payments below).
TEST_P(PrzychodyKasowoTest, APaymentBeforeTheInvoiceTakesItsShareOnceOnTheInvoicesDate) {
  faktura("F/5");
  zaplata("F/5", "2025-03-05", "2025-03-02", "15.00");
  zaplata("F/5", "2025-03-05", "2025-03-20", "108.00");
  const auto w = przychody(2025, 3, 3);
  const std::vector<std::vector<const char*>> oczekiwane{{"5", "15.00", "12.20", "2.80"},
                                                         {"20", "108.00", "87.80", "20.20"}};
  ASSERT_EQ(w.size(), oczekiwane.size());
  for (size_t i = 0; i < w.size(); ++i) {
    SCOPED_TRACE(oczekiwane[i][0]);
    EXPECT_EQ(w[i].at("DZIEN"), oczekiwane[i][0]);
    EXPECT_EQ(n(w[i].at("BRUTTO")), n(oczekiwane[i][1]));
    EXPECT_EQ(n(w[i].at("NETTO22")), n(oczekiwane[i][2]));
    EXPECT_EQ(n(w[i].at("VAT22")), n(oczekiwane[i][3]));
  }
  EXPECT_EQ(n(w[0].at("K_7")), n("12.20"));
}

// Paid twice over across months: May's payment finds the 23.00 April's left, as within one month; so
// too in a company with a rental account, whose May build walks the payments from the year's start.
TEST_P(PrzychodyKasowoTest, PaymentsOfLaterMonthsNeverTakeMoreThanTheInvoiceLeft) {
  for (const std::string numer : {"F/3", "F/4"}) {
    SCOPED_TRACE(numer);
    if (numer == "F/4") dopisz("KONTA", {{"KONTO", "750"}, {"NAJEM_TYP", "1"}}, 2025);
    faktura(numer.c_str());
    for (const char* data : {"2025-04-05", "2025-05-20"})
      zaplata(numer.c_str(), "2025-03-05", data, "100.00");
    std::vector<std::map<std::string, std::string>> w;
    for (const auto& wiersz : przychody(2025, 5, 5))
      if (wiersz.at("NUMER_DOK") == numer) w.push_back(wiersz);
    ASSERT_EQ(w.size(), 1u);
    EXPECT_EQ(n(w[0].at("BRUTTO")), n("23.00"));
    EXPECT_EQ(n(w[0].at("NETTO22")), n("18.70"));
    EXPECT_EQ(n(w[0].at("VAT22")), n("4.30"));
    EXPECT_EQ(n(w[0].at("K_7")), n("18.70")) << "April's 81.30 and May's share make the net once";
  }
}

// Paid 15.00 and then the rest, 108.00, the invoice's net 100.00 is 12.20 and 87.80: each lump-sum column
// takes its share of the first payment's net and the rest of the second's, adding up to the invoice's
// column (restated at the second payment's ratio the first took 12.19, and its column came to 100.01):
// paid across months, before the invoice's date, and split 60.00 and 40.00 over two rates.
TEST_P(PrzychodyKasowoTest, TheCompletingPaymentLeavesEachColumnExactlyTheInvoices) {
  struct Przypadek {
    const char* numer;
    Kolumny kolumny;
    std::vector<std::pair<const char*, const char*>> zaplaty;
  };
  const Kolumny jedna{{"KSIEGA", "1"}, {"K_7", "100.00"}};
  const Kolumny dwie{{"KSIEGA", "1"}, {"K_7", "60.00"}, {"K_8", "40.00"}};
  const std::vector<Przypadek> przypadki{
      {"M/1", jedna, {{"2025-04-10", "15.00"}, {"2025-05-10", "108.00"}}},
      {"M/2", jedna, {{"2025-03-02", "15.00"}, {"2025-03-20", "108.00"}}},
      {"M/3", dwie, {{"2025-04-10", "15.00"}, {"2025-05-10", "108.00"}}},
      {"M/4", dwie, {{"2025-04-10", "15.00"}, {"2025-04-20", "15.00"}, {"2025-06-10", "93.00"}}}};
  for (const Przypadek& p : przypadki) {
    faktura(p.numer, p.kolumny);
    for (const auto& [data, kwota] : p.zaplaty) zaplata(p.numer, "2025-03-05", data, kwota);
  }
  std::map<std::string, std::map<std::string, platform::Decimal>> sumy;
  for (int m = 3; m <= 6; ++m)
    for (const auto& w : przychody(2025, m, m))
      for (const char* k : {"K_7", "K_8", "NETTO22", "BRUTTO"})
        if (!w.at(k).empty()) sumy[w.at("NUMER_DOK")][k] += n(w.at(k));
  for (const Przypadek& p : przypadki) {
    SCOPED_TRACE(p.numer);
    EXPECT_EQ(sumy[p.numer]["NETTO22"], n("100.00"));
    EXPECT_EQ(sumy[p.numer]["BRUTTO"], n("123.00"));
    for (const char* k : {"K_7", "K_8"}) {
      const std::string wartosc = platform::testing::Kolumna(p.kolumny, k);
      EXPECT_EQ(sumy[p.numer][k], n(wartosc.empty() ? "0" : wartosc.c_str())) << k;
    }
  }
}

// A day whose payments come to nothing (a payment of 0.00, or one returned the same day) takes nothing of
// the invoice's lump-sum column: it took the whole column, and the invoice's net was counted twice over.
TEST_P(PrzychodyKasowoTest, ADayWhosePaymentsComeToNothingTakesNothing) {
  const std::vector<std::pair<const char*, std::vector<const char*>>> przypadki{{"N/1", {"0.00"}},
                                                                                {"N/2", {"50.00", "-50.00"}}};
  for (const auto& [numer, kwoty] : przypadki) {
    faktura(numer);
    for (const char* kwota : kwoty) zaplata(numer, "2025-03-05", "2025-04-10", kwota);
    zaplata(numer, "2025-03-05", "2025-05-10", "123.00");
  }
  std::map<std::string, platform::Decimal> k7;
  for (int m = 4; m <= 5; ++m)
    for (const auto& w : przychody(2025, m, m)) k7[w.at("NUMER_DOK")] += n(w.at("K_7"));
  for (const auto& [numer, kwoty] : przypadki) EXPECT_EQ(k7[numer], n("100.00")) << numer;
}

// An invoice of two rows (100.00 net at 17 % and 200.00 net at 15 %, 23 % VAT on each) paid 77.28, 247.41
// and 44.31: the payments fill its rows in their order, and each row's net, VAT and lump-sum column add up
// to the row's once it is paid.
TEST_P(PrzychodyKasowoTest, EachRowOfAnInvoiceAddsUpToItsOwnAmounts) {
  for (const auto& [netto, vat, brutto, kolumna] :
       std::vector<std::tuple<const char*, const char*, const char*, const char*>>{
           {"100.00", "23.00", "123.00", "K_7"}, {"200.00", "46.00", "246.00", "K_8"}})
    dopisz("DZIENNIK",
           {{"NAZWA_SKR", "K"},
            {"NIP", "1234563218"},
            {"NUMER_DOK", "W/1"},
            {"DATA", "2025-03-05"},
            {"DATA_ZDAR", "2025-03-05"},
            {"DZIEN", "5"},
            {"MIES_KS", "3"},
            {"REJESTR", "1"},
            {"ROZL_TYP", "1"},
            {"KAS_PIT", "T"},
            {"KSIEGA", "1"},
            {kolumna, netto},
            {"NETTO22", netto},
            {"VAT22", vat},
            {"BRUTTO", brutto}},
           2025);
  for (const auto& [data, kwota] : std::vector<std::pair<const char*, const char*>>{
           {"2025-04-10", "77.28"}, {"2025-05-10", "247.41"}, {"2025-06-10", "44.31"}})
    zaplata("W/1", "2025-03-05", data, kwota);
  // By row: the one of column 7 and the one of column 8.
  std::map<std::string, std::map<std::string, platform::Decimal>> sumy;
  for (int m = 4; m <= 6; ++m)
    for (const auto& w : przychody(2025, m, m)) {
      const std::string wiersz = w.at("K_7").empty() || n(w.at("K_7")).isZero() ? "K_8" : "K_7";
      for (const char* k : {"NETTO22", "VAT22", "BRUTTO"}) sumy[wiersz][k] += n(w.at(k));
      sumy[wiersz]["kolumna"] += n(w.at(wiersz));
    }
  EXPECT_EQ(sumy["K_7"],
            (std::map<std::string, platform::Decimal>{
                {"NETTO22", n("100")}, {"VAT22", n("23")}, {"BRUTTO", n("123")}, {"kolumna", n("100")}}));
  EXPECT_EQ(sumy["K_8"],
            (std::map<std::string, platform::Decimal>{
                {"NETTO22", n("200")}, {"VAT22", n("46")}, {"BRUTTO", n("246")}, {"kolumna", n("200")}}));
}

// An invoice of VAT alone (23.00, no net) with 100.00 in its lump-sum column, paid in two halves: its
// column has no net to take a part of and enters with the payment that settles it, once (each payment's
// row kept the whole column, the income counted twice).
TEST_P(PrzychodyKasowoTest, AnInvoiceWithoutANetCountsItsColumnOnce) {
  faktura("V/1", {{"KSIEGA", "1"}, {"K_7", "100.00"}, {"NETTO22", "0.00"}, {"BRUTTO", "23.00"}});
  zaplata("V/1", "2025-03-05", "2025-04-10", "11.50");
  zaplata("V/1", "2025-03-05", "2025-05-10", "11.50");
  std::vector<std::string> k7;
  for (int m = 4; m <= 5; ++m)
    for (const auto& w : przychody(2025, m, m)) k7.push_back(w.at("K_7"));
  EXPECT_EQ(k7, (std::vector<std::string>{"0", "100"}));
}

// A sale of 1000.00 at 23 % and 500.00 not subject to VAT, settled for 1230.00 (the not-subject amount
// outside the settlement), paid half in April and half in May: each half of the payment carries half of
// each lump-sum column, and the two months add up to the document's columns. Measured against the whole
// net, April took a third of the columns and the completing payment of May the rest: with the whole
// sale in column 7, 500.00 and 1000.00.
TEST_P(PrzychodyKasowoTest, ASaleWithANotSubjectPartOutsideTheSettlementSharesItsColumnsByThePayments) {
  struct Przypadek {
    const char* numer;
    const char* k7;
    const char* k8;
    const char* kwiecien;
    const char* maj;
  };
  const std::vector<Przypadek> przypadki{
      {"NP/1", "1500.00", "0", "NP/1 500 750 0", "NP/1 500 750 0"},
      {"NP/2", "1000.00", "0", "NP/2 500 500 0", "NP/2 500 500 0"},
      {"NP/3", "1200.00", "300.00", "NP/3 500 600 150", "NP/3 500 600 150"}};
  std::vector<std::string> kwiecien;
  std::vector<std::string> maj;
  for (const Przypadek& p : przypadki) {
    faktura(p.numer, {{"KSIEGA", "1"},
                      {"K_7", p.k7},
                      {"K_8", p.k8},
                      {"NETTO22", "1000.00"},
                      {"VAT22", "230.00"},
                      {"NETTO_NP", "500.00"},
                      {"WARTOSC_R", "1230.00"},
                      {"WARTOSC_Z", "1230.00"},
                      {"TYP_FAKT", "0"},
                      {"BRUTTO", "1730.00"}});
    zaplata(p.numer, "2025-03-05", "2025-04-10", "615.00");
    zaplata(p.numer, "2025-03-05", "2025-05-10", "615.00");
    kwiecien.emplace_back(p.kwiecien);
    maj.emplace_back(p.maj);
  }
  const auto wiersze = [](int m) {
    std::vector<std::string> out;
    for (const auto& w : przychody(2025, m, m)) {
      std::string wiersz = w.at("NUMER_DOK");
      for (const char* k : {"NETTO22", "K_7", "K_8"}) wiersz += " " + (w.at(k).empty() ? "0" : w.at(k));
      out.push_back(wiersz);
    }
    return out;
  };
  EXPECT_EQ(wiersze(4), kwiecien);
  EXPECT_EQ(wiersze(5), maj);
}

// A document in euro at 4.2777 paid in parts: in the sales register 100.00 EUR net and 23.00 EUR VAT
// (427.77 and 98.39 zł) paid in halves in April and May; outside it 100.00 EUR (427.77 zł, a third in
// column 7 and two thirds in column 8) paid 40, 40 and 20 EUR from April to June. The last payment
// settles it and takes what the earlier ones left, so the months add up to its amounts. Each share went
// on from the earlier payments in euro as though in złoty, the document was never seen as settled, and
// its net and columns came a grosz off.
// Parts adding up in euro need not add up in złoty: outside the register 100.02 EUR (427.86 zł) paid
// 90.00 EUR (384.99 zł) and 10.02 EUR (42.86 zł); in it 81.35 EUR net and 18.71 EUR VAT (347.99 and
// 80.04 zł) paid 80.06 EUR (342.47 zł) and 20.00 EUR (85.55 zł). The payment that pays the document off
// in euro takes its rest in złoty; it took its own amount, and the document stayed a grosz short for
// good, never seen as settled.
// A document of two such rows of 123.00 EUR in the register (E/5) and of 100.00 EUR outside it (E/6)
// paid 150.00 EUR in April, which fills the first row and part of the second, and the rest in May:
// May's payment settles the second row from what that row took itself. Its shares went on from the whole
// of April's payment, far more than the row, and its net, VAT and column came out short or below 0.
TEST_P(PrzychodyKasowoTest, AForeignDocumentPaidInPartsAddsUpToItsAmounts) {
  struct Przypadek {
    const char* numer;
    Kolumny kolumny;
    std::vector<std::pair<const char*, const char*>> zaplaty;  // in euro
    std::map<std::string, platform::Decimal> sumy;
    int wierszy = 1;
  };
  const Kolumny waluta{{"WALUTA", "EUR"}, {"KURS", "4.2777"}};
  std::vector<Przypadek> przypadki{
      {"E/1",
       {{"KSIEGA", "1"},
        {"K_7", "427.77"},
        {"NETTO22", "427.77"},
        {"VAT22", "98.39"},
        {"BRUTTO", "526.16"},
        {"WARTOSC_R", "123.00"}},
       {{"2025-04-10", "61.50"}, {"2025-05-10", "61.50"}},
       {{"K_7", n("427.77")}, {"NETTO22", n("427.77")}, {"VAT22", n("98.39")}, {"BRUTTO", n("526.16")}}},
      {"E/2",
       {{"REJESTR", "0"},
        {"KSIEGA", "2"},
        {"K_7", "142.59"},
        {"K_8", "285.18"},
        {"NETTO22", "0"},
        {"VAT22", "0"},
        {"BRUTTO", "427.77"},
        {"WARTOSC_R", "100.00"}},
       {{"2025-04-10", "40.00"}, {"2025-05-10", "40.00"}, {"2025-06-10", "20.00"}},
       {{"K_7", n("142.59")}, {"K_8", n("285.18")}, {"BRUTTO", n("427.77")}}},
      {"E/3",
       {{"REJESTR", "0"},
        {"KSIEGA", "1"},
        {"K_7", "427.86"},
        {"NETTO22", "0"},
        {"VAT22", "0"},
        {"BRUTTO", "427.86"},
        {"WARTOSC_R", "100.02"}},
       {{"2025-04-10", "90.00"}, {"2025-05-10", "10.02"}},
       {{"K_7", n("427.86")}, {"BRUTTO", n("427.86")}}},
      {"E/4",
       {{"KSIEGA", "1"},
        {"K_7", "347.99"},
        {"NETTO22", "347.99"},
        {"VAT22", "80.04"},
        {"BRUTTO", "428.03"},
        {"WARTOSC_R", "100.06"}},
       {{"2025-04-10", "80.06"}, {"2025-05-10", "20.00"}},
       {{"K_7", n("347.99")}, {"NETTO22", n("347.99")}, {"VAT22", n("80.04")}, {"BRUTTO", n("428.03")}}},
      {"E/5",
       {{"KSIEGA", "1"},
        {"K_7", "427.77"},
        {"NETTO22", "427.77"},
        {"VAT22", "98.39"},
        {"BRUTTO", "526.16"},
        {"WARTOSC_R", "123.00"}},
       {{"2025-04-10", "150.00"}, {"2025-05-10", "96.00"}},
       {{"K_7", n("855.54")}, {"NETTO22", n("855.54")}, {"VAT22", n("196.78")}, {"BRUTTO", n("1052.32")}},
       2},
      {"E/6",
       {{"REJESTR", "0"},
        {"KSIEGA", "1"},
        {"K_7", "427.77"},
        {"NETTO22", "0"},
        {"VAT22", "0"},
        {"BRUTTO", "427.77"},
        {"WARTOSC_R", "100.00"}},
       {{"2025-04-10", "150.00"}, {"2025-05-10", "50.00"}},
       {{"K_7", n("855.54")}, {"BRUTTO", n("855.54")}},
       2}};
  for (Przypadek& p : przypadki) {
    p.kolumny.insert(p.kolumny.end(), waluta.begin(), waluta.end());
    for (int i = 0; i < p.wierszy; ++i) faktura(p.numer, p.kolumny);
    for (const auto& [data, kwota] : p.zaplaty) zaplata(p.numer, "2025-03-05", data, kwota, "EUR");
  }
  std::map<std::string, std::map<std::string, platform::Decimal>> sumy;
  for (int m = 4; m <= 6; ++m)
    for (const auto& w : przychody(2025, m, m))
      for (const char* k : {"K_7", "K_8", "NETTO22", "VAT22", "BRUTTO"})
        if (!w.at(k).empty() && !n(w.at(k)).isZero()) sumy[w.at("NUMER_DOK")][k] += n(w.at(k));
  for (const Przypadek& p : przypadki) EXPECT_EQ(sumy[p.numer], p.sumy) << p.numer;
}

// Documents in euro at 4.2777 paid in part and left so past their 730th day (5 March 2027): E/7 of one
// row of 123.00 EUR (100.00 net, 427.77 zł, 98.39 zł VAT) paid 61.50 EUR, E/8 of two such rows paid
// 150.00 EUR. The rest settles each row, so April's payment and the rest add up to the row's amounts. The
// rest was judged against the earlier payments in euro, never seen to settle E/7, and its net and column
// came to 427.78 and its VAT to 98.38.
TEST_P(PrzychodyKasowoTest, TheRestOfAForeignDocumentOnThe730thDayAddsUpToItsAmounts) {
  const Kolumny wiersz{{"KSIEGA", "1"},    {"K_7", "427.77"},    {"NETTO22", "427.77"},
                       {"VAT22", "98.39"}, {"BRUTTO", "526.16"}, {"WARTOSC_R", "123.00"},
                       {"WALUTA", "EUR"},  {"KURS", "4.2777"}};
  const std::vector<std::tuple<const char*, int, const char*>> dokumenty{{"E/7", 1, "61.50"},
                                                                         {"E/8", 2, "150.00"}};
  for (const auto& [numer, wierszy, zaplacono] : dokumenty) {
    for (int i = 0; i < wierszy; ++i) faktura(numer, wiersz);
    zaplata(numer, "2025-03-05", "2025-04-10", zaplacono, "EUR");
  }
  std::map<std::string, std::map<std::string, platform::Decimal>> sumy;
  const auto dodaj = [&sumy](int rok, int m) {
    for (const auto& w : przychody(rok, m, m))
      for (const char* k : {"K_7", "NETTO22", "VAT22", "BRUTTO"}) sumy[w.at("NUMER_DOK")][k] += n(w.at(k));
  };
  dodaj(2025, 4);
  setYear(2027);
  dodaj(2027, 3);
  for (const auto& [numer, wierszy, zaplacono] : dokumenty) {
    const platform::Decimal razy(wierszy);
    EXPECT_EQ(sumy[numer], (std::map<std::string, platform::Decimal>{{"K_7", n("427.77") * razy},
                                                                     {"NETTO22", n("427.77") * razy},
                                                                     {"VAT22", n("98.39") * razy},
                                                                     {"BRUTTO", n("526.16") * razy}}))
        << numer;
  }
}

// An invoice of 5 March 2025 outside the settlements (settlement kind 0), paid on the spot: the cash
// method has no payments of it to follow, so it enters March whole, as in the tax book and the VAT
// register, and a payment recorded under its key in April enters nothing more. It was left out of
// March and came in only on its 730th day, in March 2027, the income missing for two years.
TEST_P(PrzychodyKasowoTest, AnInvoiceOutsideTheSettlementsEntersOnItsOwnDate) {
  faktura("P/1", {{"KSIEGA", "1"}, {"K_7", "100.00"}, {"ROZL_TYP", "0"}});
  zaplata("P/1", "2025-03-05", "2025-04-10", "123.00");
  const auto wiersze = [](int rok, int m) {
    std::vector<std::string> out;
    for (const auto& w : przychody(rok, m, m))
      out.push_back(w.at("NUMER_DOK") + " " + w.at("DZIEN") + " " + w.at("NETTO22") + " " + w.at("K_7"));
    return out;
  };
  EXPECT_EQ(wiersze(2025, 3), std::vector<std::string>{"P/1 5 100 100"});
  EXPECT_EQ(wiersze(2025, 4), std::vector<std::string>{});
  setYear(2027);
  EXPECT_EQ(wiersze(2027, 3), std::vector<std::string>{});
}

KSIEGI_BOTH_BACKENDS(PrzychodyKasowoTest);

}  // namespace
}  // namespace ksiegi::testy
