// The schema class of the first published e-invoice structure, FA(1): never in force by date, known
// by its system code and namespace; its files are not read into the books.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "dorv/schemas/FakturaDokumentu.h"
#include "dorv/schemas/PolaImportu.h"

namespace dorv {

class FA_VAT_1 : public FakturaDokumentu {
 public:
  FA_VAT_1(std::optional<int> rok = std::nullopt, const std::optional<std::string>& symbol = std::nullopt,
           std::optional<int> miesiac = std::nullopt, std::optional<long long> numer = std::nullopt);
  std::string className() const override { return "FA_VAT_1"; }

  // Refused with a message: no document.
  std::vector<PolaImportu> importuj(const std::string& numerDorv = {},
                                    const std::optional<platform::Date>& data = {});

 protected:
  void wypelnijXml() override;
};

}  // namespace dorv
