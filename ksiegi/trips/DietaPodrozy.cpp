// The per-diem rules of business trips at home and abroad.
#include "ksiegi/trips/DietaPodrozy.h"

#include "platform/core/Text.h"

namespace ksiegi {

using platform::Decimal;

namespace {

// The part of a rate the rest of a day earns, by where the hours fall: to 8 hours, to 12, past 12.
Decimal czesc(int godziny, int minuty, const char* doOsmiu, const char* doDwunastu) {
  if (godziny == 0 && minuty == 0) return Decimal();
  if (godziny < 8 || (godziny == 8 && minuty == 0)) return Decimal::parse(doOsmiu);
  if (godziny < 12 || (godziny == 12 && minuty == 0)) return Decimal::parse(doDwunastu);
  return Decimal(1);
}

}  // namespace

bool DietaPodrozy::krajowa(const std::string& kraj) {
  const std::string k = platform::AllTrim(kraj);
  return k.empty() || k == "Polska";
}

Decimal DietaPodrozy::czynnik(const platform::CzasTrwania& czas, bool krajowa, const Posilki& posilki) {
  Decimal f(czas.dni);
  if (krajowa && czas.dni == 0)
    f = czas.godziny < 8 ? Decimal() : czesc(czas.godziny, czas.minuty, "0.5", "0.5");
  else if (krajowa)
    f += czesc(czas.godziny, czas.minuty, "0.5", "1");
  else
    f += czesc(czas.godziny, czas.minuty, "0.33333333", "0.5");
  const Decimal sniadanie = Decimal::parse(krajowa ? "0.25" : "0.15");
  const Decimal obiad = Decimal::parse(krajowa ? "0.5" : "0.3");
  const Decimal kolacja = Decimal::parse(krajowa ? "0.25" : "0.3");
  f -= Decimal(posilki.sniadania) * sniadanie + Decimal(posilki.obiady) * obiad +
       Decimal(posilki.kolacje) * kolacja;
  return f < Decimal() ? Decimal() : f;
}

Decimal DietaPodrozy::kwota(const Decimal& czynnik, const Decimal& dietaNaDobe) {
  return platform::Zaokraglij(czynnik * dietaNaDobe, 2);
}

}  // namespace ksiegi
