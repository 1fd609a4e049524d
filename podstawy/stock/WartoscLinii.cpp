// Line rounding of stock documents.
#include "podstawy/stock/WartoscLinii.h"

#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/services/HostContext.h"
#include "podstawy/dictionary/OBROTYT.h"

namespace podstawy::linia {

using platform::Decimal;
using platform::Zaokraglij;

bool wLiscie(std::string_view lista, const std::string& symbol) {
  if (platform::AllTrim(symbol).empty()) return false;
  const std::string trzy = platform::Fill(symbol.substr(0, 3), 3);
  for (size_t i = 0; i + 3 <= lista.size(); i += 4)
    if (lista.substr(i, 3) == trzy) return true;
  return false;
}

bool korekta(const std::string& symbol) { return wLiscie("KPZ|KWZ|KFA|KRR|KFW|KFZ", symbol); }

Decimal cena(const Decimal& cena, const Decimal& rabat) {
  return Zaokraglij(cena * (Decimal(1) - rabat / 100), platform::host().MagazynIMPP);
}

Decimal wartosc(const Decimal& ilosc, const Decimal& c, const Decimal& rabat) {
  return Zaokraglij(cena(c, rabat) * ilosc, 2);
}

namespace {
// Order and template lines have no before-correction fields: they read 0.
Decimal pole(const platform::Column& kolumna) {
  return platform::IsFieldVar(kolumna) ? platform::FieldN(kolumna) : Decimal();
}
}  // namespace

Pola Pola::biezace() {
  Pola p;
  p.ilosc = platform::FieldN(kolumny::OBROTYT::ILOSC);
  p.cena = platform::FieldN(kolumny::OBROTYT::CENA);
  p.rabat = platform::FieldN(kolumny::OBROTYT::RABAT);
  p.stawka = platform::FieldN(kolumny::OBROTYT::STAWKAVAT);
  p.cenaZak = pole(kolumny::OBROTYT::CENA_ZAK);
  p.iloscRz = pole(kolumny::OBROTYT::ILOSC_RZ);
  p.cenaRz = pole(kolumny::OBROTYT::CENA_RZ);
  p.rabatRz = pole(kolumny::OBROTYT::RABAT_RZ);
  p.stawkaRz = pole(kolumny::OBROTYT::STAWKA_RZ);
  return p;
}

Decimal poKorekcie(const Pola& l) { return wartosc(l.iloscRz + l.ilosc, l.cena, l.rabat); }
Decimal przedKorekta(const Pola& l) { return wartosc(l.iloscRz, l.cenaRz, l.rabatRz); }

}  // namespace podstawy::linia
