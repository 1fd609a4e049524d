// The contractor field of the catalogue library: the contractor's short name (NAZWA_SKR).
#pragma once

#include "platform/ui/CatalogueField.h"
#include "platform/ui/UiError.h"

namespace platform {

class POLEKLIENTA : public CatalogueField {
 public:
  POLEKLIENTA(Control& parent, Point position, std::optional<Size> size = {})
      : CatalogueField(parent, position, size, "KLIENT", Kind::Text) {}
  std::string className() const override { return "POLEKLIENTA"; }

  bool daneEdytowalne = false;  // the contractor's data may be edited on its card from the field
  Block bDaneZmienione;         // runs when they were
  // Driving: the user has edited the chosen contractor's data on its card.
  void daneZmienione() {
    requireOperable();
    if (!daneEdytowalne) throw UiError("Danych kontrahenta nie można zmienić w tym polu");
    if (bDaneZmienione) bDaneZmienione();
  }
};

}  // namespace platform
