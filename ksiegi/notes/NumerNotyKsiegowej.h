// How an accounting note's number is written and read back: the pattern of the company's numbering
// (per month "nnnnn/MM/RRRR", per year "nnnnn/RRRR"), and the note {year, month, number} a posted
// note's document number ("Nota księgowa nr ...") names. Class methods only; the numbering setting is
// read on each call. A malformed text gives what the walk collects, never an error.
#pragma once

#include <array>
#include <optional>
#include <string>

namespace ksiegi {

class NumerNotyKsiegowej {
 public:
  // What a posted note's document number starts with, exactly.
  static constexpr const char* kPrefiks = "Nota księgowa nr ";

  static std::string format();
  static bool formatZawieraMiesiac();
  static int preferowanaNumeracja();
  // The number text (12/03/2024, 12/2024); "" for number 0. Missing parts: the accounting year, the
  // MIESIAC and NUMER of the selected area's row.
  static std::string zrob(std::optional<int> rok = {}, std::optional<int> miesiac = {},
                          std::optional<int> numer = {});
  // A missing text is the NUMER_DOK of the selected area's row, a missing pattern format().
  static int wyodrebnij(const std::optional<std::string>& tekst, char czesc,
                        const std::optional<std::string>& wzor = {});
  static int numer(const std::optional<std::string>& tekst = {}, const std::optional<std::string>& wzor = {});
  static int miesiac(const std::optional<std::string>& tekst = {},
                     const std::optional<std::string>& wzor = {});
  static int rok(const std::optional<std::string>& tekst = {}, const std::optional<std::string>& wzor = {});
  // {year, month, number} of kPrefiks followed by a number text under the present pattern; none for any
  // other text or the prefix followed by blanks only.
  static std::optional<std::array<int, 3>> parsuj(const std::string& numerDokumentu);
};

}  // namespace ksiegi
