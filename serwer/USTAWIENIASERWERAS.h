// The server's settings store: rows of SERWER, a key in NAZWA (25 characters) and its value in WARTOSC.
#pragma once

#include <string>

namespace serwer {

class USTAWIENIASERWERAS {
 public:
  // The value trimmed; "" when the key holds nothing or the table cannot be opened.
  static std::string pobierz(const std::string& klucz);
  // Stores the value under the key (a new row when there is none); false when the table cannot be opened
  // or the row is locked by another user.
  static bool ustaw(const std::string& klucz, const std::string& wartosc);
  // In the selected SERWER area: positions on the key's own row (not on a longer key it begins).
  static bool szukaj(const std::string& klucz);
  static void Zakoncz() {}
  static inline bool PozostawPlikOtwarty = false;
};

}  // namespace serwer
