#include "ksiegi/registers/KasowyPIT.h"

#include "podstawy/settlements/FunkcjeRozliczenia.h"

namespace ksiegi {

using platform::Decimal;

std::optional<Decimal> resztaPrzekazania(const platform::Date& przekazanie, int rok) {
  const Decimal wartosc = podstawy::FunkcjeRozliczenia::wartoscRozrachunku();
  const Decimal reszta = wartosc - podstawy::FunkcjeRozliczenia::zaplacono(false, przekazanie - 1, rok);
  if (reszta.isZero() || reszta.sign() != wartosc.sign()) return std::nullopt;
  return reszta;
}

}  // namespace ksiegi
