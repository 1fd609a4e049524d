// The vehicle field: the registration number of a vehicle of POJAZD, typed or picked; a number the
// catalogue lacks is refused. The vehicle-cost list keeps its vehicle in it.
#pragma once

#include <string>

#include "platform/ui/CatalogueField.h"

namespace ksiegi {

class PolePojazdu : public platform::CatalogueField {
 public:
  PolePojazdu(platform::Control& parent, platform::Point position, std::optional<platform::Size> size = {});
  std::string className() const override { return "PolePojazdu"; }

  // Whether the catalogue holds a vehicle.
  static bool istniejePojazd();
  // Picks the first vehicle in the order of registration numbers; nothing without one.
  void ustawPierwszy();
  std::string cNumerRejestracyjny() const;
  std::string cNazwaPojazdu() const;  // the chosen vehicle's name; "" without one
  platform::Block bPoUsunieciu;       // runs after a vehicle was deleted through the field's list
};

}  // namespace ksiegi
