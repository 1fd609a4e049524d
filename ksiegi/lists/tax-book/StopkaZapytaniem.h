// A view's footer totals by one aggregate query of the engine over its work table, where a footer walk
// would read every row of the period: each summed column's values as SQL. The rows whose value the
// engine cannot work out to the grosz as the row does (the view names them by a condition) come back by
// their record number and add their own cells, one row each. A column may take its rows by their
// account: the engine's sums come by account then, and the account says how many times its sum counts.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Decimal.h"

namespace platform {
class Kolumna;
class PROSTAPRZEGLADARKA;
}  // namespace platform

namespace ksiegi {

class StopkaZapytaniem {
 public:
  using Mnoznik = std::function<int(int konto)>;
  StopkaZapytaniem(platform::PROSTAPRZEGLADARKA& przegladarka, std::string wlasneKomorki)
      : przegladarka_(przegladarka), wlasneKomorki_(std::move(wlasneKomorki)) {}
  virtual ~StopkaZapytaniem() = default;
  StopkaZapytaniem(const StopkaZapytaniem&) = delete;
  StopkaZapytaniem& operator=(const StopkaZapytaniem&) = delete;

  // The browser's last column added is summed so: the expression's total (times the account's
  // multiplier when given). The first column given reads every total of the footer anew.
  void sumuj(std::string wyrazenie, Mnoznik mnoznik = {});

 protected:
  // False where the expressions do not hold for the company: the footer is walked then.
  virtual bool liczonaZapytaniem() const { return true; }

 private:
  struct Suma {
    platform::Kolumna* kolumna;
    std::string wyrazenie;
    Mnoznik mnoznik;
  };
  std::optional<std::vector<platform::Decimal>> policz() const;

  platform::PROSTAPRZEGLADARKA& przegladarka_;
  const std::string wlasneKomorki_;
  std::vector<Suma> sumy_;
  std::optional<std::vector<platform::Decimal>> wynik_;
};

}  // namespace ksiegi
