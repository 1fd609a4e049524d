// A builder without a walk: the entry editor works out the non-deductible VAT of its unsaved form on one
// scratch row through it.
#pragma once

#include <optional>
#include <string>

#include "ksiegi/registers/EwidencjaKsiegowa.h"

namespace ksiegi {

class WirtualnyDokument : public EwidencjaKsiegowa {
 public:
  explicit WirtualnyDokument(std::optional<int> obszar = {}) : EwidencjaKsiegowa(obszar) {}
  std::string className() const override { return "WirtualnyDokument"; }

  // The non-deductible VAT of the current row of the builder's area, which is locked for it and left
  // locked: the caller writes the row (RecUnlock).
  void obliczBezOdliczen();
  void przegladajDokumenty(const std::string&) override {}
};

}  // namespace ksiegi
