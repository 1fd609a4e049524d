// What the fixed-asset module asks of its documents: a document's sort key and the e-invoice data of
// an asset's sale ("LT" document).
#pragma once

#include <optional>
#include <string>

#include "platform/core/Value.h"

namespace podstawy {

class FunkcjeSrodkowTrwalych {
 public:
  FunkcjeSrodkowTrwalych() = delete;
  // The prefix and NumerDokumentuSrodkaTrwalego::indeks of the year, month and number (a year that is no
  // number: of the current row).
  static std::string kluczDokumentu(const platform::Value& rok, const std::string& prefiks,
                                    std::optional<int> miesiac, std::optional<long long> numer = {});
  // {DORV_TYP, DORV_REF} of the asset's last "LT" document of the year; two empty texts without one.
  static platform::Array informacjeODokumencieSprzedazy(const std::string& nrInwen,
                                                        std::optional<int> rok = {});
};

}  // namespace podstawy
