// The income-tax computations of a year's scale, reachable by name as PodatekDochodowy().
#include "podstawy/owners/PodatekDochodowy.h"

#include "platform/expr/ClassRegistry.h"
#include "platform/services/HostContext.h"

namespace podstawy {

using platform::Decimal;

Decimal PodatekDochodowy::obliczKwoteZmniejszajacaPodatek(std::optional<int> rok, const Decimal& kwotaWolna,
                                                          const Decimal& stawka) {
  const int r = rok.value_or(platform::host().RokKsiegowy);
  if (r == 2020 || r == 2021) return Decimal::parse("525.12");
  Decimal kwota = kwotaWolna;
  if (r < 2020 && kwota == Decimal(3091)) kwota = Decimal(3089);
  return platform::Zaokraglij(kwota * stawka / Decimal(100), 2);
}

namespace {

const platform::ClassRegistrar kRejestracja{
    platform::ClassDef("PodatekDochodowy")
        .classMethod("obliczKwoteZmniejszajacaPodatek", &PodatekDochodowy::obliczKwoteZmniejszajacaPodatek)};

}  // namespace

}  // namespace podstawy
