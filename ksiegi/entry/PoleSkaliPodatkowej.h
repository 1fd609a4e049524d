// The tax-scale field: a compound field that edits the income-tax scale of one year in the current row
// of table ROK (up to four brackets with their upper bounds and rates, where the tax-reducing amount
// applies, the tax-free and the tax-reducing amount) and shows the tax formula of every bracket.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "platform/core/Decimal.h"
#include "platform/ui/XbpStaticScalable.h"

namespace platform {
class Napis;
class POLELICZBY;
class POLEOBROTOWE;
class POLETEKSTOWE;
class POLEZAZNACZENIA;
class POLEZLOTOWKI;
}  // namespace platform

namespace ksiegi {

// The creating window makes the ROK row of the edited year current before WypelnijPola, SaZmiany and
// ZapiszZmiany, and locks it around ZapiszZmiany; the field never opens, moves or locks the table.
// Stored forms: ILOSC_PR is the number of brackets less 3; PROG_RUPk 0 when the tax-reducing amount
// applies in bracket k, 1 when it does not (a stored 0 reads as applying, anything else as not). A
// table without KW_ZM_POD shows and computes the amount but neither loads, compares nor saves it.
// Validation (PolaWypelnione) refuses, with a message, upper bounds of the brackets in use that do not
// rise from zero bracket by bracket, and asks about a tax-free amount between 0 and 1000.
class PoleSkaliPodatkowej : public platform::XbpStaticScalable {
 public:
  PoleSkaliPodatkowej(platform::Control& parent, platform::Point position,
                      std::optional<platform::Size> size = {});
  std::string className() const override { return "PoleSkaliPodatkowej"; }

  // The controls by slot (1 to 23; 0 and 18 stay empty): 22 the number of brackets, 1 the tax-free
  // amount, 23 the tax-reducing amount; bracket k owns 5k-3 its lower bound, 5k-2 its upper bound (none
  // for bracket 4), 5k-1 its rate, 5k its "Kwota wolna" box and 5k+1 its formula.
  std::array<platform::Control*, 24> Pole{};
  enum Slot : int { KwotaWolna = 1, LiczbaProgow = 22, KwotaZmniejszajaca = 23 };
  std::function<int()> bRok;  // the edited year; the accounting year unless the creator says otherwise

  PoleSkaliPodatkowej& WypelnijPola();
  bool SaZmiany() const;
  bool PolaWypelnione();
  PoleSkaliPodatkowej& ZapiszZmiany();
  // The year's published scale from the data dictionary (its default rows of ROK) into the controls;
  // nothing is written. A year without a row is told with a failure box and changes nothing.
  PoleSkaliPodatkowej& pobierz();
  // Recomputes the derived controls; zmieniony is the slot of a box the user has just changed.
  void Obliczenia(int zmieniony = 0);
  void zmianaIlosciStawek();  // shows the controls of the brackets in use, hides the others
  int iloscStawek() const;    // 1 to 4
  int rok() const;

  // An amount as the formulas show it: "14 014,64 zł".
  static std::string formatuj(const platform::Decimal& kwota);

 protected:
  void onCreate() override;

 private:
  platform::Decimal liczba(int slot) const;
  bool zaznaczony(int slot) const;
  void ustaw(int slot, const platform::Value& wartosc);
  platform::POLEOBROTOWE* progi_ = nullptr;
  std::array<platform::Napis*, 24> etykiety_{};  // the "Od" and "do" labels that show and hide with slots
};

}  // namespace ksiegi
