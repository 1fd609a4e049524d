// The records of rental, sublease and lease of a month: the documents with a rental kind, each with its
// income or its cost, rebuilt by the rental builder on every change of month.
#pragma once

#include <optional>
#include <string>

#include "ksiegi/lists/PlanDokumentuZaksiegowanego.h"
#include "ksiegi/lists/tax-book/PasekMiesiecy.h"

namespace ksiegi {

class PlanNajmu : public PlanDokumentuZaksiegowanego {
 public:
  static constexpr const char* kTytul = "Ewidencja najmu, podnajmu, dzierżawy";

  std::string className() const override { return "PlanNajmu"; }

  // Builds the window, shows it and lists the accounting month. False when the base refused it.
  bool init(platform::Window* parent = nullptr);
  // A month 1 to 12 of the accounting year; nothing: the month shown again.
  void Filtruj(std::optional<int> miesiac);
  void filtruj() override { Filtruj(std::nullopt); }
  // The modal window of the month's and the cumulative rental sums.
  void Sumy();
  bool Drukuj();
  void drawingAreaResize(platform::Size size) override;

  int nMiesiac = 1;
  const PasekMiesiecy& oPasek() const { return *pasek_; }

 private:
  std::optional<PasekMiesiecy> pasek_;
};

}  // namespace ksiegi
