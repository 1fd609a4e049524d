// The footer totals of a VAT register view by one aggregate query of the engine over the rows the view's
// condition passes (the condition its rows are numbered under), where the year folders' compiled filter
// would have the footer walk them: every summed number field, and the rows' gross, net and VAT as the
// rows show them. The rows kept in their own currency (OSS, IOSS) come grouped by currency, rate and
// amounts, and each group is converted once and counted for each of its rows: the totals are the
// column's cells added up, each rounded to the grosz as it is shown.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Decimal.h"

namespace ksiegi {

class StopkaRejestru {
 public:
  using Suma = std::function<std::optional<platform::Decimal>()>;
  // warunek: the view's condition in SQL, nothing while there is none (the footer walks the rows then).
  explicit StopkaRejestru(std::function<std::optional<std::string>()> warunek);

  // The amounts as the rows' columns compute them: the net amounts not subject to VAT and exempt left
  // out as the flags say, in euro (OSS, IOSS) or in zloty; the amount before deduction always left out.
  void ustawKwoty(bool bezNiePodlega, bool bezZwolnionych, bool wEuro);
  // The summed columns' totals (Kolumna::sumaZapytaniem). The gross is asked first of a footer: it reads
  // every total of the footer anew, the others take theirs from that reading.
  Suma brutto();
  Suma netto();
  Suma vat();
  Suma pole(const std::string& nazwa);
  void usunPola() { pola_.clear(); }  // the rate block built anew

  // Every total of the selected area's rows under the condition: gross, net and VAT, then the fields in
  // the order they were asked for; nothing without a condition or when the engine could not answer.
  struct Sumy {
    std::array<platform::Decimal, 3> kwoty;
    std::vector<platform::Decimal> pola;
  };
  std::optional<Sumy> policz() const;

 private:
  std::function<std::optional<std::string>()> warunek_;
  bool bezNiePodlega_ = false;
  bool bezZwolnionych_ = false;
  bool wEuro_ = false;
  std::vector<std::string> pola_;
  std::optional<Sumy> sumy_;
};

}  // namespace ksiegi
