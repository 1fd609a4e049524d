// The income tax of a year's scale worked by hand from the published scales, the rates and pieces of
// the brackets, the tax-reducing amounts and the middle-class relief; ROK on both backends.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/data/DataLayer.h"
#include "platform/expr/Expression.h"
#include "platform/services/HostContext.h"
#include "platform/testing/DataTest.h"
#include "platform/testing/TestCompany.h"
#include "podstawy/owners/PodatekDochodowy.h"

namespace podstawy {
namespace {

using platform::Decimal;
using platform::Value;
using platform::testing::n;

TEST(PodatekDochodowyTest, TheTaxReducingAmountOfAYear) {
  struct {
    int rok;
    const char *kwotaWolna, *stawka, *wynik;
  } przypadki[] = {
      {2020, "3091", "17", "525.12"},    {2021, "30000", "12", "525.12"}, {2019, "3091", "18", "556.02"},
      {2019, "3091", "17.75", "548.30"}, {2019, "3090", "18", "556.20"},  {2023, "3091", "12", "370.92"},
      {2022, "30000", "17", "5100"},     {2022, "30000", "12", "3600"},   {2016, "3091", "18", "556.02"},
      {2024, "3091", "18", "556.38"},    {2019, "0", "18", "0"},          {2008, "2790.05", "19", "530.11"},
  };
  for (const auto& p : przypadki) {
    EXPECT_EQ(PodatekDochodowy::obliczKwoteZmniejszajacaPodatek(p.rok, Decimal::parse(p.kwotaWolna),
                                                                Decimal::parse(p.stawka)),
              Decimal::parse(p.wynik))
        << p.rok << " " << p.kwotaWolna << " " << p.stawka;
  }
}

TEST(PodatekDochodowyTest, ALeftOutYearIsTheAccountingYearAndTheMethodAnswersByName) {
  platform::HostScope host;
  platform::host().RokKsiegowy = 2021;
  EXPECT_EQ(PodatekDochodowy::obliczKwoteZmniejszajacaPodatek({}, Decimal(30000), Decimal(12)),
            Decimal::parse("525.12"));
  EXPECT_EQ(platform::EvaluateText("PodatekDochodowy():obliczKwoteZmniejszajacaPodatek(NIL, 30000, 12)"),
            platform::Value(Decimal::parse("525.12")));
  EXPECT_EQ(platform::EvaluateText("PodatekDochodowy():obliczKwoteZmniejszajacaPodatek(2024, 30000, 12)"),
            platform::Value(Decimal(3600)));
}

TEST(PodatekDochodowyTest, LiniowyIUlgaDlaKlasySredniej) {
  EXPECT_EQ(PodatekDochodowy::obliczPodatekLiniowy(n("1000")), n("190"));
  EXPECT_EQ(PodatekDochodowy::obliczPodatekLiniowy(n("123456.78")), n("23456.79"));
  // A loss is taxed at nothing, as on the scale: no negative tax to take off another month's.
  EXPECT_EQ(PodatekDochodowy::obliczPodatekLiniowy(n("-1000")), n("0"));
  EXPECT_EQ(PodatekDochodowy::obliczPodatekLiniowy(n("-0.05")), n("0"));
  const struct {
    const char *kwota, *roczna;
  } roczne[] = {{"68411.99", "0"},         {"68412", "23.07"},  {"102588", "13452.23"},
                {"102588.01", "13463.42"}, {"133692", "15.52"}, {"133692.01", "0"}};
  for (const auto& r : roczne)
    EXPECT_EQ(PodatekDochodowy::ulgaDlaKlasySredniej(n(r.kwota)), n(r.roczna)) << r.kwota;
  const struct {
    const char *kwota, *miesieczna;
  } miesieczne[] = {{"5700.99", "0"},       {"5701", "1.92"},  {"8549", "1121.02"},
                    {"8549.01", "1121.93"}, {"11141", "1.27"}, {"11141.01", "0"}};
  for (const auto& m : miesieczne)
    EXPECT_EQ(PodatekDochodowy::ulgaDlaKlasySredniejZaliczkaMiesieczna(n(m.kwota)), n(m.miesieczna))
        << m.kwota;
}

class PodatekDochodowyRokTest : public platform::testing::DataTest {
 protected:
  // The dictionary's default row of the year into ROK, with the columns given changed.
  static void rok(int rok, const std::map<std::string, Value>& zmiany = {}) {
    for (const auto& wiersz : platform::XdlData("ROK")) {
      if (wiersz.front().second != Value(Decimal(rok))) continue;
      platform::KontekstZbioru t;
      ASSERT_TRUE(t.otworz("ROK"));
      ASSERT_TRUE(platform::RecAppend());
      for (const auto& [nazwa, wartosc] : wiersz) platform::FieldPut(nazwa, wartosc);
      for (const auto& [nazwa, wartosc] : zmiany) platform::FieldPut(nazwa, wartosc);
      platform::RecUnlock();
      return;
    }
    FAIL() << "no default row of " << rok;
  }
};

// Each amount by hand: the bracket's rate on the income, less the tax-reducing amount (KW_ZM_POD, or
// ULGA_POD × the month's first rate in 2019 and 2022); above the first bound the first bracket's full tax
// plus the second rate on the rest.
TEST_P(PodatekDochodowyRokTest, PodatekZeSkali) {
  rok(2018);
  rok(2019);
  rok(2020);
  rok(2021);
  rok(2022, {{"STAWKA1", Value(Decimal(17))}});
  rok(2024);
  const struct {
    int rok, miesiac;
    const char *dochod, *podatek;
  } przypadki[] = {
      {2018, 12, "50000", "8443.98"},    // 9000.00 - 556.02
      {2018, 12, "100000", "20026.08"},  // 14472 × 32 % + 85528 × 18 %, no reduction above the bound
      {2019, 12, "50000", "8326.70"},    // 17.75 %: 8875.00 - 3089 × 17.75 %
      {2019, 12, "100000", "19812.26"},  // 4631.04 + 85528 × 17.75 %
      {2019, 8, "50000", "8443.98"},     // 18 % until August: 9000.00 - 556.02
      {2020, 6, "50000", "7974.88"},     // 8500.00 - 525.12
      {2020, 6, "100000", "19170.80"},   // 4631.04 + 14539.76
      {2021, 6, "50000", "7974.88"},
      {2021, 6, "100000", "19170.80"},
      {2022, 5, "60000", "5100.00"},     // 17 %: 10200.00 - 5100.00
      {2022, 6, "60000", "3600.00"},     // 12 % from June: 7200.00 - 3600.00
      {2022, 3, "150000", "24900.00"},   // 9600.00 + 20400.00 - 5100.00
      {2022, 12, "150000", "20400.00"},  // 9600.00 + 14400.00 - 3600.00
      {2024, 1, "30000.05", "0.01"},
      {2024, 1, "120000", "10800.00"},  // the bound itself falls into the second bracket
      {2024, 1, "123456.78", "11906.17"},
      {2024, 1, "1000", "0.00"},   // the reduction above the tax: nothing, not a negative tax
      {2017, 1, "50000", "0.00"},  // no row
  };
  for (const auto& p : przypadki)
    EXPECT_EQ(PodatekDochodowy::obliczPodatek(n(p.dochod), p.rok, p.miesiac), n(p.podatek))
        << p.rok << "/" << p.miesiac << " " << p.dochod;
  EXPECT_EQ(PodatekDochodowy::obliczPodatek(n("50000"), 2018, 12, false), n("9000"));
  EXPECT_EQ(platform::EvaluateText("PodatekDochodowy():obliczPodatek(60000, 2022, 5)"), Value(n("5100")));
}

TEST_P(PodatekDochodowyRokTest, PodatekNaDomyslnymWierszu2022) {
  rok(2022);
  EXPECT_EQ(PodatekDochodowy::obliczPodatek(n("60000"), 2022, 5), n("3600"));
  EXPECT_EQ(Value(PodatekDochodowy::stawkaPodatku(n("1000"), 2022, 6)),
            Value(platform::Array{Value(Decimal(17)), Value(true)}));
  EXPECT_EQ(Value(PodatekDochodowy::stawkaPodatku(n("1000"), 2022, 7)),
            Value(platform::Array{Value(Decimal(12)), Value(true)}));
}

// The fourth bracket takes no reduction when its own year is 2017 or later, whatever the accounting
// year; a scale of four brackets with every PROG_RUP 0.
TEST_P(PodatekDochodowyRokTest, CzwartyPrzedzialWedlugRokuArgumentu) {
  const std::map<std::string, Value> skala = {
      {"ILOSC_PR", Value(Decimal(1))},     {"PROG_POD1", Value(Decimal(1000))},
      {"PROG_POD2", Value(Decimal(2000))}, {"PROG_POD3", Value(Decimal(3000))},
      {"STAWKA1", Value(Decimal(10))},     {"STAWKA2", Value(Decimal(20))},
      {"STAWKA3", Value(Decimal(30))},     {"STAWKA4", Value(Decimal(40))},
      {"KW_ZM_POD", Value(Decimal(50))},   {"PROG_RUP4", Value(Decimal(0))}};
  auto skalaBezRup = skala;
  skalaBezRup["PROG_RUP2"] = Value(Decimal(0));
  skalaBezRup["PROG_RUP3"] = Value(Decimal(0));
  rok(2024, skalaBezRup);
  rok(2016, skala);
  platform::host().RokKsiegowy = 2024;
  // 100 + 200 + 300 + 400: the fourth bracket's 1000 over 3000.
  EXPECT_EQ(PodatekDochodowy::obliczPodatek(n("4000"), 2024, 1), n("1000"));
  EXPECT_EQ(PodatekDochodowy::obliczPodatek(n("2500"), 2024, 1), n("400"));  // 150 + 200 + 100 - 50
  EXPECT_EQ(PodatekDochodowy::obliczPodatek(n("4000"), 2016, 1), n("950"));
  const platform::Array kawalki = PodatekDochodowy::stawkiPodatku(n("500"), n("3500"), 2024, 1);
  ASSERT_EQ(kawalki.size(), 4U);
  EXPECT_EQ(Value(kawalki[0]),
            Value(platform::Array{Value(n("500")), Value(n("1000")), Value(Decimal(10)), Value(true)}));
  EXPECT_EQ(Value(kawalki[3]),
            Value(platform::Array{Value(n("3000")), Value(n("3500")), Value(Decimal(40)), Value(true)}));
}

TEST_P(PodatekDochodowyRokTest, StawkiIPrzedzialy) {
  rok(2019, {{"STAWKA1", Value(Decimal(18))}});
  rok(2024);
  auto stawka = [](const char* dochod, int r, int m) {
    return PodatekDochodowy::stawkaPodatku(n(dochod), r, m)[0].toNumber();
  };
  EXPECT_EQ(stawka("1000", 2019, 9), Decimal(18));
  EXPECT_EQ(stawka("1000", 2019, 10), Decimal(17));
  EXPECT_EQ(PodatekDochodowy::obliczPodatek(n("10000"), 2019, 9, false), n("1775"));
  EXPECT_EQ(PodatekDochodowy::obliczPodatek(n("10000"), 2019, 8, false), n("1800"));
  EXPECT_EQ(stawka("120000", 2024, 1), Decimal(32));
  EXPECT_EQ(stawka("119999.99", 2024, 1), Decimal(12));
  // No row: the year before's December rate for months 1 to 11, none in December.
  EXPECT_EQ(Value(PodatekDochodowy::stawkaPodatku(n("1000"), 2025, 5)),
            Value(platform::Array{Value(Decimal(12)), Value(true)}));
  EXPECT_EQ(Value(PodatekDochodowy::stawkaPodatku(n("1000"), 2025, 12)),
            Value(platform::Array{Value(Decimal(0)), Value(true)}));
  EXPECT_EQ(stawka("1000", 2020, 3), Decimal(17));

  using A = platform::Array;
  auto kawalek = [](const char* od, const char* doK, int s, bool o) {
    return Value(A{Value(n(od)), Value(n(doK)), Value(Decimal(s)), Value(o)});
  };
  EXPECT_EQ(Value(PodatekDochodowy::stawkiPodatku(n("0"), n("150000"), 2024, 1)),
            Value(A{kawalek("0", "120000", 12, true), kawalek("120000", "150000", 32, true)}));
  EXPECT_EQ(Value(PodatekDochodowy::stawkiPodatku(n("120000"), n("150000"), 2024, 1)),
            Value(A{kawalek("120000", "150000", 32, true)}));
  EXPECT_EQ(Value(PodatekDochodowy::stawkiPodatku(n("5000"), n("100"), 2024, 1)),
            Value(A{kawalek("5000", "100", 12, true)}));
  EXPECT_EQ(Value(PodatekDochodowy::stawkiPodatku(n("0"), n("100"), 2025, 12)),
            Value(A{kawalek("0", "100", 0, true)}));
}

TEST_P(PodatekDochodowyRokTest, UlgaMiesieczna) {
  rok(2019, {{"STAWKA1", Value(Decimal(18))}, {"KW_ZM_POD", Value(Decimal(999))}});
  rok(2022, {{"STAWKA1", Value(Decimal(17))}, {"KW_ZM_POD", Value(Decimal(999))}});
  rok(2024, {{"KW_ZM_POD", Value(Decimal(0))}});
  const struct {
    int rok, miesiac;
    const char* ulga;
  } przypadki[] = {
      {2019, 9, "46.33"},  {2019, 10, "43.76"}, {2022, 6, "425.00"},
      {2022, 7, "300.00"}, {2024, 3, "300.00"},  // computed from ULGA_POD × STAWKA1
      {2021, 3, "43.76"},                        // the dictionary's default row
      {2000, 5, "0"},  // no row and no default row: the December share of 1999, itself none
  };
  for (const auto& p : przypadki)
    EXPECT_EQ(PodatekDochodowy::ulgaPodatkowa(p.rok, p.miesiac), n(p.ulga)) << p.rok << "/" << p.miesiac;
}

KSIEGI_BOTH_BACKENDS(PodatekDochodowyRokTest);

}  // namespace
}  // namespace podstawy
