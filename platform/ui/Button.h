// The base of the push buttons: caption, icon number, hot key and the `activate` block that a press
// runs. A press takes the focus first, as a click does, so the field being edited is committed
// (its change block runs) before the action.
#pragma once

#include <optional>

#include "platform/ui/Control.h"

namespace platform {

class Button : public Control {
 public:
  Button(Control& parent, Point position, std::optional<Size> size, std::string caption, int icon);
  int icon() const { return icon_; }
  void ustawIkone(int icon) {
    icon_ = icon;
    notifyChanged();
  }
  Block activate;
  bool isDefault = false;  // the window's default button (Enter)
  std::string helpLink;
  // The colour of the button's frame (an RGB number), none the usual one: a strip of buttons marks
  // the one chosen.
  void UstawKolorRamki(std::optional<long long> kolor = {}) { kolorRamki_ = kolor; }
  const std::optional<long long>& kolorRamki() const { return kolorRamki_; }

  // Driving: the user presses the button. UiError when it is disabled or hidden.
  void press();

 protected:
  Size defaultSize() const override { return {100, 25}; }
  void describeOwn(std::ostream& out) const override;

 private:
  int icon_;
  std::optional<long long> kolorRamki_;
};

}  // namespace platform
