// How an internal proof's number is written and read back: the pattern of the company's numbering
// (per month "nnnnn/MM/RRRR", per year "nnnnn/RRRR"), and the proof {year, month, number} an
// accounting document's number names. Class methods only; the numbering setting is read on each call.
#pragma once

#include <array>
#include <optional>
#include <string>

namespace ksiegi {

class NumerDowoduWewnetrznego {
 public:
  static std::string format();
  static bool formatZawieraMiesiac();
  static int preferowanaNumeracja();
  // The number text without prefix (7/03/2024, 7/2024); "" for number 0.
  static std::string zrob(std::optional<int> rok, std::optional<int> miesiac, std::optional<int> numer);
  // {year, month, number} of "Dowód wewnętrzny nr ..." or "DW ..." (the prefix exact, at the start);
  // none for any other text, or a prefix followed by blanks only.
  static std::optional<std::array<int, 3>> parsuj(const std::string& numerDokumentu);
  // One part of a number text read by position against the pattern ("N", "M" or "R"); a year below 100
  // gets 2000 added.
  static int wyodrebnij(const std::string& tekst, char czesc, const std::string& wzor);
  static int numer(const std::string& tekst, const std::optional<std::string>& wzor = {});
  static int miesiac(const std::string& tekst, const std::optional<std::string>& wzor = {});
  static int rok(const std::string& tekst, const std::optional<std::string>& wzor = {});
};

}  // namespace ksiegi
