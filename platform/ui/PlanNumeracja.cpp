// Row numbering of the list windows.
#include "platform/ui/PlanNumeracja.h"

#include "platform/data/DataLayer.h"
#include "platform/ui/PROSTAPRZEGLADARKA.h"
#include "platform/ui/Plan.h"
#include "platform/ui/UiError.h"

namespace platform {

Plan& PlanNumeracja::plan() const {
  auto* p = dynamic_cast<Plan*>(const_cast<PlanNumeracja*>(this));
  if (!p || !p->Przegladarka) throw UiError("Numeracja wierszy wymaga okna listy z przeglądarką");
  return *p;
}

void PlanNumeracja::UstawNumeracje() {
  PROSTAPRZEGLADARKA& browser = *plan().Przegladarka;
  Numeracja.clear();
  if (browser.workArea() <= 0) return;
  KontekstZbioru keep;
  Wybierz(browser.workArea());
  long long ordinal = 0;
  for (GoTop(); !Eof(); Skip(1)) Numeracja[RecNo()] = ++ordinal;
  if (browser.current() != 0) GoTo(browser.current());
  browser.repaint();
}

long long PlanNumeracja::numer() const {
  KontekstZbioru keep;
  Wybierz(plan().WorkSpace);
  auto it = Numeracja.find(RecNo());
  return it == Numeracja.end() ? 0 : it->second;
}

}  // namespace platform
