// The Polish tax identification number (NIP): cleaning typed or imported text, the check digit, a
// fixed-width key and an equality that ignores how the number was written.
#pragma once

#include <string>
#include <string_view>

namespace podstawy {

// Texts only: nothing here validates while cleaning, and a number that fails a test gives false; the
// caller decides what to tell the user.
class NIP {
 public:
  // Every "-" and " " removed; with bezPrefiksu a leading "PL" (capitals) is cut off too. Nothing else
  // is touched: other countries' codes, dots and letter case stay.
  static std::string normalizuj(std::string_view nip, bool bezPrefiksu = false);
  // The same number, however written (separators, the PL prefix).
  static bool tenSam(std::string_view pierwszy, std::string_view drugi);
  // The check digit of an already cleaned ten-character number (weights 6 5 7 2 3 4 5 6 7, mod 11; a
  // remainder of 10 is never valid).
  static bool crc(std::string_view nip);
  // The cleaned number (a PL prefix kept) padded with blanks to 17 characters, for keys and indexes.
  static std::string klucz(std::string_view nip);
};

}  // namespace podstawy
