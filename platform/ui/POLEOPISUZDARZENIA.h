// The event-description field of the catalogue library: the description of the economic event, typed
// or taken from the catalogue of descriptions.
#pragma once

#include "platform/ui/CatalogueField.h"

namespace platform {

class POLEOPISUZDARZENIA : public CatalogueField {
 public:
  POLEOPISUZDARZENIA(Control& parent, Point position, std::optional<Size> size = {})
      : CatalogueField(parent, position, size, "OPISY", Kind::Text) {}
  std::string className() const override { return "POLEOPISUZDARZENIA"; }
};

}  // namespace platform
