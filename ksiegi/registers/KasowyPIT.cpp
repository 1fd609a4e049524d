#include "ksiegi/registers/KasowyPIT.h"

#include "podstawy/rates/StawkiVAT.h"
#include "podstawy/settlements/FunkcjeRozliczenia.h"

namespace ksiegi {

using platform::Decimal;

std::optional<Decimal> resztaPrzekazania(const platform::Date& przekazanie, int rok) {
  const Decimal wartosc = podstawy::FunkcjeRozliczenia::wartoscRozrachunku();
  const Decimal reszta = wartosc - podstawy::FunkcjeRozliczenia::zaplacono(false, przekazanie - 1, rok);
  if (reszta.isZero() || reszta.sign() != wartosc.sign()) return std::nullopt;
  return reszta;
}

Decimal nettoZaplat(bool bezNP) {
  if (bezNP) {
    // A row of nothing but the not-subject amount has no other net to share.
    const Decimal dzielone = podstawy::StawkiVAT::FieldTotalNetto(false, true);
    if (!dzielone.isZero()) return dzielone;
  }
  return podstawy::StawkiVAT::FieldTotalNetto();
}

}  // namespace ksiegi
