// Questions about currency codes that every foreign-currency feature asks: the home currency, the
// conversion factor of a currency, its row in the company's currency table, its default bank account.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Decimal.h"

namespace platform {
class Field;
}

namespace podstawy {

// Class functions only. Factors and known currencies are cached per company (root data folder) for
// the process, so conversions run for every row of a list do not query the table; resetCache drops
// both caches. Nothing is reported: a missing WALUTA row gives the factor 1.
class Waluta {
 public:
  // True for an empty code, "PLN", "ZŁ" and "Zł" (trimmed, any case). Without a code: the current
  // row's WALUTA when the selected area has that column, else the empty code.
  static bool krajowa(std::optional<std::string_view> kod = std::nullopt);
  static bool obca(std::optional<std::string_view> kod = std::nullopt);
  static std::string faktycznaWaluta(std::string_view kod);  // "PLN" for the home currency
  // Units of the currency a rate refers to: PRZELICZ of its WALUTA row (at least 1); 1 at home.
  static platform::Decimal przelicznik(std::string_view kod);
  static bool taSama(std::string_view pierwsza, std::string_view druga);
  // Appends the currency's WALUTA row with its required factor when it has none.
  static void musiIstniec(std::string_view kod);
  static int wymaganyPrzelicznik(std::string_view kod);  // 10000, 100 or 1
  // The account of the last KONTAB row marked default for the currency; none when no row is.
  static std::optional<std::string> domyslneKonto(std::string_view kod);
  // Puts that account into the window's field; the field is left as it was when there is none.
  static void ustawDomysleKontoWedlugWaluty(platform::Field& pole, std::string_view kod);
  static void resetCache();
};

}  // namespace podstawy
