// The statement of revenue and costs of a rural housewives' association (KGW): the tax book of a month
// with its revenue split by the letters a to d of art. 24 ust. 1 pkt 1 (by the account's name), the
// total revenue, the costs and the costs that are not tax-deductible, with their sums.
#pragma once

#include <optional>
#include <string>

#include "ksiegi/lists/PlanDokumentuZaksiegowanego.h"
#include "ksiegi/lists/tax-book/PasekMiesiecy.h"
#include "ksiegi/lists/tax-book/StopkaKsiegi.h"
#include "platform/core/Value.h"

namespace ksiegi {

class PlanKgw : public PlanDokumentuZaksiegowanego {
 public:
  static constexpr const char* kTytul = "Zestawienie przychodów i kosztów koła gospodyń wiejskich";

  std::string className() const override { return "PlanKgw"; }

  // Builds the window; pokaz (default true) shows it on the accounting month (January for month 0).
  bool init(platform::Window* parent = nullptr, std::optional<bool> pokaz = {});
  // A month number, {first day, last day}, or nothing: the period shown again (nothing before the first).
  void filtruj(const platform::Value& filtr);
  void filtruj() override { filtruj(platform::Value()); }
  void drawingAreaResize(platform::Size size) override;
  bool drukuj();
  // The whole accounting year, built apart: the shown month stays.
  void drukujCalosc();

  platform::Value UstawionyFiltr;
  const PasekMiesiecy& Pasek() const { return *pasek_; }

 private:
  std::optional<PasekMiesiecy> pasek_;
  std::optional<StopkaKsiegi> stopka_;  // the footer's totals by the engine
};

}  // namespace ksiegi
