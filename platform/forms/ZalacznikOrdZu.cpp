// The ORD-ZU page of the frame.
#include "platform/forms/ZalacznikOrdZu.h"

#include "platform/core/Text.h"
#include "platform/forms/FORMULARZ.h"
#include "platform/forms/FormHost.h"
#include "platform/forms/OKNOFORMULARZA.h"
#include "platform/forms/REPLIKATOR.h"
#include "platform/ui/GRUPAZAKLADEK.h"

namespace platform {

namespace {

const SzablonStrony kOrdZu3{"ORD-ZU-3", R"SZABLON(
# ORD-ZU (3): the justification of a correction attached to the corrected declaration.
TLO ORD-ZU UZASADNIENIE PRZYCZYN KOREKTY DEKLARACJI
TLO A. DANE IDENTYFIKACYJNE PODATNIKA / PŁATNIKA
POLE T 13 ORD-ZU 1. NIP płatnika
POLE T 13 ORD-ZU 2. NIP podatnika
POLE T 160 ORD-ZU 3. Nazwisko płatnika / pełna nazwa
POLE T 160 ORD-ZU 4. Imię płatnika / pełna nazwa
POLE D 8 ORD-ZU 5. Data urodzenia płatnika
POLE T 14 ORD-ZU 6. REGON płatnika
POLE T 81 ORD-ZU 7. Nazwisko podatnika
POLE T 30 ORD-ZU 8. Imię podatnika
POLE D 8 ORD-ZU 9. Data urodzenia podatnika
POLE T 11 ORD-ZU 10. PESEL podatnika
TLO B. UZASADNIENIE PRZYCZYN KOREKTY
POLE T 0 ORD-ZU 11. Uzasadnienie przyczyn korekty
POLE T 0 ORD-ZU 12. Uwagi (nie wchodzą do deklaracji)
)SZABLON"};

}  // namespace

bool OBSLUZDOLACZANIEORDZUV3(bool korekta) {
  FormHost& f = formHost();
  if (!korekta) {
    if (f.FOrdZu != nullptr) {
      f.FOrdZu->parent()->hide();
      f.FOrdZu->wyczysc();
      f.FOrdZu->Zmiana = nullptr;
      f.FOrdZu = nullptr;
    }
    return false;
  }
  if (f.FOrdZu != nullptr) return true;
  if (f.ZFormularz == nullptr) return false;
  // The window's one ORD-ZU page, made on the first attach and shown again afterwards.
  FORMULARZ* strona = nullptr;
  for (int i = 1; i <= f.ZFormularz->zakladka.size(); ++i) {
    Zakladka* tab = f.ZFormularz->zakladka[i];
    if (tab->caption() != "ORD-ZU") continue;
    for (const auto& dziecko : tab->children())
      if (auto* s = dynamic_cast<FORMULARZ*>(dziecko.get())) strona = s;
    tab->show();
  }
  if (strona == nullptr) {
    Zakladka& tab = f.ZFormularz->dodaj("ORD-ZU");
    strona = &FORMULARZ::nowy(12, 2100, 2950, 800, 1123, *f.ZFormularz, tab, "rys");
    strona->ustawPole(REPLIKATOR::WczytajZmienna("ORD-ZU-3"));
    strona->Tlo = [](Rysunek& cel) { REPLIKATOR().Wczytaj(cel, "ORD-ZU-3"); };
  }
  strona->wyczysc();
  f.FOrdZu = strona;
  return true;
}

bool CZYCOSJESTORDZUV3() {
  const FORMULARZ* strona = formHost().FOrdZu;
  if (strona == nullptr) return false;
  for (const PoleFormularza* pole : strona->Pole)
    if (!AllTrim(pole->tresc()).empty()) return true;
  return false;
}

}  // namespace platform
