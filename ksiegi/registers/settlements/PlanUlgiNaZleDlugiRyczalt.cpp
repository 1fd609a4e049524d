// The bad-debt relief list window of the lump-sum records.
#include "ksiegi/registers/settlements/PlanUlgiNaZleDlugiRyczalt.h"

#include <memory>

#include "ksiegi/registers/settlements/UlgaNaZleDlugiRyczalt.h"
#include "platform/expr/ClassRegistry.h"
#include "podstawy/documents/FunkcjeKsiegowe.h"

namespace ksiegi {

// Supplies the lump-sum twin of the relief window by replacing only its Rodzaj record: the EP
// table, the revenue headings and amount functions, and the register built by
// UlgaNaZleDlugiRyczalt. The inherited init and filtruj pick the record up through the virtual
// call.
const PlanUlgiNaZleDlugi::Rodzaj& PlanUlgiNaZleDlugiRyczalt::rodzaj() const {
  static const Rodzaj r{
      "Ulga na złe długi w ewidencji przychodów",
      "EP",
      "Wartość\rzobowiązań i\rwierzytelności\rzwiększająca przychody",
      "Wartość\rzobowiązań i\rwierzytelności\rzmniejszająca przychody",
      &podstawy::FunkcjeKsiegowe::wartoscZobowiazanIWierzytelnosciZwiekszajacychPrzychod,
      &podstawy::FunkcjeKsiegowe::wartoscZobowiazanIWierzytelnosciZmniejszajacychPrzychod,
      [](const platform::Date& od, const platform::Date& doDnia, std::optional<int> ewidencja) {
        return UlgaNaZleDlugiRyczalt::otworz(od, doDnia, ewidencja);
      }};
  return r;
}

namespace {
// The inherited init runs on the finished object, so rodzaj() already resolves to this class;
// false from it gives nullptr.
const platform::ClassRegistrar kRejestracja{
    platform::ClassDef("PlanUlgiNaZleDlugiRyczalt")
        .creates([](std::optional<bool> pokaz) -> std::shared_ptr<platform::Object> {
          auto okno = std::make_shared<PlanUlgiNaZleDlugiRyczalt>();
          if (!okno->init(nullptr, pokaz)) return nullptr;
          return okno;
        })};
}  // namespace

}  // namespace ksiegi
