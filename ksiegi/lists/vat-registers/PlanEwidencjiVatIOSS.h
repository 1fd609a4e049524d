// The IOSS register view: the distance sales of imported goods (transaction type 22) of a month, their
// amounts in euro, the month a correction belongs to and each document's euro rate.
#pragma once

#include <optional>
#include <string>

#include "ksiegi/lists/vat-registers/PlanEwidencjiVat.h"

namespace ksiegi {

class PlanEwidencjiVatIOSS : public PlanEwidencjiVat {
 public:
  std::string className() const override { return "PlanEwidencjiVatIOSS"; }
  bool init(platform::Window* parent = nullptr);
  // Always a month; a quarter asked for is the month alone.
  using PlanRejestru::filtruj;
  void filtruj(std::optional<int> miesiac, std::optional<bool> kwartal = {}) override;
  platform::Value colorBlock(const std::function<platform::Value()>& poprzedni = {}) override;
};

}  // namespace ksiegi
