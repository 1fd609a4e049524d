// The per-diem settlement of a business trip: the number of daily rates its duration earns at home or
// abroad, less the meals provided, and the amounts that follow. Amounts are rounded to the grosz only
// where they are stored or shown: the per-diem amount as the trip keeps it, the items' deductible parts
// and the total.
#pragma once

#include <string>

#include "platform/core/Decimal.h"
#include "platform/core/RoznicaCzasu.h"

namespace ksiegi {

struct Posilki {
  int sniadania = 0;
  int obiady = 0;
  int kolacje = 0;
};

class DietaPodrozy {
 public:
  // Domestic: the country empty or, trimmed, exactly "Polska".
  static bool krajowa(const std::string& kraj);
  // The daily rates earned, never below 0: whole days and a part for the rest (at home half up to
  // 8 hours and a whole past them; abroad a third up to 8 hours, half to 12, a whole past 12), a
  // domestic trip under a day earning nothing under 8 hours, half to 12 and a whole past 12; less each
  // meal at its weight (at home 0.25, 0.5, 0.25 of a rate; abroad 0.15, 0.3, 0.3). A third is the
  // decimal 0.33333333.
  static platform::Decimal czynnik(const platform::CzasTrwania& czas, bool krajowa, const Posilki& posilki);
  // The per-diem amount in the trip's currency as the trip keeps it: factor times the daily rate,
  // rounded to the grosz.
  static platform::Decimal kwota(const platform::Decimal& czynnik, const platform::Decimal& dietaNaDobe);
};

}  // namespace ksiegi
