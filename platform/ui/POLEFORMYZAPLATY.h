// The payment-form field of the catalogue library: the name of a payment form of the suite (FZAPLATY).
#pragma once

#include <optional>
#include <string>

#include "platform/ui/CatalogueField.h"

namespace platform {

class POLEFORMYZAPLATY : public CatalogueField {
 public:
  POLEFORMYZAPLATY(Control& parent, Point position, std::optional<Size> size = {})
      : CatalogueField(parent, position, size, "FZAPLATY", Kind::Text) {}
  std::string className() const override { return "POLEFORMYZAPLATY"; }
};

}  // namespace platform
