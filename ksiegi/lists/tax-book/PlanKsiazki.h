// The tax book view: the book of revenue and expenses of a month or of a date range, rebuilt by the
// book's builder on every change of period, in the columns of the company's kind of book, with the
// opening and closing stocktaking of the period, the totals and yearly income windows, the printouts,
// the stocktaking window and the JPK_PKPIR file.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "ksiegi/lists/PlanDokumentuZaksiegowanego.h"
#include "ksiegi/lists/tax-book/PasekMiesiecy.h"
#include "ksiegi/lists/tax-book/StopkaKsiegi.h"
#include "platform/core/Value.h"

namespace platform {
class Control;
class POLEZLOTOWKI;
class PrzyciskZIkona;
class XbpStaticScalable;
}  // namespace platform

namespace ksiegi {

class PlanKsiazki : public PlanDokumentuZaksiegowanego {
 public:
  static constexpr const char* kTytul = "Podatkowa Księga Przychodów i Rozchodów";

  std::string className() const override { return "PlanKsiazki"; }

  // Builds the window; pokaz (default true) shows it on the accounting month (not before the bar's
  // first month). False when the base refused the window.
  bool init(platform::Window* parent = nullptr, std::optional<bool> pokaz = {});
  // A month number, {first day, last day}, or nothing: the period shown again (nothing before the first).
  void filtruj(const platform::Value& filtr);
  void filtruj() override { filtruj(platform::Value()); }
  // The opening and closing stocktaking of the period (default: the one shown) into the two fields.
  void odswiezInwentaryzacje(const platform::Value& filtr = {});
  void drawingAreaResize(platform::Size size) override;
  void sumy(platform::Control& przycisk);
  void inne(platform::Control& przycisk);
  // The dialog "Wybierz parametry": two days, checked before the period changes.
  void niestandardowyZakres();
  void jpk();
  bool drukuj();
  void drukujCalosc();
  // Prints the attachment files of every document of the shown book; false when there are none.
  bool drukujZalaczniki();

  std::array<platform::POLEZLOTOWKI*, 2> PoleInwentaryzacji{};
  std::array<platform::XbpStaticScalable*, 2> Inwentaryzacja{};
  std::array<bool, 2> Brak{true, true};
  platform::Value UstawionyFiltr;
  const PasekMiesiecy& Pasek() const { return *pasek_; }
  platform::PrzyciskZIkona* oDochodRoczny = nullptr;

 private:
  void dodajKolumny();
  void dodajPrzyciski();
  // The title block's period and the stocktaking of a printout.
  std::string okresWydruku(const platform::Value& filtr) const;
  std::string inwentaryzacjeWydruku() const;
  std::optional<PasekMiesiecy> pasek_;
  std::optional<StopkaKsiegi> stopka_;  // the footer's totals by the engine
};

}  // namespace ksiegi
