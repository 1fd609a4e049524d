// The transaction type, VAT register and VAT exchange rate of the current row, read alike from a stock
// document header and from an accounting-document row, so that the VAT-procedure tests serve both.
#pragma once

#include <optional>

#include <string>

#include "platform/core/Date.h"
#include "platform/core/Decimal.h"

namespace podstawy {

// Class functions over the selected work area's current row; they never move it. A table without the
// field (or no table selected) answers 0.
class Pole {
 public:
  // The type given, else the row's TYP_FAKT, else 0.
  static platform::Decimal TYP_FAKT(const std::optional<platform::Decimal>& typ = std::nullopt);
  // The register given, else the row's REJESTR; on a stock header (SYMBOL, no REJESTR) 1 for the
  // sales-register symbols and 5 for the others; else 0.
  static platform::Decimal REJESTR(const std::optional<platform::Decimal>& rejestr = std::nullopt);
  // The row's KURSV, or its KURS when KURSV is empty; callers test that the row has KURSV first.
  static platform::Decimal KURSV();
  // The row's TABELAV (rate table of the VAT amounts), or its TABELA when TABELAV is empty.
  static std::string TABELAV();
  // The row's TABELA_DV, or its TABELA_D when TABELA_DV is empty.
  static platform::Date TABELA_DV();
};

}  // namespace podstawy
