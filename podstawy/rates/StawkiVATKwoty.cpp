// The VAT arithmetic of the rates of a date: the VAT and gross multipliers, the VAT part of a gross in
// grosze, the rate implied by a net amount and its VAT, and the split of two totals over two rates.
#include "podstawy/rates/StawkiVAT.h"

namespace podstawy {

using platform::Decimal;
using platform::Zaokraglij;

namespace {
// A percentage as a fraction. Moving the point is what the division by 100 gives while its places fit,
// at a small part of its cost: the cash-method walks ask it for every rate of every payment.
Decimal ulamek(const Decimal& procent) {
  if (procent.scale() + 2 <= Decimal::kDivisionPlaces)
    return Decimal::fromUnits(procent.mantissa(), procent.scale() + 2);
  return procent / 100;
}
}  // namespace

Decimal StawkiVAT::wartoscVAT(int kod, const ArgumentyStawek& argumenty) {
  return Zaokraglij(ulamek(wartosc(kod, argumenty)), 4);
}

Decimal StawkiVAT::wartoscBrutto(int kod, const ArgumentyStawek& argumenty) {
  return Zaokraglij(Decimal(1) + ulamek(wartosc(kod, argumenty)), 4);
}

Decimal StawkiVAT::vatZBrutto(const Decimal& brutto, int kod, const ArgumentyStawek& argumenty) {
  const Decimal r = ulamek(wartosc(kod, argumenty));
  if (r.isZero()) return Decimal();
  return Zaokraglij(brutto * r / (Decimal(1) + r), 2);
}

std::optional<Decimal> StawkiVAT::naPodstawieNettoIBrutto(const Decimal& netto, const Decimal& vat,
                                                          const ArgumentyStawek& argumenty,
                                                          const Decimal& tolerancja) {
  if (vat.isZero()) return Decimal(0);
  std::optional<Decimal> wybrana;
  Decimal najmniejsza = Decimal::parse("99999999.99");
  for (const StawkaVAT& s : Stawki(argumenty)) {
    if (s.procent.isZero()) continue;
    Decimal roznica = (Zaokraglij(netto * s.procent / 100, 2) - vat).abs();
    if (roznica < najmniejsza) {
      najmniejsza = roznica;
      wybrana = s.procent;
    }
  }
  if (wybrana && najmniejsza <= tolerancja) return wybrana;
  return std::nullopt;
}

std::optional<std::array<StawkiVAT::Czesc, 2>> StawkiVAT::jakoKombinacjaStawek(
    const Decimal& netto, const Decimal& vat, const ArgumentyStawek& argumenty) {
  const std::vector<StawkaVAT> stawki = Stawki(argumenty);
  if (stawki.size() < 2) return std::nullopt;
  const Decimal pierwsza = stawki[0].procent / 100;
  const Decimal druga = stawki[1].procent / 100;
  if (pierwsza == druga) return std::nullopt;
  const Decimal drugieNetto = (vat - netto * pierwsza) / (druga - pierwsza);
  const Decimal pierwszeNetto = Zaokraglij(netto - drugieNetto, 2);
  const Decimal drugieNettoZ = Zaokraglij(drugieNetto, 2);
  const Decimal pierwszyVat = Zaokraglij(pierwszeNetto * pierwsza, 2);
  const Decimal drugiVat = Zaokraglij(drugieNettoZ * druga, 2);
  if (pierwszeNetto + drugieNettoZ != netto || pierwszyVat + drugiVat != vat) return std::nullopt;
  return std::array<Czesc, 2>{Czesc{pierwszeNetto, pierwszyVat, pierwsza * 100},
                              Czesc{drugieNettoZ, drugiVat, druga * 100}};
}

}  // namespace podstawy
