// The bank that keeps a Polish account, named from the account number alone.
#pragma once

#include <string>
#include <string_view>

namespace podstawy {

// The banks come from the project's list of routing-number prefixes (data/banki.inc), read once.
class Bank {
 public:
  // Blanks removed and anything before the first digit (a "PL" in either case) dropped; characters 3-6
  // read as a number name the bank. Nothing is validated; an unknown number gives the empty text.
  static std::string nazwa(std::string_view numer);
};

}  // namespace podstawy
