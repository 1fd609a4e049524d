// The VAT document-mark field.
#include "platform/ui/POLEOZNACZENIADOKUMENTUVAT.h"

namespace platform {

POLEOZNACZENIADOKUMENTUVAT::POLEOZNACZENIADOKUMENTUVAT(Control& parent, Point position,
                                                       std::optional<Size> size)
    : PoleZwijane(parent, position, size) {
  wszystkie();
  UstawDana(std::string());
}

void POLEOZNACZENIADOKUMENTUVAT::wszystkie() {
  const Value biezaca = PobierzDana();
  clear();
  for (const char* oznaczenie : {"", "RO", "WEW", "FP", "MK", "VAT_RR", "IMP"}) {
    addItem(oznaczenie, std::string(oznaczenie));
  }
  if (!biezaca.isNil()) UstawDana(biezaca);
}

}  // namespace platform
