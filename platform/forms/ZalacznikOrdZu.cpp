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

const SzablonStrony kOrdZu2012{"ORD-ZU-2012", R"SZABLON(
# ORD-ZU of 2012: the justification of a correction, as the forms of 2017 and before attach it.
TLO ORD-ZU UZASADNIENIE PRZYCZYN KOREKTY (wzór z 2012 r.)
TLO A. DANE IDENTYFIKACYJNE PŁATNIKA
POLE W 0|1 ORD-ZU 1. Rodzaj identyfikatora płatnika (0 NIP, 1 PESEL)
POLE T 13 ORD-ZU 2. NIP płatnika
POLE T 11 ORD-ZU 3. PESEL płatnika
TLO B. DANE IDENTYFIKACYJNE PODATNIKA
POLE W 0|1 ORD-ZU 4. Rodzaj identyfikatora podatnika (0 NIP, 1 PESEL)
POLE T 13 ORD-ZU 5. NIP podatnika
POLE T 11 ORD-ZU 6. PESEL podatnika
TLO C. NAZWY I DATY
POLE T 160 ORD-ZU 7. Nazwisko płatnika / pełna nazwa
POLE T 160 ORD-ZU 8. Imię płatnika / pełna nazwa
POLE D 8 ORD-ZU 9. Data urodzenia płatnika
POLE T 14 ORD-ZU 10. REGON płatnika
POLE T 81 ORD-ZU 11. Nazwisko podatnika
POLE T 30 ORD-ZU 12. Imię podatnika
POLE D 8 ORD-ZU 13. Data urodzenia podatnika
TLO D. UZASADNIENIE PRZYCZYN KOREKTY
POLE T 0 ORD-ZU 14. Uzasadnienie przyczyn korekty
)SZABLON"};

// The ORD-ZU page of the template given: true attaches it (made on the window's first attach, shown
// again afterwards) unless it is attached already; false takes it away.
bool dolacz(bool korekta, const char* szablon, int liczbaPol) {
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
    strona = &FORMULARZ::nowy(liczbaPol, 2100, 2950, 800, 1123, *f.ZFormularz, tab, "rys");
    strona->ustawPole(REPLIKATOR::WczytajZmienna(szablon));
    strona->ustawTlo([szablon](Rysunek& cel) { REPLIKATOR().Wczytaj(cel, szablon); });
  }
  strona->wyczysc();
  f.FOrdZu = strona;
  return true;
}

}  // namespace

bool OBSLUZDOLACZANIEORDZUV3(bool korekta) { return dolacz(korekta, "ORD-ZU-3", kPolaOrdZuV3); }

bool OBSLUZDOLACZANIEORDZUV2V2012(bool korekta) { return dolacz(korekta, "ORD-ZU-2012", kPolaOrdZu2012); }

bool CZYCOSJESTORDZUV3() {
  const FORMULARZ* strona = formHost().FOrdZu;
  if (strona == nullptr) return false;
  for (const PoleFormularza* pole : strona->Pole)
    if (!AllTrim(pole->tresc()).empty()) return true;
  return false;
}

}  // namespace platform
