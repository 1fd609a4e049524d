// The lump-sum income register view ("Ewidencja przychodów"): the register of a month, of a quarter
// settled quarterly or of a date range, rebuilt by the lump-sum builder on every change of period, a
// column per rate of the year and the totals the year's rate structure asks for, the stocktaking of
// the period, the note of the crossed rental limit, the sums and tax window and the JPK_EWP file.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <utility>

#include "ksiegi/lists/PlanDokumentuZaksiegowanego.h"
#include "ksiegi/lists/lump-sum/StopkaRyczaltu.h"
#include "ksiegi/lists/tax-book/PasekMiesiecy.h"
#include "platform/core/Decimal.h"
#include "platform/core/Value.h"
#include "podstawy/documents/StawkiRyczaltu.h"

namespace platform {
class Control;
class XbpStaticScalable;
}  // namespace platform

namespace ksiegi {

class PlanRyczaltu : public PlanDokumentuZaksiegowanego {
 public:
  static constexpr const char* kTytul = "Ewidencja przychodów";

  std::string className() const override { return "PlanRyczaltu"; }

  // Builds the window; pokaz (default true) shows it on the accounting month. False when the base
  // refused the window.
  bool init(platform::Window* parent = nullptr, std::optional<bool> pokaz = {});
  // A month (of a quarter settled quarterly: the quarter), {first day, last day}, or nothing: the
  // period shown again (January before the first).
  void Filtruj(const platform::Value& okres);
  void filtruj() override { Filtruj(platform::Value()); }
  // The opening and closing stocktaking of a month's period or of a range into Inwentaryzacja / Brak.
  void OdswiezInwentaryzacje(const platform::Value& okres);
  // The sums and tax window of the month shown; refused for a range.
  void Sumy();
  void Jpk();
  void Inne(platform::Control& przycisk);
  // The dialog "Wybierz parametry"; a bad range is refused there and the period shown stays.
  void NiestandardowyZakres();
  bool drukuj();
  void drawingAreaResize(platform::Size size) override;

  // The first and last month of the period a month stands for: its quarter when settled quarterly.
  static std::pair<int, int> miesiaceOkresu(int miesiac);

  std::array<platform::Decimal, 2> Inwentaryzacja{};
  std::array<bool, 2> Brak{true, true};
  platform::Value UstawionyFiltr;
  const PasekMiesiecy& Pasek() const { return *pasek_; }
  platform::XbpStaticScalable* oInfo = nullptr;  // the crossed rental limit's note

 private:
  void dodajKolumny();
  void dodajPrzyciski();
  std::string okresWydruku() const;
  std::optional<PasekMiesiecy> pasek_;
  std::optional<StopkaRyczaltu> stopka_;
  podstawy::StawkiRyczaltu stawki_{};
};

}  // namespace ksiegi
