// The list window with a dependent second browser.
#include "platform/ui/PlanPodwojny.h"

#include "platform/data/DataLayer.h"
#include "platform/ui/GRUPAZAKLADEK.h"
#include "platform/ui/PROSTAPRZEGLADARKA.h"
#include "platform/ui/UiError.h"

namespace platform {

void PlanPodwojny::utworzZakladke(Control& area, Control& browser, std::string caption) {
  if (!Przegladarka) throw UiError("Zakładkę tworzy się po przeglądarce okna listy");
  tabs_ =
      &area.add<GRUPAZAKLADEK>(Point{5, 5}, Size{area.currentSize().width - 10, browser.position().y - 5});
  tabs_->dodaj(std::move(caption));
  PrzegladarkaDodatkowa = &browser;
  Przegladarka->onCursorMoved = [this] {
    if (!aktualizujPrzegladarkeDodatkowa) return;
    KontekstZbioru keep;
    aktualizujPrzegladarkeDodatkowa();
  };
  Przegladarka->onCursorMoved();
}

}  // namespace platform
