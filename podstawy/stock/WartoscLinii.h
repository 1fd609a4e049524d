// The rounding of a document line, shared by the document values and the line views: the unit price
// after discount to MagazynIMPP places, then the line value to 2; a correction line's value after and
// before the correction.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/Decimal.h"

namespace podstawy::linia {

// The symbol, padded to three characters, is one of the list "AB |CD ...".
bool wLiscie(std::string_view lista, const std::string& symbol);
// "KPZ|KWZ|KFA|KRR|KFW|KFZ": the documents whose lines carry their state before the correction.
bool korekta(const std::string& symbol);

platform::Decimal cena(const platform::Decimal& cena, const platform::Decimal& rabat);  // P
platform::Decimal wartosc(const platform::Decimal& ilosc, const platform::Decimal& cena,
                          const platform::Decimal& rabat);  // V

// The fields of the selected area's current line (OBROTYT, or an order or template line).
struct Pola {
  platform::Decimal ilosc, cena, rabat, stawka, cenaZak;
  platform::Decimal iloscRz, cenaRz, rabatRz, stawkaRz;
  static Pola biezace();
};

// ILOSC_RZ + ILOSC at CENA and RABAT; ILOSC_RZ at CENA_RZ and RABAT_RZ.
platform::Decimal poKorekcie(const Pola& l);
platform::Decimal przedKorekta(const Pola& l);

}  // namespace podstawy::linia
