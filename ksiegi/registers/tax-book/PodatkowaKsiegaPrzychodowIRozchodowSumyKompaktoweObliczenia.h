// The compact totals of the tax book: a record per month from January to the period's last month, the
// income corrected by the stocktakings that count for income tax.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ksiegi/registers/tax-book/PodatkowaKsiegaPrzychodowIRozchodowSumaKompaktowaMiesiaca.h"
#include "platform/core/Date.h"
#include "platform/core/Value.h"

namespace ksiegi {

class PodatkowaKsiegaPrzychodowIRozchodowSumyKompaktoweObliczenia : public platform::Object {
 public:
  using Miesiac = PodatkowaKsiegaPrzychodowIRozchodowSumaKompaktowaMiesiaca;
  std::string className() const override {
    return "PodatkowaKsiegaPrzychodowIRozchodowSumyKompaktoweObliczenia";
  }

  std::vector<std::shared_ptr<Miesiac>> przygotuj(int miesiac, std::optional<int> numerEwidencji = {});
  std::vector<std::shared_ptr<Miesiac>> przygotuj(const platform::Date& od, const platform::Date& doDnia,
                                                  std::optional<int> numerEwidencji = {});

  std::optional<platform::Decimal> nInwentaryzacjaPoczatkowa;
  std::optional<int> nInwentaryzacjaPoczatkowaMiesiac;

 private:
  std::vector<std::shared_ptr<Miesiac>> oblicz(const platform::Date& od, const platform::Date& doDnia,
                                               int ostatni, std::optional<int> numerEwidencji);
};

}  // namespace ksiegi
