// The contractor field of the catalogue library: the contractor's short name (NAZWA_SKR).
#pragma once

#include "platform/ui/CatalogueField.h"

namespace platform {

class POLEKLIENTA : public CatalogueField {
 public:
  POLEKLIENTA(Control& parent, Point position, std::optional<Size> size = {})
      : CatalogueField(parent, position, size, "KLIENT", Kind::Text) {}
  std::string className() const override { return "POLEKLIENTA"; }
};

}  // namespace platform
