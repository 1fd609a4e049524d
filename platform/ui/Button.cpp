// The push button base.
#include "platform/ui/Button.h"

#include <ostream>

#include "platform/services/Dialogs.h"
#include "platform/ui/StraznikWywolan.h"

namespace platform {

Button::Button(Control& parent, Point position, std::optional<Size> size, std::string caption, int icon)
    : Control(&parent, position, size), icon_(icon) {
  setCaption(std::move(caption));
}

void Button::press() {
  requireOperable();
  setInputFocus();  // commits the field being edited, as a click does
  // A call the logged-in user may not make in the window is told and does not run.
  if (const std::string odmowa = OdmowaPrzycisku(*this); !odmowa.empty()) return Niepowodzenie(odmowa);
  if (activate) activate();
}

void Button::describeOwn(std::ostream& out) const {
  if (icon_) out << " ikona " << icon_;
  if (hotKey()) out << " klawisz " << hotKey();
  if (isDefault) out << " [domyślny]";
}

}  // namespace platform
