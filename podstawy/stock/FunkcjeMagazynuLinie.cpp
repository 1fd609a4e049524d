// The value and unit price of the current document line: as it is, before and after a correction, and
// the change a correction makes, which is what the document's rate totals add up.
#include "platform/data/DataLayer.h"
#include "podstawy/dictionary/OBROTYT.h"
#include "podstawy/stock/FunkcjeMagazynu.h"
#include "podstawy/stock/WartoscLinii.h"

namespace podstawy {

using platform::Decimal;

Decimal FunkcjeMagazynu::wartosc(std::optional<std::string> symbol) {
  if (!symbol) {
    if (!platform::IsFieldVar(kolumny::OBROTYT::SYMBOL)) return 0;
    symbol = platform::FieldC(kolumny::OBROTYT::SYMBOL);
  }
  const linia::Pola l = linia::Pola::biezace();
  if (!linia::korekta(*symbol)) return linia::wartosc(l.ilosc, l.cena, l.rabat);
  return linia::poKorekcie(l) - linia::przedKorekta(l);
}

Decimal FunkcjeMagazynu::cenaJednostkowa(std::optional<std::string> symbol) {
  if (!symbol) return 0;
  const linia::Pola l = linia::Pola::biezace();
  if (!linia::korekta(*symbol)) return linia::cena(l.cena, l.rabat);
  return linia::cena(l.cena, l.rabat) - linia::cena(l.cenaRz, l.rabatRz);
}

Decimal FunkcjeMagazynu::wartoscPrzedKorekta(const std::optional<std::string>&) {
  return linia::przedKorekta(linia::Pola::biezace());
}

Decimal FunkcjeMagazynu::wartoscPoKorekcie(const std::optional<std::string>&) {
  return linia::poKorekcie(linia::Pola::biezace());
}

Decimal FunkcjeMagazynu::cenaJednostkowaPrzedKorekta(const std::optional<std::string>&) {
  const linia::Pola l = linia::Pola::biezace();
  return linia::cena(l.cenaRz, l.rabatRz);
}

Decimal FunkcjeMagazynu::cenaJednostkowaPoKorekcie(const std::optional<std::string>&) {
  const linia::Pola l = linia::Pola::biezace();
  return linia::cena(l.cena, l.rabat);
}

}  // namespace podstawy
