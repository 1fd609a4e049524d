// An account number that follows from a taxpayer's NIP (the tax micro-account, the social-insurance
// contribution account), and what a record stores for it: nothing while it is the one that follows.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/data/Column.h"

namespace podstawy {

// One kind of such account: its fixed beginning and the column a record keeps a typed number in. The
// numbers are 26-digit national numbers with IBAN check digits in places 1 and 2.
class RachunekPodatnika {
 public:
  RachunekPodatnika(std::string_view poczatek, const platform::Column& kolumna)
      : poczatek_(poczatek), kolumna_(&kolumna) {}

  // The number built from the NIP (hyphens and blanks removed; the empty text unless ten characters
  // remain): the fixed beginning, the NIP, zeros up to 26 digits, check digits.
  std::string generuj(std::string_view nip) const;
  // The stored number as it is when not empty, else the built one. A left-out argument is read from
  // the current row (the kind's column; NIP).
  std::string pobierz(std::optional<std::string> zapisany = {}, std::optional<std::string> nip = {}) const;
  // The empty text when the entered number is exactly the built one, else the entered number.
  std::string doZapisu(std::optional<std::string> wpisany = {}, std::optional<std::string> nip = {}) const;

 private:
  std::string zWiersza(const platform::Column& kolumna) const;
  std::string poczatek_;
  const platform::Column* kolumna_;
};

}  // namespace podstawy
