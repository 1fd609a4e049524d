// Address lines and short names of contractors: building one line from its parts, splitting a street
// line into street, house and flat number, and taking business-form phrases out of a name.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace podstawy {

// Text functions only: no state, no table.
class AdresKontrahenta {
 public:
  // Street, house number ("/" flat number), postcode, town and, unless it means Poland, the country
  // as passed; blank parts are left out, each part trimmed. A blank street leaves a leading blank.
  static std::string zbuduj(std::string_view ulica, std::string_view dom, std::string_view lokal,
                            std::string_view kod, std::string_view miejscowosc, std::string_view kraj);
  // {street, house number, flat number}: the house number is what follows the last blank when it begins
  // with a digit, the flat number what follows its last "/".
  static std::array<std::string, 3> parsuj(std::string_view ulica);
  // The name without the business-form phrases of the project's list (data/formy_dzialalnosci.inc),
  // found in any letter case anywhere, one blank left where each was.
  static std::string uproscNazweSkrocona(std::string_view nazwa);
};

}  // namespace podstawy
