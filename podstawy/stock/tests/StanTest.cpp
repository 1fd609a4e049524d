// Stock of one goods item at points of its history and in FIFO layers, on both backends.
#include <gtest/gtest.h>

#include <functional>

#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/CENNIK.h"
#include "platform/data/dictionary/DZIENNIK.h"
#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"
#include "platform/testing/DataTest.h"
#include "platform/testing/TestCompany.h"
#include "podstawy/dictionary/OBROTYD.h"
#include "podstawy/dictionary/OBROTYT.h"
#include "podstawy/dictionary/TOWAR.h"
#include "podstawy/stock/FunkcjeMagazynu.h"

namespace podstawy {
namespace {

using F = FunkcjeMagazynu;
using platform::Date;
using platform::Decimal;
using platform::Value;
using platform::testing::Pola;

using platform::testing::n;
// Builds a short history of goods through documents of one line and checks the stock and its FIFO
// layers at chosen dates. The stock on hand is a stored figure in TOWAR, not something the rows
// add up to by themselves, so a test has to set it in step with the lines it adds. Past stock is
// found by undoing later lines from that figure, while the layers are filled from the deliveries.
// Corrections add a pair of layers, one taking units out at the old price and one putting them
// back at the new. The tests on corrections use goods of their own, so the common history does not
// mix in.
Date d(int m, int dzien) { return Date::fromYmd(2024, m, dzien); }

class StanTest : public platform::testing::DataTest {
 protected:
  static long long dopisz(const char* tabela, const Pola& pola) {
    return platform::testing::DopiszWiersz(tabela, pola);
  }
  // A document of one line of the goods M1/A (or another index); answers the line's row number.
  static long long dokument(const char* symbol, int numer, const Date& data, Pola linia, Pola naglowek = {},
                            const char* indeks = "A") {
    // One key goes into both the header and the line, which is what ties them together. The month
    // is taken from the date, so the two cannot disagree.
    Pola klucz{{kolumny::OBROTYT::ROK, 2024},
               {kolumny::OBROTYT::SYMBOL, symbol},
               {kolumny::OBROTYT::MIESIAC, data.month()},
               {kolumny::OBROTYT::NUMER, numer},
               {kolumny::OBROTYT::DATA_DOK, data}};
    naglowek.insert(naglowek.begin(), klucz.begin(), klucz.end());
    dopisz("OBROTYD", naglowek);
    linia.insert(linia.begin(), klucz.begin(), klucz.end());
    linia.insert(linia.end(), {{kolumny::OBROTYT::MAGAZYN, "M1"},
                               {kolumny::OBROTYT::INDEX, indeks},
                               {kolumny::OBROTYT::STAWKAVAT, 22}});
    return dopisz("OBROTYT", linia);
  }
  void SetUp() override {
    DataTest::SetUp();
    if (IsSkipped()) return;
    platform::host().oFirma = std::make_shared<platform::Firma>();
    // STAN has to match the movements below: 5 + 4 + 6 received and 3 sold leave 12. The
    // correction changes no quantity, and the FZ line does not count.
    dopisz("TOWAR", {{kolumny::TOWAR::MAGAZYN, "M1"},
                     {kolumny::TOWAR::INDEX, "A"},
                     {kolumny::TOWAR::TOWAR, true},
                     {kolumny::TOWAR::STAN, 12},
                     {kolumny::TOWAR::REZERWA, 2},
                     {kolumny::TOWAR::CENA_ZAK, 9}});
    dokument("BO ", 1, d(1, 1), {{kolumny::OBROTYT::ILOSC, 5}, {kolumny::CENNIK::CENA, 8}});
    // At a rate of 4 the price of 2.60 EUR is 10.40 in home currency, the price expected of this
    // layer.
    dokument("PZ ", 1, d(2, 1), {{kolumny::OBROTYT::ILOSC, 4}, {kolumny::CENNIK::CENA, n("2.6")}},
             {{kolumny::DZIENNIK::WALUTA, "EUR"}, {kolumny::DZIENNIK::KURS, 4}});
    // This price is gross; at 23 % it is 12.30 / 1.23 = 10.00 net.
    dokument("PZ ", 2, d(3, 1), {{kolumny::OBROTYT::ILOSC, 6}, {kolumny::CENNIK::CENA, n("12.30")}},
             {{kolumny::OBROTYD::CENA_BRT, true}});
    // The row number of the invoice line is kept because a point in the history can be a date
    // together with a row.
    fa = dokument("FA ", 1, d(3, 10), {{kolumny::OBROTYT::ILOSC, 3}, {kolumny::CENNIK::CENA, 20}});
    // A price-only correction of the second receipt: 12.30 gross became 11.07 gross (10.00 -> 9.00 net).
    dokument("KPZ", 1, d(3, 20),
             {{kolumny::OBROTYT::ILOSC, 0},
              {kolumny::OBROTYT::ILOSC_RZ, 6},
              {kolumny::CENNIK::CENA, n("11.07")},
              {kolumny::OBROTYT::CENA_RZ, n("12.30")},
              {kolumny::OBROTYT::STAWKA_RZ, 22}},
             {{kolumny::OBROTYD::CENA_BRT, true},
              {kolumny::OBROTYD::KROK, 2024},
              {kolumny::OBROTYD::KSYMBOL, "PZ "},
              {kolumny::OBROTYD::KMIESIAC, 3},
              {kolumny::OBROTYD::KNUMER, 2}});
    dokument("FZ ", 1, d(3, 25), {{kolumny::OBROTYT::ILOSC, 100}});  // no movement
  }
  long long fa = 0;
};

TEST_P(StanTest, StockAtPointsOfTheHistory) {
  // Available stock is what is on hand less what is reserved: 12 - 2 = 10. Unknown goods give 0,
  // not an error.
  EXPECT_EQ(F::dostepnyStan("M1", "A"), 10);
  EXPECT_EQ(F::dostepnyStan("M1", "X"), 0);
  // Without a date the count goes back before the first line: 12 + 3 - 6 - 4 - 5 = 0.
  EXPECT_EQ(F::stan("M1", "A"), 0) << "every line undone";
  // The lines after 15 February are undone: 12 + 3 sold - 6 received = 9, the opening 5 and the
  // first receipt of 4.
  EXPECT_EQ(F::stan("M1", "A", d(2, 15)), 9);
  EXPECT_EQ(F::stan("M1", "A", d(12, 31)), 12);
  const Value naFakturze(platform::Array{d(3, 10), fa});
  EXPECT_EQ(F::stan("M1", "A", naFakturze), 12) << "just after the invoice";
  // The false flag undoes the named line as well, so its 3 pieces return: 12 + 3 = 15.
  EXPECT_EQ(F::stan("M1", "A", naFakturze, std::nullopt, false), 15) << "just before it";
  // A given starting stock takes the place of the stored 12, and no later line is left to undo.
  EXPECT_EQ(F::stan("M1", "A", d(12, 31), Decimal(20)), 20);
}

TEST_P(StanTest, FifoLayers) {
  using Warstwy = std::vector<platform::Array>;
  auto w = [](const char* ilosc, const char* cena, const Date& data, long long wiersz) {
    return platform::Array{n(ilosc), n(cena), data, wiersz};
  };
  // The stock of 12 is filled from the newest delivery back: 6, then 4, then 2 of the opening 5.
  // The layers are listed from the oldest, and the correction's pair brings them to five.
  const Warstwy fifo = F::stanFifo("M1", "A", d(12, 31));
  ASSERT_EQ(fifo.size(), 5u);
  // Euro receipt at 4.00, gross receipt made net, the correction's pair at its date.
  EXPECT_EQ(fifo[0][0], Value(n("2")));
  EXPECT_EQ(fifo[0][1], Value(n("8")));
  EXPECT_EQ(fifo[1][0], Value(n("4")));
  EXPECT_EQ(fifo[1][1], Value(n("10.40")));
  EXPECT_EQ(fifo[2][0], Value(n("6")));
  EXPECT_EQ(fifo[2][1], Value(n("10")));
  Decimal zPary;
  // The pair is checked by its date and its total, so the order of its two halves is left open: -6
  // x 10 + 6 x 9 = -6.
  for (size_t i = 3; i < 5; ++i) {
    EXPECT_EQ(fifo[i][2], Value(d(3, 20)));
    zPary += fifo[i][0].asNumber() * fifo[i][1].asNumber();
  }
  EXPECT_EQ(zPary, n("-6")) << "-6 at 10.00 and 6 at 9.00";
  Decimal razem;
  for (const auto& warstwa : fifo) razem += warstwa[0].asNumber();
  // The pair cancels out in quantity, so 2 + 4 + 6 still gives the stock of 12.
  EXPECT_EQ(razem, 12);
  EXPECT_TRUE(F::stanFifo("M1", "A").empty()) << "no stock before the first line";
  // Stock the deliveries do not cover: a layer of today at the oldest price reached.
  {
    platform::KontekstZbioru obszar;
    ASSERT_TRUE(obszar.zapytanie("FROM TOWAR WHERE MAGAZYN={1}", {"M1 "}));
    ASSERT_TRUE(platform::RecLock());
    // Raising the stored figure without adding a delivery leaves 20 - 15 = 5 pieces uncovered.
    // They form a layer at the opening price of 8, with row number 0 as no line stands behind it.
    platform::FieldPut("STAN", 20);
    platform::RecUnlock();
  }
  const Warstwy wiecej = F::stanFifo("M1", "A", d(12, 31));
  ASSERT_FALSE(wiecej.empty());
  EXPECT_EQ(wiecej.back(), w("5", "8", Date::today(), 0));
}

TEST_P(StanTest, PriceCorrectionOfAForeignDeliveryIsInHomeCurrency) {
  dopisz("TOWAR", {{kolumny::TOWAR::MAGAZYN, "M1"},
                   {kolumny::TOWAR::INDEX, "B"},
                   {kolumny::TOWAR::TOWAR, true},
                   {kolumny::TOWAR::STAN, 6}});
  // The receipt and its correction share these currency fields, as both have prices in euro.
  const Pola euro{{kolumny::DZIENNIK::WALUTA, "EUR"}, {kolumny::DZIENNIK::KURS, 4}};
  // 6 at 10 EUR less 10 % (36.00 zł), then its price corrected to 8 EUR less 10 % (28.80 zł).
  dokument("PZ ", 3, d(4, 1),
           {{kolumny::OBROTYT::ILOSC, 6}, {kolumny::CENNIK::CENA, 10}, {kolumny::OBROTYT::RABAT, 10}}, euro,
           "B");
  Pola korygowany = euro;
  korygowany.insert(korygowany.end(), {{kolumny::OBROTYD::KROK, 2024},
                                       {kolumny::OBROTYD::KSYMBOL, "PZ "},
                                       {kolumny::OBROTYD::KMIESIAC, 4},
                                       {kolumny::OBROTYD::KNUMER, 3}});
  // The quantity stays at 6, and the discount is given for both the old and the new price, since
  // each half of the pair needs its own: 10 x 0.9 x 4 = 36 and 8 x 0.9 x 4 = 28.80.
  dokument("KPZ", 2, d(4, 10),
           {{kolumny::OBROTYT::ILOSC, 0},
            {kolumny::OBROTYT::ILOSC_RZ, 6},
            {kolumny::CENNIK::CENA, 8},
            {kolumny::OBROTYT::RABAT, 10},
            {kolumny::OBROTYT::CENA_RZ, 10},
            {kolumny::OBROTYT::RABAT_RZ, 10}},
           korygowany, "B");
  const std::vector<platform::Array> fifo = F::stanFifo("M1", "B", d(12, 31));
  ASSERT_EQ(fifo.size(), 3u);
  std::vector<std::pair<Decimal, Decimal>> warstwy;
  Decimal ilosc, wartosc;
  // Summing the layers as well shows that the pair replaces the old value instead of adding to it:
  // 216 - 216 + 172.80.
  for (const auto& w : fifo) {
    warstwy.emplace_back(w[0].asNumber(), w[1].asNumber());
    ilosc += w[0].asNumber();
    wartosc += w[0].asNumber() * w[1].asNumber();
  }
  // Before, the pair was -6 at 10 and 6 at 8: euro without the discount among layers in złoty.
  EXPECT_EQ(warstwy, (std::vector<std::pair<Decimal, Decimal>>{{6, 36}, {-6, 36}, {6, n("28.8")}}));
  EXPECT_EQ(ilosc, 6);
  EXPECT_EQ(wartosc, n("172.8")) << "6 at 7.20 EUR, at 4.00";
}

TEST_P(StanTest, CorrectionRepricesTheUnitsOfItsDelivery) {
  // A delivery of 6 at 10.00 net, then its correction; the stock left and its FIFO value.
  struct Przypadek {
    const char* opis;
    Decimal ilosc, cena, rabat;  // the correction's change of quantity, its price and discount
    // No sale is written for the case with 3 sold; the lower stock alone stands for it: 6 - 2 - 3
    // = 1.
    Decimal stan;                // the stock left
    Decimal wartosc;
  };
  // The value expected is the stock left at the corrected net price: 6 x 9 = 54, 4 x 8 = 32, 8 x 8
  // = 64, 1 x 8 = 8 and 4 x 10 = 40.
  const Przypadek przypadki[] = {
      {"the discount only, 10 %", 0, 10, 10, 6, 54},       // was 60: the new discount unseen
      {"2 returned, the price to 8.00", -2, 8, 0, 4, 32},  // was 44: the 4 kept at 10.00
      {"2 more, the price to 8.00", 2, 8, 0, 8, 64},       // was 76
      {"2 returned, the price to 8.00, 3 sold", -2, 8, 0, 1, 8},
      {"2 returned at the same price", -2, 10, 0, 4, 40},
  };
  // Starting at 10 keeps clear of the document numbers used in SetUp. The counter also names the
  // goods, K10 to K14, so the cases do not share stock.
  int numer = 10;
  for (const Przypadek& p : przypadki) {
    SCOPED_TRACE(p.opis);
    const std::string indeks = "K" + std::to_string(numer);
    dopisz("TOWAR", {{kolumny::TOWAR::MAGAZYN, "M1"},
                     {kolumny::TOWAR::INDEX, indeks},
                     {kolumny::TOWAR::TOWAR, true},
                     {kolumny::TOWAR::STAN, p.stan}});
    dokument("PZ ", numer, d(5, 2), {{kolumny::OBROTYT::ILOSC, 6}, {kolumny::CENNIK::CENA, 10}}, {},
             indeks.c_str());
    // ILOSC_RZ and CENA_RZ repeat the delivery's 6 at 10. The K fields point to the delivery by
    // year, symbol, month and number, so they must equal the key written just above.
    dokument("KPZ", numer, d(5, 20),
             {{kolumny::OBROTYT::ILOSC, p.ilosc},
              {kolumny::OBROTYT::ILOSC_RZ, 6},
              {kolumny::CENNIK::CENA, p.cena},
              {kolumny::OBROTYT::RABAT, p.rabat},
              {kolumny::OBROTYT::CENA_RZ, 10},
              {kolumny::OBROTYT::STAWKA_RZ, 22}},
             {{kolumny::OBROTYD::KROK, 2024},
              {kolumny::OBROTYD::KSYMBOL, "PZ "},
              {kolumny::OBROTYD::KMIESIAC, 5},
              {kolumny::OBROTYD::KNUMER, numer}},
             indeks.c_str());
    // Only the totals are compared, because the number of layers and their split may differ from
    // case to case.
    Decimal ilosc, wartosc;
    for (const auto& w : F::stanFifo("M1", indeks, d(12, 31))) {
      ilosc += w[0].asNumber();
      wartosc += w[0].asNumber() * w[1].asNumber();
    }
    EXPECT_EQ(ilosc, p.stan);
    EXPECT_EQ(wartosc, p.wartosc);
    ++numer;
  }
}

KSIEGI_BOTH_BACKENDS(StanTest);

}  // namespace
}  // namespace podstawy
