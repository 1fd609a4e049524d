// The public REGON register (its SOAP service of the Statistics Office, BIR 1.1): a session opened
// with the user's key, the entity searched by tax number, the session closed.
#pragma once

#include <string>
#include <string_view>

#include "ksiegi/import/DaneRejestru.h"

namespace ksiegi {

class RejestrRegon {
 public:
  // Empty data when the register has no such entity, no key is set or it cannot be reached.
  static DaneRejestru pobierz(const std::string& rodzaj, const std::string& numer);
  // The text of the first element of that local name in a SOAP answer (its entities decoded); nothing
  // when there is none.
  static std::string wynik(std::string_view odpowiedz, std::string_view nazwa);
};

}  // namespace ksiegi
