// Bank account numbers by the published IBAN rule (ISO 13616, check by ISO 7064 MOD 97-10): check digits
// of a national or international number, and writing a number in groups of four.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/Decimal.h"

namespace podstawy {

// Texts only, no state. Typed numbers may hold blanks and hyphens anywhere; every operation here removes
// them before it works. A national number (it begins with a digit) is a Polish NRB: its check digits
// are those of the IBAN "PL" + the number.
class IBAN {
 public:
  // The number without blanks and hyphens and with correct check digits in its check-digit places (1-2
  // of a national number, 3-4 of an IBAN). Characters other than digits and capitals A-Z count for
  // nothing in the check but keep their places. A text under four characters comes back only cleaned.
  static std::string calculateCRC(std::string_view numer);
  // The remainder of a number of any length written in digits, six digits at a time so that every step
  // stays exact. Throws std::runtime_error "Can not mod ..." when a partial remainder has more than four
  // digits (only a divisor above 10 000 does that).
  static long long mod(std::string_view cyfry, long long dzielnik);
  static long long mod(const platform::Decimal& liczba, long long dzielnik);
  // A national number as 2 + six groups of 4, any other as groups of 4, one blank between; nothing past
  // the 26th (national) or 28th (IBAN) character.
  static std::string format(std::string_view numer);
  static std::string unformat(std::string_view numer);
};

}  // namespace podstawy
