// The numbers of fixed-asset documents (DOKUMENT's NUMER_DOK): always "nnnnn/RRRR", one sequence a
// year; a number made from its parts and taken apart under a format, its sort index and search text,
// and the check of a format text.
#pragma once

#include <optional>
#include <string>

#include "platform/core/Value.h"

namespace podstawy {

// A format's placeholders: NNNNN..NN the number padded, nnnnn..nn unpadded, MM/mm the month, RRRR/YYYY
// and RR/YY the year, CCCCCCCCC a free third member; anything else is literal, "/" and "-" the
// separators on which a number realigns with its format. A number left out is the current row's
// FAKTURA; nothing is reported but by walidujFormat.
class NumerDokumentuSrodkaTrwalego {
 public:
  NumerDokumentuSrodkaTrwalego() = delete;
  static std::string format(std::optional<int> rok = {});
  static bool formatZawieraMiesiac(std::optional<int> rok = {});
  static int preferowanaNumeracja(std::optional<int> rok = {});
  static std::string zrob(int rok, int miesiac, long long numer,
                          const std::optional<std::string>& trzeciCzlon = {},
                          const std::optional<std::string>& format = {});
  static long long numer(const std::optional<std::string>& tekst = {},
                         const std::optional<std::string>& format = {});
  static int miesiac(const std::optional<std::string>& tekst = {},
                     const std::optional<std::string>& format = {});
  static int rok(const std::optional<std::string>& tekst = {}, const std::optional<std::string>& format = {});
  static std::string trzeciCzlon(const std::optional<std::string>& tekst = {},
                                 const std::optional<std::string>& format = {});
  // RRRRMMNNNNN (the month 00 under yearly numbering), RRRRMM without a number; a year that is no
  // number takes the current row's NUMER_DOK and DATA_DOK.
  static std::string indeks(const platform::Value& rok, std::optional<int> miesiac = {},
                            std::optional<long long> numer = {});
  static std::string doWyszukiwania(const std::string& tekst);  // trimmed, padded to 30
  static bool walidujFormat(const std::string& format, int preferowana);

 private:
  static std::string wyodrebnij(const std::optional<std::string>& tekst, char czesc,
                                const std::optional<std::string>& format);
};

}  // namespace podstawy
