// The window of the compact tax-book totals: a row per month, a column per book column of the book
// kind, the month's closing stocktaking and income; the figures of each month, from January, or both.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ksiegi/registers/tax-book/PodatkowaKsiegaPrzychodowIRozchodowSumy.h"
#include "ksiegi/registers/tax-book/PodatkowaKsiegaPrzychodowIRozchodowSumyKompaktoweObliczenia.h"
#include "platform/core/Value.h"
#include "platform/ui/OknoModalne.h"

namespace platform {
class POLEZAZNACZENIA;
class Przegladarka;
}  // namespace platform

namespace ksiegi {

class PodatkowaKsiegaPrzychodowIRozchodowSumyKompaktowe : public platform::OknoModalne {
 public:
  using Miesiac = PodatkowaKsiegaPrzychodowIRozchodowSumaKompaktowaMiesiaca;
  PodatkowaKsiegaPrzychodowIRozchodowSumyKompaktowe(OkresSum okres, std::optional<int> numerEwidencji = {},
                                                    std::optional<bool> pokaz = {});
  std::string className() const override { return "PodatkowaKsiegaPrzychodowIRozchodowSumyKompaktowe"; }

  // The browser's rows: the month records, or with both boxes ticked each month then an empty row
  // standing for its cumulative figures.
  platform::Array array() const;
  // Keeps one box ticked and reloads the table.
  void zmiana(platform::POLEZAZNACZENIA& pole);
  void drukuj();
  // The footer: the sums of the summed columns over the month rows (a cumulative row never adds), Nil
  // under a column that is not summed.
  std::vector<platform::Value> stopka() const;

  const std::vector<std::shared_ptr<Miesiac>>& aSumy() const { return aSumy_; }
  platform::Przegladarka& przegladarka() const { return *przegladarka_; }
  platform::POLEZAZNACZENIA& poszczegolnychMiesiecy() const { return *oPoszczegolnychMiesiecy_; }
  platform::POLEZAZNACZENIA& narastajaco() const { return *oNarastajaco_; }

 private:
  // A cell of a row (1-based) for a book column (0: the income).
  platform::Value komorka(int wiersz, int kolumna) const;

  std::optional<platform::Decimal> inwentaryzacjaPoczatkowa_;
  std::vector<std::shared_ptr<Miesiac>> aSumy_;
  std::optional<int> numerEwidencji_;
  std::vector<int> kolumny_;
  platform::POLEZAZNACZENIA* oPoszczegolnychMiesiecy_ = nullptr;
  platform::POLEZAZNACZENIA* oNarastajaco_ = nullptr;
  platform::Przegladarka* przegladarka_ = nullptr;
};

// The printout of the compact totals: the month records as the boxes show them.
bool DRUKUJSUMYKOMPAKTOWE(
    const std::vector<std::shared_ptr<PodatkowaKsiegaPrzychodowIRozchodowSumaKompaktowaMiesiaca>>& sumy,
    bool miesiace, bool narastajaco, std::optional<platform::Decimal> inwentaryzacjaPoczatkowa,
    std::optional<int> numerEwidencji, bool stopka);

}  // namespace ksiegi
