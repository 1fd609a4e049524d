// The remarks field of the catalogue library: a document's remarks, typed or taken from the catalogue of
// remarks.
#pragma once

#include "platform/ui/CatalogueField.h"

namespace platform {

class POLEUWAG : public CatalogueField {
 public:
  POLEUWAG(Control& parent, Point position, std::optional<Size> size = {})
      : CatalogueField(parent, position, size, "UWAGI", Kind::Text) {}
  std::string className() const override { return "POLEUWAG"; }
};

}  // namespace platform
