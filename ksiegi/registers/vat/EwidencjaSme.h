// The SME exemption record (EWIDSME) with the euro total and limit of its last build, and the openers
// of the sales and purchase VAT registers.
#pragma once

#include <optional>
#include <string>

#include "platform/core/Date.h"
#include "platform/core/Decimal.h"

namespace ksiegi {

class EwidencjaSme {
 public:
  static int otworz(std::optional<platform::Date> od = {}, std::optional<platform::Date> doDnia = {},
                    std::optional<bool> niezaksiegowane = {}, const std::optional<std::string>& katalog = {});
  // The last SME build's euro total, whether it went over 100000 euro and the DATA of the row with which
  // it did.
  static inline platform::Decimal nKwotaEUR;
  static inline bool lPrzekroczonoLimit = false;
  static inline platform::Date dDataPrzekroczeniaLimitu;
};

struct EwidencjaVatSprzedazy {
  static int otworz(std::optional<platform::Date> od = {}, std::optional<platform::Date> doDnia = {},
                    std::optional<bool> niezaksiegowane = {}, const std::optional<std::string>& katalog = {});
};

struct EwidencjaVatZakupow {
  static int otworz(std::optional<platform::Date> od = {}, std::optional<platform::Date> doDnia = {},
                    std::optional<bool> niezaksiegowane = {}, const std::optional<std::string>& katalog = {});
};

}  // namespace ksiegi
