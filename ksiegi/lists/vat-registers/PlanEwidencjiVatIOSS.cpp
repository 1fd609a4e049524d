// The IOSS register view and its registration by name.
#include "ksiegi/lists/vat-registers/PlanEwidencjiVatIOSS.h"

#include <memory>

#include "ksiegi/lists/vat-registers/OkresRejestru.h"
#include "ksiegi/registers/vat/EwidencjaVat.h"
#include "platform/expr/ClassRegistry.h"

namespace ksiegi {

bool PlanEwidencjiVatIOSS::init(platform::Window* parent) {
  cTyp = EwidencjaVat::kIOSS;
  lFiltrKwartaly = false;
  return utworzOknoEuro(parent, 45, 181, false, [] { return okresKorekty(true); }, {});
}

void PlanEwidencjiVatIOSS::filtruj(std::optional<int> miesiac, std::optional<bool> /*kwartal*/) {
  lFiltrKwartaly = false;
  filtrujOkres(OkresRejestru(miesiac.value_or(static_cast<int>(Filtr[0].toInt())), false), cTyp + " na ");
}

platform::Value PlanEwidencjiVatIOSS::colorBlock(const std::function<platform::Value()>& poprzedni) {
  return poprzedni ? poprzedni() : platform::Value();
}

namespace {

const platform::ClassRegistrar kRejestracja{
    platform::ClassDef("PlanEwidencjiVatIOSS").creates([]() -> std::shared_ptr<platform::Plan> {
      return otworzOkno<PlanEwidencjiVatIOSS>();
    })};

}  // namespace

}  // namespace ksiegi
