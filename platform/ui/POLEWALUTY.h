// The currency field of the catalogue library: a currency code ("EUR").
#pragma once

#include "platform/ui/CatalogueField.h"

namespace platform {

class POLEWALUTY : public CatalogueField {
 public:
  POLEWALUTY(Control& parent, Point position, std::optional<Size> size = {})
      : CatalogueField(parent, position, size, "WALUTA", Kind::Text) {}
  std::string className() const override { return "POLEWALUTY"; }
};

}  // namespace platform
