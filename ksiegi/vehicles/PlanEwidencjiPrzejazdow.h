// The frame of a mileage log's list: the month bar, and the panel with the log picker and the chosen
// log's vehicle, kind, dates and start reading. It keeps the chosen log in its members and rebuilds
// the browser's columns of the log's kind; the trip list lists and filters.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Plan.h"

namespace platform {
class Field;
class RAMKA;
}  // namespace platform

namespace ksiegi {

class PasekMiesiecy;
class PoleEwidencjiPrzejazdow;

class PlanEwidencjiPrzejazdow : public platform::Plan {
 public:
  PlanEwidencjiPrzejazdow();
  ~PlanEwidencjiPrzejazdow() override;
  std::string className() const override { return "PlanEwidencjiPrzejazdow"; }

  bool init(platform::Window* parent, platform::Size size, std::string title, std::optional<int> distance,
            int windowNumber);
  // Takes over the log chosen in the picker: the panel always, the members, columns and filter when
  // the log changed.
  void setInputFocus() override;
  void drawingAreaResize(platform::Size size) override;
  virtual void Filtruj(std::optional<int> miesiac = {}) {}
  void UaktualnijZbiornik();
  // The columns of the kind after the first five.
  void ustawKolumnyRodzaju();

  std::string cNumerEwidencji;
  std::string cNumerRejestracyjny;
  int nRodzaj = 0;
  bool lZakonczono = false;
  PoleEwidencjiPrzejazdow* picker() const { return picker_; }

 protected:
  // Frames the month's button of the month bar.
  void zaznaczMiesiac(int miesiac);

 private:
  platform::RAMKA* oZbiornik_ = nullptr;
  std::unique_ptr<PasekMiesiecy> pasek_;
  PoleEwidencjiPrzejazdow* picker_ = nullptr;
  std::array<platform::Field*, 5> panel_{};  // registration number, kind, start, end, start reading
};

}  // namespace ksiegi
