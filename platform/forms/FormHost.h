// The tax-form frame's shared state: the public variables through which the frame and a form version
// share the open form (its values, pages, field map, window, callbacks) and the preview of a sent
// e-declaration. One form is open at a time; a version's window sets the state up afresh each time it
// opens a form, and the state keeps its values after the form closes until the next one opens.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/Date.h"
#include "platform/core/Value.h"
#include "platform/forms/DaneFormularza.h"
#include "platform/ui/Slots.h"

namespace platform {

class Button;
class EDEKLARACJA;
class FORMMAPA;
class FORMULARZ;
class GRUPAZAKLADEK;
class OKNOFORMULARZA;
class PasekPrzewijania;

struct Kolor {
  int r = 0, g = 0, b = 0;
  bool operator==(const Kolor&) const = default;
};
Kolor GRAMAKERGBCOLOR(int r, int g, int b);

struct FormHost {
  DaneFormularza FormData;
  Slots<FORMULARZ> F;  // the pages, F[1] to F[Filosc]
  int Filosc = 0;
  std::shared_ptr<FORMMAPA> FMapa;
  FORMULARZ* FOrdZu = nullptr;  // the ORD-ZU attachment page while the form has one
  GRUPAZAKLADEK* ZFormularz = nullptr;
  OKNOFORMULARZA* OknoFormularza = nullptr;
  long long DektarPracownik = 0;  // the PRACOW record of the employee whose form is open
  int Pit5Wersja = 0;             // the form's version
  int FormWersja = 0;             // the frame's kind of form (21: the IFT-1/IFT-1R family)
  int FormMaxMiesiac = 0;
  bool FormTylkoPodglad = false;  // a sent declaration shown read-only
  bool JestFormularz = false;     // a form is open
  Kolor FormSzaryK, FormCiemnyK, FormSzary, FormCiemny;
  Button* FormPrzyciskAkt = nullptr;          // the update button
  Button* FormPrzyciskEDeklaracja = nullptr;  // the e-declaration button
  PasekPrzewijania* oScrH = nullptr;
  PasekPrzewijania* oScrV = nullptr;

  std::function<void()> ZakonczIZapiszForm;       // saves the open form when it ends
  std::function<void(long long)> PrzeczytajForm;  // switches the form to another employee record

  // The preview of a sent e-declaration.
  std::function<void()> FormWypelnijPodglad;
  std::shared_ptr<EDEKLARACJA> FormEdeklaracjaPodgladu;
  Value FormEdeklaracjaKwota, FormEdeklaracjaNIP, FormEdeklaracjaPodatnik;
  std::string FormEdeklaracjaNumerReferencyjny, FormEdeklaracjaStatus;
  std::string FormEdeklaracjaPodpisImie, FormEdeklaracjaPodpisNazwisko;
  Date FormEdeklaracjaPodpisData;

  // The update dialogs' remembered choice: fill from all the businesses of the company's NIP.
  bool FormDektarAktualizujWszystkieDzialalnosci = false;

  // The host's own checks, in place of the suite's frame: whether a field change goes on into the form
  // (FORMULARZZMIANA; empty: every change does), and whether the frame refuses to set itself up in a
  // new window or to show it.
  std::function<bool(const Value& a, int pole)> regulaZmiany;
  bool odmowInicjalizacji = false;
  bool odmowPokazania = false;
};

FormHost& formHost();

// Puts the frame's state back as it was when it ends (tests).
class FormHostScope {
 public:
  FormHostScope();
  ~FormHostScope();
  FormHostScope(const FormHostScope&) = delete;
  FormHostScope& operator=(const FormHostScope&) = delete;

 private:
  FormHost saved_;
};

}  // namespace platform
