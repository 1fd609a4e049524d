// Payouts read from the year's WYPLATY.
#include "platform/payroll/PLACA.h"

#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/payroll/dictionary/WYPLATY.h"

namespace platform {

// Reads the payouts of one employee record and payroll month from WYPLATY and copies each row into
// a Wyplata. C++ callers take these values directly; the registered class method goes through the
// wrapper further down, which moves each value into a shared object. The month arithmetic stands
// apart and touches no data.
std::vector<Wyplata> PLACA::dlaPracownika(long long id, int miesiac, int rok, std::string_view,
                                          std::optional<Date> doDnia) {
  std::vector<Wyplata> wyplaty;
  KontekstZbioru obszar;
  // MIESIAC is the payroll month, the date range the month of payment, and both must hold. For
  // month 1 with a cut-off of 2025-02-28, a January wage paid on 5 February is taken and one paid
  // on 31 January is not.
  const bool jest =
      doDnia ? obszar.zapytanie(
                   "FROM WYPLATY WHERE ROK={1} AND PRAC_ID={2} AND MIESIAC={3} AND DATA_WYP>={4} "
                   "AND DATA_WYP<={5} ORDER BY DATA_WYP, ID",
                   {rok, id, miesiac, PierwszyDzienMiesiaca(*doDnia), *doDnia})
             : obszar.zapytanie(
                   "FROM WYPLATY WHERE ROK={1} AND PRAC_ID={2} AND MIESIAC={3} ORDER BY DATA_WYP, ID",
                   {rok, id, miesiac});
  if (!jest) return wyplaty;
  while (obszar.nastepny()) {
    Wyplata w;
    w.stawka = FieldN(kolumny::WYPLATY::STAWKA);
    w.nKwotaDoOpodatkowania = FieldN(kolumny::WYPLATY::KWOTA_OP);
    w.nZaliczkaNaPodatek = FieldN(kolumny::WYPLATY::ZALICZKA);
    w.cRodzajPrzychodu = RTrim(FieldC(kolumny::WYPLATY::RODZ_PRZ));
    wyplaty.push_back(std::move(w));
  }
  return wyplaty;
}

void PLACA::MiesiacWstecz(int& rok, int& miesiac, int n) {
  // Counts months with January as 0, so a change of year needs no special case: 2025-01 back by 2
  // is 24300 - 2 = 24298, which gives year 2024, remainder 10, hence November.
  const int licznik = rok * 12 + (miesiac - 1) - n;
  rok = licznik / 12;
  miesiac = licznik % 12 + 1;
}

namespace {

std::vector<std::shared_ptr<Wyplata>> wyplaty(long long id, int miesiac, int rok, const std::string& cel,
                                              std::optional<Date> doDnia) {
  std::vector<std::shared_ptr<Wyplata>> wynik;
  for (Wyplata& w : PLACA::dlaPracownika(id, miesiac, rok, cel, doDnia))
    wynik.push_back(std::make_shared<Wyplata>(std::move(w)));
  return wynik;
}

const ClassRegistrar kPlaca{ClassDef("PLACA").classMethod("dlaPracownika", &wyplaty)};
const ClassRegistrar kWyplata{ClassDef("Wyplata")
                                  .method("stawkaPodatku", &Wyplata::stawkaPodatku)
                                  .method("nKwotaDoOpodatkowania", &Wyplata::nKwotaDoOpodatkowania)
                                  .method("nZaliczkaNaPodatek", &Wyplata::nZaliczkaNaPodatek)
                                  .method("cRodzajPrzychodu", &Wyplata::cRodzajPrzychodu)};

}  // namespace

}  // namespace platform
