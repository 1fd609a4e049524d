// The yearly tax-reducing amount, directly and by name.
#include <gtest/gtest.h>

#include "platform/expr/Expression.h"
#include "platform/services/HostContext.h"
#include "podstawy/owners/PodatekDochodowy.h"

namespace podstawy {
namespace {

using platform::Decimal;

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

}  // namespace
}  // namespace podstawy
