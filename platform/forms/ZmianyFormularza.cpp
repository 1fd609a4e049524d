// The frame's handling of field changes.
#include "platform/forms/ZmianyFormularza.h"

#include <vector>

#include "platform/forms/FORMULARZ.h"
#include "platform/forms/FormHost.h"
#include "platform/forms/ZalacznikOrdZu.h"
#include "platform/ui/GRUPAZAKLADEK.h"

namespace platform {

bool FORMULARZZMIANA(const Value& a, int pole, const Value&) {
  const auto& regula = formHost().regulaZmiany;
  return !regula || regula(a, pole);
}

void POKAZ(FORMULARZ& strona, GRUPAZAKLADEK* grupa, int, bool) {
  if (grupa == nullptr) return;
  for (int i = 1; i <= grupa->zakladka.size(); ++i) {
    if (strona.parent() == grupa->zakladka[i]) grupa->ustawAktywna(i);
  }
}

void ZMIANAFORMULARZNIPPESEL_2PODMIOTY(FORMULARZ& strona, int) {
  // The fields of the NIPs and PESELs: of the ORD-ZU page of 2012, or of version 3.
  const std::vector<int> numery =
      strona.liczbaPol() == kPolaOrdZu2012 ? std::vector<int>{2, 3, 5, 6} : std::vector<int>{1, 2, 10};
  for (int numer : numery) {
    if (numer > strona.liczbaPol()) continue;
    std::string czysty;
    for (char c : strona.Pole[numer]->tresc())
      if (c != '-' && c != ' ') czysty += c;
    strona.Pole[numer]->ustawTresc(czysty);
  }
}

}  // namespace platform
