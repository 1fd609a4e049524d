// The window of the detailed tax-book totals of a period: a tab per table of the totals computation,
// computed once when the window is made, printed as shown.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <utility>

#include "ksiegi/registers/tax-book/PodatkowaKsiegaPrzychodowIRozchodowSumyObliczenia.h"
#include "platform/core/Date.h"
#include "platform/core/Value.h"
#include "platform/ui/OknoModalne.h"

namespace platform {
class GRUPAZAKLADEK;
class Przegladarka;
}  // namespace platform

namespace ksiegi {

// The period of a totals window: a month of the accounting year, or two days.
struct OkresSum {
  std::optional<int> miesiac;
  std::optional<std::pair<platform::Date, platform::Date>> dni;
  int miesiacOkna() const { return dni ? dni->second.month() : miesiac.value_or(1); }
  // As a script gives it: a month number, or an array of the first and last day.
  static OkresSum z(const platform::Value& v);
};

class PodatkowaKsiegaPrzychodowIRozchodowSumy : public platform::OknoModalne {
 public:
  // Computes the totals and builds the window; pokaz (default true) shows it.
  PodatkowaKsiegaPrzychodowIRozchodowSumy(OkresSum okres, std::optional<int> numerEwidencji = {},
                                          std::optional<bool> pokaz = {});
  std::string className() const override { return "PodatkowaKsiegaPrzychodowIRozchodowSumy"; }

  // DRUKUJSUMY of the period, the tables and the sub-register.
  PodatkowaKsiegaPrzychodowIRozchodowSumy& drukuj();

  // The seven tables as the tabs show them (rows of values).
  static platform::Array tablice(const PodatkowaKsiegaPrzychodowIRozchodowSumyObliczenia& o);
  const platform::Array& aArray() const { return aArray_; }
  platform::GRUPAZAKLADEK& zakladki() const { return *zakladki_; }
  // The browser of a tab by its place in the table of tabs (1..7; 4 none unless kind 1).
  platform::Przegladarka* przegladarka(int slot) const { return przegladarki_.at(slot - 1); }

 private:
  OkresSum okres_;
  std::optional<int> numerEwidencji_;
  platform::Array aArray_;
  platform::GRUPAZAKLADEK* zakladki_ = nullptr;
  std::array<platform::Przegladarka*, 7> przegladarki_{};
};

// The printout of the detailed totals: the seven tables one after another.
bool DRUKUJSUMY(const OkresSum& okres, const platform::Array& tablice, std::optional<int> numerEwidencji,
                int rodzaj);

}  // namespace ksiegi
