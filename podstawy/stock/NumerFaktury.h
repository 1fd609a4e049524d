// The invoice-number format of a company's year (FIRMA FORMAT_FA and TYP_NUMER): making a number from
// its parts, taking one apart, and the invoice index key.
#pragma once

#include <optional>
#include <string>

#include "platform/core/Value.h"

namespace podstawy {

// Class functions only. An omitted year is RokKsiegowy. The year's settings are read from its FIRMA row
// at every call, so a change of the format is seen at once; a year without the table or the row has
// the yearly default. Format tokens: NNNNN..NN (zero-padded) and nnnnn..nn running number, MM/mm month,
// RRRR/YYYY and RR/YY year, CCCCCCCCC third member; "/" and "-" separate the parts, any other
// character is copied.
class NumerFaktury {
 public:
  static constexpr const char* kFormatRoczny = "    NNNNN/RRRR/CCCCCCCCC";
  static constexpr const char* kFormatMiesieczny = " NNNNN/MM/RRRR/CCCCCCCCC";

  static void odczytajUstawienia(std::optional<int> rok = std::nullopt);
  static std::string format(std::optional<int> rok = std::nullopt);        // as read, leading blanks kept
  static int preferowanaNumeracja(std::optional<int> rok = std::nullopt);  // 0 yearly, 1 monthly
  static bool formatZawieraMiesiac(std::optional<int> rok = std::nullopt);

  static std::string zrob(int rok, int miesiac, long long numer,
                          const std::optional<std::string>& trzeciCzlon = std::nullopt,
                          std::optional<std::string> format = std::nullopt);
  // A part ("N", "M", "R" numbers, "C" text) of the number under the format. The parts follow each other
  // between the separators, so a part longer than its token is read whole and the next parts still
  // found. No number text: the current row's FAKTURA, under the format of its ROK.
  static platform::Value wyodrebnij(std::optional<std::string> numer, const std::string& czesc,
                                    std::optional<std::string> format = std::nullopt);
  static long long numer(const std::optional<std::string>& tekst = std::nullopt,
                         const std::optional<std::string>& format = std::nullopt);
  static long long miesiac(const std::optional<std::string>& tekst = std::nullopt,
                           const std::optional<std::string>& format = std::nullopt);
  static long long rok(const std::optional<std::string>& tekst = std::nullopt,
                       const std::optional<std::string>& format = std::nullopt);
  static std::string trzeciCzlon(std::optional<std::string> tekst = std::nullopt,
                                 std::optional<std::string> format = std::nullopt);

  // "YYYYMMNNNNN"; the month 00 under yearly numbering; without a running number the six-character
  // prefix of the month. A first argument that is no number: the current row's FAKTURA and ROK.
  static std::string indeks(const platform::Value& rok = {}, std::optional<int> miesiac = std::nullopt,
                            std::optional<long long> numer = std::nullopt);
  static std::string doWyszukiwania(const std::string& numer);  // trimmed, padded to 45

  // A format typed by the user, against the preferred numbering: false after the message of the first
  // rule it breaks.
  static bool walidujFormat(const std::string& format, int preferowanaNumeracja);
  // Once a run, in a year without stock documents: offers to change the numbering and opens the
  // company's numbering options on yes.
  static bool sprawdzCzyMoznaZmienic();
  // Warns (false) when one of the three numbers below the document's own is still free in its
  // numbering; the document's own number is never reported. Omitted arguments: the current row's
  // FAKTURA, FAKTURA_DN, SYMBOL, LPARA; the format is that of the row's year.
  static bool sprawdzCzyZachowanaCiaglosc(std::optional<std::string> numer = std::nullopt,
                                          std::optional<bool> bezKontroli = std::nullopt,
                                          std::optional<std::string> symbol = std::nullopt,
                                          std::optional<bool> paragon = std::nullopt);
};

}  // namespace podstawy
