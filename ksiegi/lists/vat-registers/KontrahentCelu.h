// The contractor the books post their own documents under for a purpose (the VAT not deducted): a
// purpose's short name, its KLIENT row made on first use so that the entry editor finds it.
#pragma once

#include <string>
#include <string_view>

namespace ksiegi {

class KontrahentCelu {
 public:
  static constexpr const char* kNieodliczonyVat = "Księgowanie nieodliczonego VAT";
  // The short name kept for the purpose (the purpose itself as the full name); with utworz, its row is
  // added to KLIENT when missing. "" for a purpose that has none.
  static std::string pobierz(std::string_view cel, bool utworz = true);
};

}  // namespace ksiegi
