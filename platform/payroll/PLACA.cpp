// Payouts read from the year's WYPLATY.
#include "platform/payroll/PLACA.h"

#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/expr/ClassRegistry.h"

namespace platform {

std::vector<Wyplata> PLACA::dlaPracownika(long long id, int miesiac, int rok, std::string_view,
                                          std::optional<Date> doDnia) {
  std::vector<Wyplata> wyplaty;
  ZachowajObszar obszar;
  const bool jest =
      doDnia ? Xql("FROM WYPLATY WHERE ROK={1} AND PRAC_ID={2} AND MIESIAC={3} AND DATA_WYP>={4} AND "
                   "DATA_WYP<={5} ORDER BY DATA_WYP, ID",
                   {rok, id, miesiac, PierwszyDzienMiesiaca(*doDnia), *doDnia})
             : Xql("FROM WYPLATY WHERE ROK={1} AND PRAC_ID={2} AND MIESIAC={3} ORDER BY DATA_WYP, ID",
                   {rok, id, miesiac});
  if (!jest) return wyplaty;
  try {
    while (XqlNext()) {
      Wyplata w;
      w.stawka = FieldN("STAWKA");
      w.nKwotaDoOpodatkowania = FieldN("KWOTA_OP");
      w.nZaliczkaNaPodatek = FieldN("ZALICZKA");
      w.cRodzajPrzychodu = RTrim(FieldC("RODZ_PRZ"));
      wyplaty.push_back(std::move(w));
    }
  } catch (...) {
    XqlClose();
    throw;
  }
  XqlClose();
  return wyplaty;
}

void PLACA::MiesiacWstecz(int& rok, int& miesiac, int n) {
  const int licznik = rok * 12 + (miesiac - 1) - n;
  rok = licznik / 12;
  miesiac = licznik % 12 + 1;
}

namespace {

Value jakoWartosc(std::vector<Wyplata> wyplaty) {
  Array tablica;
  for (auto& w : wyplaty) tablica.emplace_back(std::shared_ptr<Object>(std::make_shared<Wyplata>(std::move(w))));
  return tablica;
}

const ClassRegistrar kPlaca{
    ClassDef("PLACA").classMethod("dlaPracownika", [](const Args& a) -> Value {
      std::optional<Date> doDnia;
      if (!a[4].isNil()) doDnia = a[4].toDate();
      return jakoWartosc(PLACA::dlaPracownika(a[0].toInt(), static_cast<int>(a[1].toInt()),
                                              static_cast<int>(a[2].toInt()), a[3].toText(), doDnia));
    })};
const ClassRegistrar kWyplata{
    ClassDef("Wyplata")
        .method<Wyplata>("stawkaPodatku", [](Wyplata& w, const Args&) -> Value { return w.stawkaPodatku(); })
        .method<Wyplata>("nKwotaDoOpodatkowania",
                         [](Wyplata& w, const Args&) -> Value { return w.nKwotaDoOpodatkowania; })
        .method<Wyplata>("nZaliczkaNaPodatek", [](Wyplata& w, const Args&) -> Value { return w.nZaliczkaNaPodatek; })
        .method<Wyplata>("cRodzajPrzychodu", [](Wyplata& w, const Args&) -> Value { return w.cRodzajPrzychodu; })};

}  // namespace

}  // namespace platform
