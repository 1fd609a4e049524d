// The base of the invoice schema classes: the invoice hash that names an invoice towards the national
// e-invoice system, of a text and of one stock document's invoice.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "dorv/schemas/DorvFormularz.h"

namespace dorv {

class FA_VAT : public DorvFormularz {
 public:
  // Base64 of the SHA-256 of the text's bytes as they are (44 characters); "" for an empty text.
  static std::string obliczHash(std::string_view xml);
  // The hash of a stock document's invoice: of its kept file under the system number when there is
  // one (never rebuilt nor written again), else of the invoice built now, which with zapisz is kept
  // under its hash. "" when no invoice can be made (the reason has been shown). Omitted arguments come
  // from the current OBROTYD row.
  static std::string obliczHashFaktury(std::optional<int> rok = std::nullopt,
                                       std::optional<std::string> symbol = std::nullopt,
                                       std::optional<int> miesiac = std::nullopt,
                                       std::optional<long long> numer = std::nullopt,
                                       std::optional<std::string> numerSystemu = std::nullopt,
                                       std::optional<bool> zapisz = std::nullopt);
};

}  // namespace dorv
