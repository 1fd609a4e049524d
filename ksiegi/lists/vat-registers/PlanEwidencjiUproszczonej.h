// The simplified records for VAT purposes ("Ewidencja uproszczona dla celów podatku VAT") of a company
// exempt from VAT: the year's revenue documents copied from the journal into the list's own table with
// the running total of the year, shown a month or a quarter at a time, and a notice once the total of
// the period's last document passed the exemption limit (200000.00, from 2026 240000.00).
#pragma once

#include <optional>
#include <string>

#include "ksiegi/lists/NumeracjaRejestru.h"
#include "ksiegi/lists/PlanDokumentuZaksiegowanego.h"
#include "ksiegi/lists/vat-registers/PasekOkresow.h"
#include "platform/core/Decimal.h"

namespace platform {
class XbpStaticScalable;
}

namespace ksiegi {

class PlanEwidencjiUproszczonej : public PlanDokumentuZaksiegowanego, public NumeracjaRejestru {
 public:
  std::string className() const override { return "PlanEwidencjiUproszczonej"; }
  bool init(platform::Window* parent = nullptr);
  // The records of the year built anew from the journal; the accounting month shown.
  void przygotuj();
  // Whether the current journal row counts (kolumna8: revenue of book column 8 too).
  static bool uwzglednij(bool kolumna8);
  void filtruj(std::optional<int> miesiac, std::optional<bool> kwartal = {});
  void filtruj() override { filtruj(std::nullopt, std::nullopt); }
  void setInputFocus() override;
  void drawingAreaResize(platform::Size size) override;
  void drukuj();
  static platform::Decimal limit(int rok);
  bool limitPrzekroczony() const;  // the notice is shown

  std::vector<platform::Value> Filtr;  // the month, the quarter last shown
  std::vector<bool> Zaznacznik;        // a month shown, a quarter shown

 protected:
  std::optional<bool> lFiltrKwartaly;
  PasekOkresow pasek;

 private:
  platform::XbpStaticScalable* oInfo = nullptr;
};

}  // namespace ksiegi
