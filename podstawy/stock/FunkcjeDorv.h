// The company's switches of the national e-invoice system, the marks a document carries against it,
// and the goods lookup its callers in the stock module use.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Date.h"
#include "platform/core/Value.h"

namespace podstawy {

// Class functions only; the settings (oUstawieniaFirmy DORV, DORV_DATA) are read at every call.
class FunkcjeDorv {
 public:
  static bool wlaczony();  // DORV is not empty
  static bool obowiazuje(
      std::optional<platform::Date> dzien = std::nullopt);    // DORV_DATA on or before the day
  static std::string opisWedlugTypu(const std::string& typ);  // "OFF", "BFK", "DI"; "" for any other text
  static std::string ustalDorvTyp(bool dowodInny);            // "DI" or "BFK"
  // {MAGAZYN, INDEX} of the first goods row found by EAN code, then index, then name; NIL when none.
  static platform::Value znajdzTowar(std::optional<std::string> ean = std::nullopt,
                                     std::optional<std::string> indeks = std::nullopt,
                                     std::optional<std::string> nazwa = std::nullopt);
  static bool moznaWystawicPZ(const platform::Value& wartosc);
};

}  // namespace podstawy
