// The send list: the issued sales and stock documents of the accounting year that can go to the
// national e-invoice system, with their e-invoice state, and the current document's lines on a tab
// under it. The unsent ones come marked; "Wyślij" sends the marked ones in one batch session or one by
// one and shows what each got; "UPO" prints the current document's receipt; "Podgląd" opens the
// document's invoice window, "Filtry" narrows the list and "Wyszukaj" finds a document in it.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "dorv/sending/FiltrListyDorv.h"
#include "dorv/sending/WysylkaZaznaczonych.h"
#include "platform/ui/PlanPodwojny.h"
#include "platform/ui/PlanZaznaczanie.h"

namespace platform {
class Control;
}

namespace dorv {

class PrzegladarkaDokumentow;

class WysylanieFakturDoDorv : public platform::PlanPodwojny, public platform::PlanZaznaczanie {
 public:
  static constexpr const char* kTytul = "Wysyłanie faktur do Dorv";
  static constexpr const char* kTytulPodsumowania = "Podsumowanie wysyłki do Dorv";
  static constexpr const char* kTytulFiltru = "Wybierz filtr";

  std::string className() const override { return "WysylanieFakturDoDorv"; }

  // Builds and shows the window, its unsent rows marked and the cursor on the last row. False, with
  // the reason shown when the system is switched off for the company, when no window was built.
  bool init(platform::Window* parent = nullptr);

  // Switches the current row's mark; with dalej (the default) moves one row down.
  WysylanieFakturDoDorv& zaznacz(std::optional<bool> dalej = {});
  // The marks become exactly the rows not sent (no system number), in one pass; the row stays.
  void zaznaczNieWyslane();
  // With the button: the menu of the two ways at it. Without: sends the marked rows in the way given
  // (batch when none) and shows the summary.
  void wyslij(platform::Control* przycisk, std::optional<bool> wsadowa = {});
  // The receipt of a sent invoice; references not given come from the current row.
  void upo(std::optional<std::string> sesja = {}, std::optional<std::string> faktura = {});

  // Stores the filter's switches, values and sign (those not given: as they are) and applies it; the
  // marks stay as they were.
  WysylanieFakturDoDorv& aktualizujfiltr(
      const std::optional<std::array<bool, FiltrListyDorv::kPozycje>>& zaznacznik = {},
      const std::optional<std::array<platform::Value, FiltrListyDorv::kPozycje>>& wartosci = {},
      const std::optional<std::string>& znak = {});
  // The dialog "Wybierz filtr": OK applies what it holds, Anuluj leaves the list as it was.
  void ustawfiltr();
  // The invoice window of the current document; the list is read again when it closes.
  void podglad();
  // Finds a document by its invoice number or contractor, from the row after the current one.
  void szukaj();

  FiltrListyDorv filtr;

  // The summary window of a sending, modal: the session, each invoice's number and status, and the
  // buttons OK, Drukuj and UPO (of the selected row).
  static void podsumowanie(const std::vector<WysylkaZaznaczonych::Pozycja>& tabela);

 private:
  void dodajKolumny();
  void dodajPrzyciski();

  PrzegladarkaDokumentow* pozycje_ = nullptr;
};

}  // namespace dorv
