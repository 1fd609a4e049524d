// The schema class of the published FA(2) e-invoice structure, in force from 1 September 2023 to 31
// January 2026: made for a stock document it writes that document's invoice; made without one it
// reads a received invoice.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "dorv/schemas/FakturaDokumentu.h"
#include "dorv/schemas/PolaImportu.h"

namespace dorv {

class FA_VAT_2 : public FakturaDokumentu {
 public:
  static const platform::Date prawidlowyOd;  // 2023-09-01
  static const platform::Date prawidlowyDo;  // 2026-01-31

  FA_VAT_2(std::optional<int> rok = std::nullopt, const std::optional<std::string>& symbol = std::nullopt,
           std::optional<int> miesiac = std::nullopt, std::optional<long long> numer = std::nullopt);
  std::string className() const override { return "FA_VAT_2"; }

  // The staged documents of the received invoice, read as an FA(3) one is; a payment term described in
  // words stands for the payment form where the invoice names none.
  std::vector<PolaImportu> importuj(const std::string& numerDorv = {},
                                    const std::optional<platform::Date>& data = {});

 protected:
  void wypelnijXml() override;
};

}  // namespace dorv
