// The default placing of one amount in a compound field, through its protocol: the one position takes
// it, every other rate's is emptied.
#include <vector>

#include "ksiegi/entry/PoleZlozone.h"
#include "podstawy/rates/StawkiVAT.h"

namespace ksiegi {

namespace {
// The amounts into the one position, every other rate's emptied.
void jedynaPozycja(PoleZlozone& pole, int kod, const platform::Decimal& netto, const platform::Decimal& vat) {
  std::vector<WierszKwot> wiersze;
  for (int k : podstawy::StawkiVAT::wszystkieStawki()) wiersze.push_back({k, {}, {}});
  wiersze.push_back({kod, netto, vat});
  pole.WpiszKwoty(wiersze);
}
}  // namespace

void PoleZlozone::UstawBrutto(int kod, const platform::Decimal& kwota) {
  const platform::Decimal netto =
      platform::Zaokraglij(kwota / podstawy::StawkiVAT::wartoscBrutto(kod), 2);
  jedynaPozycja(*this, kod, netto, kwota - netto);
}

void PoleZlozone::UstawNetto(int kod, const platform::Decimal& kwota) {
  jedynaPozycja(*this, kod, kwota, platform::Zaokraglij(kwota * podstawy::StawkiVAT::wartoscVAT(kod), 2));
}

}  // namespace ksiegi
