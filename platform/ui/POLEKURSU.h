// The exchange-rate field: a rate of the currency of its currency field, with the number and date of
// the rate table it came from, for the day of its date fields. The lookup of a rate for the day is
// the exchange-rate library's; the field holds what it is given or what the user types.
#pragma once

#include <string>

#include "platform/ui/POLELICZBY.h"

namespace platform {

class POLEKURSU : public POLELICZBY {
 public:
  POLEKURSU(Control& parent, Point position, std::optional<Size> size, Control* currency = nullptr,
            Control* documentDate = nullptr, Control* eventDate = nullptr);
  std::string className() const override { return "POLEKURSU"; }

  Control* waluta() const { return currency_; }
  Control* dataDokumentu() const { return documentDate_; }
  Control* dataZdarzenia() const { return eventDate_; }
  std::string tabela;  // the rate table's number
  Date dataTabeli;     // the rate table's date

 private:
  Control* currency_;
  Control* documentDate_;
  Control* eventDate_;
};

}  // namespace platform
