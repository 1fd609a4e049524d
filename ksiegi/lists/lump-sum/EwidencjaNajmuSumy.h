// The rental records' sums window ("Sumy"): the income, cost and profit of each month of the year up to
// a month, and the same cumulated from January, from the rental builder's register of the whole year.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Decimal.h"
#include "platform/ui/OknoModalne.h"
#include "podstawy/documents/Ewidencje.h"

namespace platform {
class Przegladarka;
}

namespace ksiegi {

class EwidencjaNajmuSumy : public platform::OknoModalne {
 public:
  // Rows: month 1..12 (index 0 January); columns income, cost, profit.
  using Tabela = std::array<std::array<platform::Decimal, 3>, 12>;
  struct Sumy {
    Tabela miesiace, narastajaco;
  };

  // The sums up to the month of the sub-register (none: all), from one build of the year; months after
  // it stay 0. Rows of a rental kind other than income (1) or cost (2) count in neither.
  static Sumy przygotuj(int miesiac, podstawy::SelektorEwidencji ewidencja);

  // Computes and builds the window; pokaz (default true) shows it.
  EwidencjaNajmuSumy(int miesiac, podstawy::SelektorEwidencji ewidencja, std::optional<bool> pokaz = {});
  std::string className() const override { return "EwidencjaNajmuSumy"; }
  bool drukuj();

  const Sumy& aSumy() const { return sumy_; }
  std::array<platform::Przegladarka*, 2> aPrzegladarka{};

 private:
  int miesiac_;
  podstawy::SelektorEwidencji ewidencja_;
  Sumy sumy_;
};

}  // namespace ksiegi
