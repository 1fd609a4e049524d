// The list window of the bad-debt relief entries of a tax-book company: a month strip picks the
// period, each change builds the relief register anew; preview, edit, print and delete of the source
// document.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <utility>

#include "ksiegi/lists/PlanDokumentuZaksiegowanego.h"
#include "platform/core/Date.h"
#include "platform/core/Decimal.h"
#include "platform/core/Value.h"

namespace platform {
class PROSTYPRZYCISK;
class RAMKA;
}  // namespace platform

namespace ksiegi {

class PlanUlgiNaZleDlugi : public PlanDokumentuZaksiegowanego {
 public:
  std::string className() const override { return "PlanUlgiNaZleDlugi"; }
  static constexpr long long kKolorWybranego = 28801587;  // RGB 51, 122, 183

  // Builds the window; pokaz (default true) shows it and lists the accounting month.
  bool init(platform::Window* parent = nullptr, std::optional<bool> pokaz = {});
  // A month 1..12 of the accounting year, or two days; none: the period shown last (nothing when
  // there is none yet).
  void filtruj(std::optional<int> miesiac, std::optional<std::pair<platform::Date, platform::Date>> dni = {});
  void filtruj() override { filtruj(std::nullopt); }
  // The list and the buttons as the base lays them out; the month bar centred 5 under the top edge.
  void drawingAreaResize(platform::Size size) override;

  const platform::Value& UstawionyFiltr() const { return ustawionyFiltr_; }
  const std::array<platform::PROSTYPRZYCISK*, 12>& aPrzyciskMiesiac() const { return przyciski_; }

 protected:
  // What sets the twin windows apart: the title, the work table, the register built and its two
  // amount columns.
  struct Rodzaj {
    const char* tytul;
    const char* tabela;
    const char* naglowekZwiekszajacej;
    const char* naglowekZmniejszajacej;
    platform::Decimal (*zwiekszajaca)();
    platform::Decimal (*zmniejszajaca)();
    int (*otworz)(const platform::Date& od, const platform::Date& doDnia, std::optional<int> numerEwidencji);
  };
  virtual const Rodzaj& rodzaj() const;

 private:
  platform::Value ustawionyFiltr_;
  std::array<platform::PROSTYPRZYCISK*, 12> przyciski_{};
  platform::RAMKA* pasek_ = nullptr;
};

}  // namespace ksiegi
