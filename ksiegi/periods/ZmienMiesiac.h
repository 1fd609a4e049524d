// The window "Zmiana okresu księgowego": moves the program to another accounting month or year, with
// quick buttons for the last months, the closed-period line with closing and reopening, and, around
// the turn of a year, the start of a new year.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "platform/ui/Block.h"
#include "platform/ui/OknoModalne.h"

namespace platform {
class Button;
class Napis;
class PoleZwijane;
class POLEWYBORUMIESIACA;
class PROSTYPRZYCISK;
class PrzyciskZIkona;
}  // namespace platform

namespace ksiegi {

class ZmienMiesiac : public platform::OknoModalne {
 public:
  // Without a year: builds the window for show(). With a year: presets it to that year and month and
  // applies the change at once, never shown.
  explicit ZmienMiesiac(std::optional<int> rok = {}, std::optional<int> miesiac = {});
  std::string className() const override { return "ZmienMiesiac"; }

  // Applies the period chosen (in the lists, or the quick button's own) and ends the window; false
  // when the user would not have the open windows closed before a year change (nothing changes then).
  bool zmien(const platform::Button* przycisk = nullptr);
  // Refreshes the closed-period line, then activates the window.
  void setInputFocus() override;
  // Ends the window and runs the new-year wizard.
  void zalozNowyRok();
  // Presets the month after another year was picked.
  void zmianaRoku();

  platform::Block bZmianaOkresu;  // runs after the accounting period changed

  // A new year is offered when the latest year (with data, or the accounting year) is before this
  // calendar year, or is this year and it is December.
  static bool nowyRokOferowany();

  // The quick-month buttons, oldest first; their cargo is {year, month}.
  const std::array<platform::PROSTYPRZYCISK*, 4>& aMiesiac() const { return aMiesiac_; }
  platform::PoleZwijane& poleRoku() const { return *aPole.rok; }
  platform::POLEWYBORUMIESIACA& poleMiesiaca() const { return *aPole.miesiac; }
  const platform::Napis& oZamkniety() const { return *oZamkniety_; }
  platform::PrzyciskZIkona& oZamknijOkres() const { return *oZamknijOkres_; }
  platform::PrzyciskZIkona& oOtworzOkres() const { return *oOtworzOkres_; }

 private:
  struct {
    platform::PoleZwijane* rok;
    platform::POLEWYBORUMIESIACA* miesiac;
  } aPole{};
  std::array<platform::PROSTYPRZYCISK*, 4> aMiesiac_{};
  platform::Napis* oZamkniety_ = nullptr;
  platform::PrzyciskZIkona* oZamknijOkres_ = nullptr;
  platform::PrzyciskZIkona* oOtworzOkres_ = nullptr;
};

}  // namespace ksiegi
