// Prices of goods: net and gross, price lists, last purchase and sale prices, conversions and margins.
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/CENNIK.h"
#include "platform/data/dictionary/KLIENT.h"
#include "platform/data/dictionary/WALUTA.h"
#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"
#include "platform/services/KluczeUstawienFirmy.h"
#include "platform/services/UstawieniaFirmy.h"
#include "platform/testing/DataTest.h"
#include "platform/testing/TestCompany.h"
#include "podstawy/dictionary/OBROTYD.h"
#include "podstawy/dictionary/OBROTYT.h"
#include "podstawy/dictionary/TOWAR.h"
#include "podstawy/rates/Waluta.h"
#include "podstawy/stock/FunkcjeMagazynu.h"

namespace podstawy {
namespace {

using F = FunkcjeMagazynu;
using platform::Date;
using platform::Decimal;
using platform::Value;
using platform::testing::Pola;

using platform::testing::n;

TEST(Ceny, NetGrossMarginsAndCurrencies) {
  const Date dzien = Date::fromYmd(2024, 3, 1);
  EXPECT_EQ(F::cenaNetto(n("123"), 22, dzien), n("100"));
  EXPECT_EQ(F::cenaBrutto(n("100"), 22, dzien), n("123"));
  EXPECT_EQ(F::cenaNetto(n("123"), -1, dzien), n("123"));
  EXPECT_EQ(F::konwertujCeneNettoBrutto(n("123"), true, false, 22, dzien), n("100"));
  EXPECT_EQ(F::konwertujCeneNettoBrutto(n("123"), true, true, 22, dzien), n("123"));
  EXPECT_EQ(F::stawkaVATwTabeli(22), 1);
  EXPECT_EQ(F::stawkaVATwTabeli(84), 11);
  EXPECT_EQ(F::stawkaVATwTabeli(55), 7);
  EXPECT_EQ(F::marza(100, n("80")), Value(n("20")));
  EXPECT_EQ(F::narzut(100, n("80")), Value(n("25")));
  EXPECT_EQ(F::marzaPLN(100, n("80")), Value(n("20")));
  EXPECT_EQ(F::marzaOdwrotna(20, n("80")), n("100"));
  EXPECT_EQ(F::marzaOdwrotna(100, n("80")), n("80"));
  EXPECT_TRUE(F::marza(0, n("80")).isNil());
  const auto ceny = F::uwzglednijCennik({n("100"), n("100"), n("100"), n("100")},
                                        {n("80"), n("5"), n("-10"), n("70")}, {"A", "W", "P", "B"});
  EXPECT_EQ(ceny, (F::Ceny{n("80"), n("105"), n("90"), n("70")}));
  EXPECT_EQ(F::uwzglednijCennik({n("100")}, {n("60")}, {""}), (F::Ceny{n("60")}));
}

class CenyTest : public platform::testing::DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    if (IsSkipped()) return;
    platform::host().oFirma = std::make_shared<platform::Firma>();
    platform::host().oUstawieniaFirmy = std::make_shared<platform::UstawieniaFirmy>();
  }
  static void dopisz(const char* tabela, const Pola& pola) { platform::testing::DopiszWiersz(tabela, pola); }
  static void dokument(const char* symbol, int numer, const Date& data, const char* kontrahent,
                       const Decimal& cena) {
    const int rok = data.year();
    dopisz("OBROTYD", {{kolumny::OBROTYD::ROK, rok},
                       {kolumny::OBROTYD::SYMBOL, symbol},
                       {kolumny::OBROTYD::MIESIAC, 0},
                       {kolumny::OBROTYD::NUMER, numer},
                       {kolumny::OBROTYD::DATA_DOK, data},
                       {kolumny::OBROTYD::NAZWA_SKR, kontrahent}});
    dopisz("OBROTYT", {{kolumny::OBROTYT::ROK, rok},
                       {kolumny::OBROTYT::SYMBOL, symbol},
                       {kolumny::OBROTYT::MIESIAC, 0},
                       {kolumny::OBROTYT::NUMER, numer},
                       {kolumny::OBROTYT::DATA_DOK, data},
                       {kolumny::OBROTYT::MAGAZYN, "M1"},
                       {kolumny::OBROTYT::INDEX, "A"},
                       {kolumny::OBROTYT::ILOSC, 1},
                       {kolumny::OBROTYT::CENA, cena}});
  }
};

TEST_P(CenyTest, PreferredPricesWithPriceLists) {
  dopisz("TOWAR", {{kolumny::TOWAR::MAGAZYN, "M1"},
                   {kolumny::TOWAR::INDEX, "A"},
                   {kolumny::TOWAR::CENA, 100},
                   {kolumny::TOWAR::CENA2, 90},
                   {kolumny::TOWAR::CENA3, 80},
                   {kolumny::TOWAR::CENA4, 70},
                   {kolumny::TOWAR::CENA_ZAK, 50}});
  dopisz("KLIENT", {{kolumny::KLIENT::NAZWA_SKR, "K3"}, {kolumny::KLIENT::PREF_CENA, 3}});
  dopisz("KLIENT", {{kolumny::KLIENT::NAZWA_SKR, "K7"},
                    {kolumny::KLIENT::PREF_CENA, 7},
                    {kolumny::KLIENT::GRUPA_K, "HURT"}});
  dopisz("CENNIK", {{kolumny::CENNIK::GRUPA_K, "HURT"},
                    {kolumny::CENNIK::MAGAZYN, "M1"},
                    {kolumny::CENNIK::INDEX, "A"},
                    {kolumny::CENNIK::CENA4, -10},
                    {kolumny::CENNIK::TYP4, "P"}});
  dopisz("CENNIK", {{kolumny::CENNIK::NAZWA_SKR, "K7"},
                    {kolumny::CENNIK::MAGAZYN, "M1"},
                    {kolumny::CENNIK::INDEX, "A"},
                    {kolumny::CENNIK::CENA4, 2},
                    {kolumny::CENNIK::TYP4, "W"}});
  auto cena = [](std::optional<std::string> k) {
    return std::get<Decimal>(F::preferowanaCena(std::move(k), std::nullopt, "M1", "A"));
  };
  EXPECT_EQ(cena("K3"), 70) << "PREF_CENA 3: the fourth price";
  EXPECT_EQ(cena("K7"), 65)
      << "the fourth, lowered 10% by the group's list, then 2 added by the contractor's";
  EXPECT_EQ(cena("NIKT"), 100);
  EXPECT_EQ(std::get<Decimal>(F::preferowanaCenaCached("K7", std::nullopt, "M1", "A")), 65);
  EXPECT_EQ(std::get<Decimal>(F::preferowanaCena("K7", std::nullopt, "M1", "A", false, true)), 63)
      << "no own list";
  EXPECT_EQ(std::get<F::Ceny>(F::preferowanaCena("K3", std::nullopt, "M1", "A", true)),
            (F::Ceny{100, 90, 80, 70}));
}

TEST_P(CenyTest, LastPrices) {
  EXPECT_EQ(F::konwertujCene(n("10"), "EUR", n("4.30"), "PLN"), n("43"));
  EXPECT_EQ(F::konwertujCene(n("10"), "PLN", n("4.30"), ""), n("10"));
  EXPECT_EQ(F::konwertujCene(n("10"), "EUR", std::nullopt, "PLN", n("4")), n("10"))
      << "no rate to convert with";

  const int rok = Date::today().year();
  dopisz("TOWAR", {{kolumny::TOWAR::MAGAZYN, "M1"},
                   {kolumny::TOWAR::INDEX, "A"},
                   {kolumny::TOWAR::CENA, 100},
                   {kolumny::TOWAR::CENA_ZAK, 50}});
  // Two purchases on one date: the later line gives the last price.
  dokument("PZ ", 1, Date::fromYmd(rok, 1, 10), "DOST", n("40"));
  dokument("PZ ", 2, Date::fromYmd(rok, 1, 10), "DOST", n("42"));
  dokument("PZ ", 3, Date::fromYmd(rok, 1, 5), "DOST", n("39"));
  dokument("PZ ", 4, Date::fromYmd(rok, 2, 1), "INNY", n("45"));
  EXPECT_EQ(F::ostatniaCenaZakupu("DOST", "M1", "A"), Value(platform::Array{n("42"), false}));
  EXPECT_EQ(F::ostatniaCenaZakupu("NIKT", "M1", "A"), Value(platform::Array{n("50"), false}));
  EXPECT_TRUE(F::ostatniaCenaZakupu("NIKT", "M1", "X").isNil());
  dokument("FA ", 1, Date::fromYmd(rok - 2, 6, 1), "ODB", n("95"));
  dokument("FA ", 2, Date::fromYmd(rok - 3, 6, 1), "STARY", n("90"));
  EXPECT_EQ(F::ostatniaCenaSprzedazy("ODB", "M1", "A"), Value(platform::Array{n("95"), false}));
  EXPECT_TRUE(F::ostatniaCenaSprzedazy("STARY", "M1", "A").isNil()) << "older than two years back";
  platform::host().oUstawieniaFirmy->ustaw(platform::ustawienia::SWOCKL, 1);
  EXPECT_FALSE(F::ostatniaCenaSprzedazy("STARY", "M1", "A").isNil());
  platform::host().oFirma->SprzedazWedlugOstatniejCenyKontrahenta = true;
  EXPECT_EQ(F::cenaSprzedazy("ODB", "M1", "A", Decimal(22), false), n("95"));
  EXPECT_EQ(F::cenaSprzedazy("NOWY", "M1", "A", Decimal(22), false), n("100")) << "the preferred price";
  // The colour of a price below the minimum margin.
  auto& u = *platform::host().oUstawieniaFirmy;
  EXPECT_TRUE(F::kolorCeny(n("40"), n("50")).isNil()) << "no minimum margin set";
  u.ustaw(platform::ustawienia::MIN_MARZA, 10);
  EXPECT_EQ(F::kolorCeny(n("40"), n("50")),
            Value(platform::Array{Value(), 16777216 + 79 * 65536 + 83 * 256 + 217}));
  EXPECT_EQ(F::kolorCeny(n("100"), n("95")), Value(platform::Array{Value(), 21933552}));
  EXPECT_TRUE(F::kolorCeny(n("100"), n("90")).isNil()) << "a margin equal to the minimum";
}

TEST_P(CenyTest, ColourOfAForeignPriceTakesTheRatesUnits) {
  Waluta::resetCache();
  dopisz("WALUTA", {{kolumny::WALUTA::WALUTA, "JPY"}, {kolumny::WALUTA::PRZELICZ, 100}});
  dopisz("WALUTA", {{kolumny::WALUTA::WALUTA, "EUR"}, {kolumny::WALUTA::PRZELICZ, 1}});
  platform::host().oUstawieniaFirmy->ustaw(platform::ustawienia::MIN_MARZA, 10);
  const Value czerwony(platform::Array{Value(), 16777216 + 79 * 65536 + 83 * 256 + 217});
  const Value pomaranczowy(platform::Array{Value(), 21933552});
  struct Przypadek {
    const char* sprzedaz;
    const char* waluta;
    const char* kurs;
    Value kolor;
  };
  // Bought at 50.00 zł. Before, 1000 JPY at 2.7345 for 100 JPY read as 2734.50 zł, far above it.
  const Przypadek przypadki[] = {
      {"1000", "JPY", "2.7345", czerwony},      // 27.35 zł
      {"2000", "JPY", "2.7345", pomaranczowy},  // 54.69 zł
      {"12", "EUR", "4.5", pomaranczowy},       // 54.00 zł
      {"20", "EUR", "4.5", {}},                 // 90.00 zł
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(std::string(p.sprzedaz) + " " + p.waluta);
    EXPECT_EQ(F::kolorCeny(n(p.sprzedaz), n("50"), p.waluta, n(p.kurs)), p.kolor);
  }
  Waluta::resetCache();
}

KSIEGI_BOTH_BACKENDS(CenyTest);

}  // namespace
}  // namespace podstawy
