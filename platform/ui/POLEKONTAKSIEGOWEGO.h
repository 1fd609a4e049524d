// The account field of the catalogue library: an account number of the chart of accounts (0 none),
// from the default catalogue or the one named ("KONTAK2").
#pragma once

#include "platform/ui/CatalogueField.h"

namespace platform {

class POLEKONTAKSIEGOWEGO : public CatalogueField {
 public:
  POLEKONTAKSIEGOWEGO(Control& parent, Point position, std::optional<Size> size = {},
                      std::string catalogue = {})
      : CatalogueField(parent, position, size, catalogue.empty() ? "KONTAK" : std::move(catalogue),
                       Kind::Number) {}
  std::string className() const override { return "POLEKONTAKSIEGOWEGO"; }
};

}  // namespace platform
