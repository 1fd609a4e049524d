// The SME register view: the documents the SME exemption scheme counts, for a quarter or a month, with
// each document's amount, currency, euro rate and euro value and the running euro total from 1 January,
// and a notice once the exemption limit was exceeded; the SME-IK information started from "Inne".
#pragma once

#include <optional>
#include <string>

#include "ksiegi/lists/vat-registers/PlanEwidencjiVat.h"

namespace platform {
class Napis;
class PrzyciskInfo;
class XbpStaticScalable;
}  // namespace platform

namespace ksiegi {

class PlanEwidencjiSME : public PlanEwidencjiVat {
 public:
  std::string className() const override { return "PlanEwidencjiSME"; }
  bool init(platform::Window* parent = nullptr);
  using PlanRejestru::filtruj;
  void filtruj(std::optional<int> miesiac, std::optional<bool> kwartal = {}) override;
  void drawingAreaResize(platform::Size size) override;
  void Drukuj() override {}  // the SME register is not printed
  void inne(platform::Control& przycisk);
  void edeklaracja();
  bool infoWidoczne() const;  // the limit notice is shown
  std::string napisInfo() const;

 private:
  // Rows without their event date get the date they show (the booking day), which the period's
  // filter then reads.
  void uzupelnijDatyZdarzen();
  void aktualizujInfo();

  platform::XbpStaticScalable* oInfo = nullptr;
  platform::Napis* oNapis = nullptr;
  platform::PrzyciskInfo* oPrzycisk = nullptr;
};

}  // namespace ksiegi
