// Row marking of the list windows.
#include "platform/ui/PlanZaznaczanie.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/data/DataLayer.h"
#include "platform/services/Dialogs.h"
#include "platform/ui/PROSTAPRZEGLADARKA.h"
#include "platform/ui/Plan.h"
#include "platform/ui/PrzyciskZIkona.h"
#include "platform/ui/RAMKAPRZYCISKOW.h"
#include "platform/ui/UiError.h"

namespace platform {

Plan& PlanZaznaczanie::plan() const {
  auto* p = dynamic_cast<Plan*>(const_cast<PlanZaznaczanie*>(this));
  if (!p || !p->Przegladarka) throw UiError("Zaznaczanie wierszy wymaga okna listy z przeglądarką");
  return *p;
}

bool PlanZaznaczanie::zaznaczony() const {
  const auto& browser = *plan().Przegladarka;
  return browser.isMarked(browser.current());
}

bool PlanZaznaczanie::przynajmniejJedenZaznaczony() const { return !plan().Przegladarka->marked().empty(); }

long long PlanZaznaczanie::iloscZaznaczonych() const {
  return static_cast<long long>(plan().Przegladarka->marked().size());
}

void PlanZaznaczanie::Zaznacz() {
  auto& browser = *plan().Przegladarka;
  browser.mark(browser.current(), true);
}

void PlanZaznaczanie::ZmienZaznaczenie() {
  auto& browser = *plan().Przegladarka;
  browser.mark(browser.current(), !browser.isMarked(browser.current()));
}

void PlanZaznaczanie::dlaKazdegoZaznaczonegoRekordu(const Block& block, bool writes) {
  auto& browser = *plan().Przegladarka;
  const int area = browser.workArea();
  KontekstZbioru keep;
  Wybierz(area);
  // The rows in the order the user sees them; a row deleted meanwhile is left out, and the user told.
  std::vector<std::pair<long long, long long>> order;
  long long gone = 0;
  for (long long recno : browser.marked()) {
    if (GoTo(recno)) {
      order.emplace_back(OrdKeyNo(), recno);
    } else {
      ++gone;
    }
  }
  std::sort(order.begin(), order.end());
  const bool notify = browser.notifyEnabled;
  browser.notifyEnabled = false;
  try {
    for (const auto& [key, recno] : order) {
      Wybierz(area);
      if (GoTo(recno)) block();
    }
  } catch (...) {
    browser.notifyEnabled = notify;
    throw;
  }
  browser.notifyEnabled = notify;
  if (writes || gone > 0) {
    browser.RefreshAll();
  } else {
    Wybierz(area);
    if (browser.current() != 0) GoTo(browser.current());
  }
  if (gone > 0) {
    Niepowodzenie("Pominięto zaznaczone pozycje usunięte w międzyczasie przez innego użytkownika (" +
                  std::to_string(gone) + ").");
  }
}

PrzyciskZIkona& PlanZaznaczanie::dodajDlaZaznaczonych(std::string caption, int icon, int helpTopic,
                                                      DlaZaznaczonych blocks) {
  Plan& p = plan();
  if (!p.Ramka) throw UiError("Okno listy nie ma ramki przycisków");
  return p.Ramka->dodaj(std::move(caption), icon, helpTopic, [this, blocks = std::move(blocks)] {
    auto& browser = *plan().Przegladarka;
    if (!przynajmniejJedenZaznaczony()) {
      if (browser.current() == 0) return;
      KontekstZbioru keep;
      Wybierz(browser.workArea());
      if (!GoTo(browser.current())) {
        browser.RefreshAll();
        Niepowodzenie("Wybrana pozycja została w międzyczasie usunięta przez innego użytkownika.");
        return;
      }
      if (blocks.akcja) blocks.akcja();
      browser.RefreshAll();
      return;
    }
    if (blocks.pytanie && !blocks.pytanie()) return;
    if (blocks.przed) blocks.przed();
    if (blocks.akcja) dlaKazdegoZaznaczonegoRekordu(blocks.akcja, true);
    if (blocks.po) blocks.po();
  });
}

}  // namespace platform
