// The contractors' catalogue KLIENT as a window: the list of contractors and the card of one (short
// name, full name, NIP with its check digit, address), from the main menu or the button of a contractor
// field, which then takes the contractor chosen.
#pragma once

#include "podstawy/catalogues/KatalogOkno.h"

namespace podstawy {

class ListaKontrahentow : public KatalogOkno {
 public:
  explicit ListaKontrahentow(Wybor wybor = {});
  std::string className() const override { return "ListaKontrahentow"; }
};

}  // namespace podstawy
