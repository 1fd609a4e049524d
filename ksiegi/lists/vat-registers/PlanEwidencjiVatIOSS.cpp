// The IOSS register view and its registration by name.
#include "ksiegi/lists/vat-registers/PlanEwidencjiVatIOSS.h"

#include <memory>

#include "ksiegi/registers/vat/EwidencjaVat.h"
#include "platform/core/Text.h"
#include "platform/core/Words.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/services/HostContext.h"
#include "platform/ui/Button.h"

namespace ksiegi {

bool PlanEwidencjiVatIOSS::init(platform::Window* parent) {
  cTyp = EwidencjaVat::kIOSS;
  lFiltrKwartaly = false;
  return utworzOknoEuro(parent, 45, 181, false, [] { return okresKorekty(true); }, {});
}

void PlanEwidencjiVatIOSS::filtruj(std::optional<int> miesiac, std::optional<bool> /*kwartal*/) {
  const auto& h = platform::host();
  const int m = miesiac.value_or(static_cast<int>(Filtr[0].toInt()));
  lFiltrKwartaly = false;
  for (size_t i = 1; i <= 12; ++i) {
    if (auto* b = pasek.aPrzyciskMiesiac[i]) {
      b->UstawKolorRamki(static_cast<int>(i) == m ? std::optional(kKolorWybranego) : std::nullopt);
    }
  }
  Filtr[0] = m;
  Zaznacznik[0] = true;
  Zaznacznik[1] = false;
  filtrujOkres(platform::PierwszyDzienMiesiaca(h.RokKsiegowy, m),
               platform::OstatniDzienMiesiaca(h.RokKsiegowy, m),
               cTyp + " na " + platform::Lower(platform::MiesiacE(m)));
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
