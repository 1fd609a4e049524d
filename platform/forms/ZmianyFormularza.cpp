// The frame's handling of field changes.
#include "platform/forms/ZmianyFormularza.h"

#include "platform/forms/FORMULARZ.h"
#include "platform/forms/FormHost.h"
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
  for (int numer : {1, 2, 10}) {
    if (numer > strona.liczbaPol()) continue;
    std::string czysty;
    for (char c : strona.Pole[numer]->tresc())
      if (c != '-' && c != ' ') czysty += c;
    strona.Pole[numer]->ustawTresc(czysty);
  }
}

}  // namespace platform
