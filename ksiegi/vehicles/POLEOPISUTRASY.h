// The route field of a trip: a description typed, or picked from the routes (TRASY) with the distance
// kept beside it.
#pragma once

#include <string>

#include "platform/core/Decimal.h"
#include "platform/ui/CatalogueField.h"

namespace ksiegi {

class POLEOPISUTRASY : public platform::CatalogueField {
 public:
  POLEOPISUTRASY(platform::Control& parent, platform::Point position,
                 std::optional<platform::Size> size = {});
  std::string className() const override { return "POLEOPISUTRASY"; }

  // The distance kept with the route the field holds; 0 for a route the catalogue lacks.
  platform::Decimal nOdleglosc() const;
};

}  // namespace ksiegi
