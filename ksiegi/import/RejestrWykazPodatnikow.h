// The public list of VAT taxpayers (its JSON search by tax number): the taxpayer's name and the
// address it works at (or, without one, its seat).
#pragma once

#include <string>

#include "ksiegi/import/DaneRejestru.h"

namespace ksiegi {

class RejestrWykazPodatnikow {
 public:
  // Empty data when the list has no such taxpayer or cannot be reached.
  static DaneRejestru pobierz(const std::string& rodzaj, const std::string& numer);
  // "UL. POLNA 1, 00-950 WARSZAWA" into the street line, postcode and town.
  static void rozbijAdres(const std::string& adres, DaneRejestru& dane);
};

}  // namespace ksiegi
