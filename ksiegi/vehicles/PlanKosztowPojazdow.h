// The vehicle-cost list: the documents booked on one vehicle in one month of the accounting year, with
// the vehicle picker and the month bar above; previews a row's document, prints the list and opens the
// vehicle's settlement.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "ksiegi/lists/PlanDokumentuZaksiegowanego.h"

namespace platform {
class RAMKA;
}  // namespace platform

namespace ksiegi {

class PasekMiesiecy;
class PolePojazdu;

class PlanKosztowPojazdow : public PlanDokumentuZaksiegowanego {
 public:
  PlanKosztowPojazdow();
  ~PlanKosztowPojazdow() override;
  std::string className() const override { return "PlanKosztowPojazdow"; }

  // False when the window was not built: without a vehicle the vehicle editor opens instead (shown,
  // in nowyPojazd), and saving a vehicle there opens the list.
  bool init(platform::Window* parent);
  // The month of the accounting year for the picker's vehicle.
  void Filtruj(std::optional<int> miesiac = {});
  void filtruj() override { Filtruj(); }
  // A vehicle chosen in the picker takes effect here.
  void setInputFocus() override;
  void drawingAreaResize(platform::Size size) override;
  void rozlicz();
  void drukuj();

  std::string cNumerRejestracyjny;
  std::string cPojazd;
  int UstawionyFiltr = 1;
  PolePojazdu* pojazd = nullptr;
  std::shared_ptr<platform::OknoEdycji> nowyPojazd;  // the editor opened in place of an empty list

 private:
  platform::RAMKA* oZbiornik_ = nullptr;
  std::unique_ptr<PasekMiesiecy> pasek_;
};

}  // namespace ksiegi
