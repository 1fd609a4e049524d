// The read-only cost items of the trip under the trips list's cursor: {description, value, currency,
// rate, value in PLN as stored, deductible percent}; one blank row for a trip without items.
#pragma once

#include <optional>
#include <string>

#include "platform/ui/Przegladarka.h"

namespace ksiegi {

class PasywnaPrzegladarkaPodrozySluzbowej : public platform::Przegladarka {
 public:
  PasywnaPrzegladarkaPodrozySluzbowej(platform::Control& parent, platform::Point position,
                                      std::optional<platform::Size> size = {});
  std::string className() const override { return "PasywnaPrzegladarkaPodrozySluzbowej"; }
  void aktualizuj(int numer);
};

}  // namespace ksiegi
