// The check of a window's own calls.
#include "platform/ui/StraznikWywolan.h"

#include "platform/ui/Button.h"
#include "platform/ui/Window.h"
#include "platform/ui/XBPCUSTOMMENU.h"

namespace platform {

namespace {
StraznikWywolan& Straznik() {
  static StraznikWywolan straznik;
  return straznik;
}
}  // namespace

void UstawStraznikaWywolan(StraznikWywolan straznik) { Straznik() = std::move(straznik); }

std::string OknoWywolania(const Button& przycisk) {
  const Window* okno = przycisk.window();
  if (const auto* menu = dynamic_cast<const XBPCUSTOMMENU*>(okno); menu && menu->owner())
    okno = menu->owner();
  return okno ? okno->className() : std::string();
}

std::string EtykietaWywolania(const Button& przycisk) {
  const std::string& caption = przycisk.caption();
  return ReadCaption(std::string_view(caption).substr(0, caption.find('\t')));
}

std::string OdmowaPrzycisku(const Button& przycisk) {
  if (!Straznik()) return {};
  return Straznik()(OknoWywolania(przycisk), EtykietaWywolania(przycisk));
}

}  // namespace platform
