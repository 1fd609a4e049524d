// The e-invoice type field: how a document stands in the national e-invoice system when it has no
// e-invoice number of its own ("OFF" issued offline, "BFK" outside the system, "DI" another document),
// or none. A stored type the list does not offer is kept as it is.
#pragma once

#include <string>

#include "platform/ui/PoleZwijane.h"

namespace platform {

class POLETYPUDOKUMENTUDORV : public PoleZwijane {
 public:
  POLETYPUDOKUMENTUDORV(Control& parent, Point position, std::optional<Size> size = {})
      : PoleZwijane(parent, position, size) {
    for (const char* typ : {"", "OFF", "BFK", "DI"}) addItem(typ, std::string(typ));
    UstawDana(std::string());
  }
  std::string className() const override { return "POLETYPUDOKUMENTUDORV"; }
};

}  // namespace platform
