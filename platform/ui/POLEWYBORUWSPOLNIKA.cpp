// The partner selector: the company's partners by PESEL.
#include "platform/ui/POLEWYBORUWSPOLNIKA.h"

#include "platform/core/Text.h"
#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"

namespace platform {

POLEWYBORUWSPOLNIKA::POLEWYBORUWSPOLNIKA(Control& parent, Point position, std::optional<Size> size)
    : PoleZwijane(parent, position, size) {
  addItem("", std::string());
  if (const auto& firma = host().oFirma) {
    for (const Wspolnik& w : firma->aWspolnik) addItem(AllTrim(w.nazwisko + " " + w.imie), AllTrim(w.pesel));
  }
  PoleZwijane::UstawDana(std::string());
}

Value POLEWYBORUWSPOLNIKA::PobierzDana() const {
  const Value v = PoleZwijane::PobierzDana();
  return v.isNil() ? Value(std::string()) : Value(AllTrim(v.toText()));
}

}  // namespace platform
