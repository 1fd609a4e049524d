// The chart of accounts KONTA of the accounting year as a window: the accounts with the tax book's
// column and the VAT register a document booked on them takes, from the main menu or the button of
// an account field, which then takes the account chosen.
#pragma once

#include "podstawy/catalogues/KatalogOkno.h"

namespace podstawy {

class ListaKont : public KatalogOkno {
 public:
  explicit ListaKont(Wybor wybor = {});
  std::string className() const override { return "ListaKont"; }
};

}  // namespace podstawy
