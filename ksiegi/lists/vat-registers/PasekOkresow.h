// The period bar of the VAT register views: month buttons, and quarter buttons over the three months of
// each quarter shown as one, each button calling the window's filtering with its {month, quarter flag};
// the button of the period shown framed in blue.
#pragma once

#include <array>
#include <functional>

#include "platform/ui/Geometry.h"

namespace platform {
class Button;
class Control;
class RAMKA;
}  // namespace platform

namespace ksiegi {

struct PasekOkresow {
  static constexpr long long kKolorWybranego = 28801587;  // RGB 51, 122, 183

  // Quarter buttons for the quarters settled quarterly (all of them with wszystkieKwartaly; none
  // without miesiace, which gives one row of months).
  void utworz(platform::Control& rodzic, bool miesiace, bool wszystkieKwartaly,
              const std::function<void(int miesiac, bool kwartal)>& filtruj);
  // A quarter button framed when kwartal and its slot is the month; a month button when not kwartal
  // and its slot is the month; every other button without a frame.
  void oznacz(int miesiac, bool kwartal);
  void oznaczWszystkieMiesiace();         // no period: every month button framed
  void wysrodkuj(platform::Size obszar);  // centred 5 below the top edge
  // The control centred in the area, 30 above the bar; left where it is before the bar is built.
  void umiescNad(platform::Control& kontrolka, platform::Size obszar) const;
  static bool potrzebnyWiekszy();  // some quarter is settled quarterly

  platform::RAMKA* Pasek = nullptr;
  std::array<platform::Button*, 13> aPrzyciskKwartal{};  // slot 1, 4, 7, 10: the quarter's first month
  std::array<platform::Button*, 13> aPrzyciskMiesiac{};  // slot = month
};

}  // namespace ksiegi
