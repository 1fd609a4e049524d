// The register of invoices documenting income settled by the cash method of income tax, for a month
// or a date range: each invoice's date, number, the amount due from it and the day it was settled,
// rebuilt by the cash-method builder on every change of period.
#pragma once

#include <optional>
#include <string>

#include "ksiegi/lists/PlanDokumentuZaksiegowanego.h"
#include "ksiegi/lists/tax-book/PasekMiesiecy.h"
#include "platform/core/Value.h"

namespace platform {
class Control;
}

namespace ksiegi {

class PlanKasowyPIT : public PlanDokumentuZaksiegowanego {
 public:
  static constexpr const char* kTytul = "Ewidencja faktur dokumentujących przychody rozliczane metodą kasową";

  std::string className() const override { return "PlanKasowyPIT"; }

  // Builds the window; pokaz (default true) shows it on the accounting month. False when the base
  // refused the window.
  bool init(platform::Window* parent = nullptr, std::optional<bool> pokaz = {});
  // A month 1..12, {first day, last day}, or nothing: the period shown again (January before the
  // first).
  void Filtruj(const platform::Value& okres);
  void filtruj() override { Filtruj(platform::Value()); }
  void Inne(platform::Control& przycisk);
  // The dialog "Wybierz parametry"; a bad range is refused there and the period shown stays.
  void NiestandardowyZakres();
  bool drukuj();
  void drawingAreaResize(platform::Size size) override;

  platform::Value UstawionyFiltr;
  const PasekMiesiecy& Pasek() const { return *pasek_; }

 private:
  std::optional<PasekMiesiecy> pasek_;
};

}  // namespace ksiegi
