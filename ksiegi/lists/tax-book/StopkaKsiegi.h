// The footer totals of the tax book and KGW views by one aggregate query of the engine over the book's
// work table: each summed column's book values as SQL. An amount in a currency (converted and rounded
// row by row) and a cost share (rounded row by row) are rows of their own cells; the KGW letters take
// their rows by account.
#pragma once

#include <string>

#include "ksiegi/lists/tax-book/StopkaZapytaniem.h"

namespace ksiegi {

class StopkaKsiegi : public StopkaZapytaniem {
 public:
  explicit StopkaKsiegi(platform::PROSTAPRZEGLADARKA& przegladarka);

  // The book value of a column code (FunkcjeKsiegowe::wartoscKsiegowa, bezK16 as there) of a row whose
  // value needs no rounding of its own, as an SQL expression of the query language.
  static std::string wartosc(int kod, bool bezK16 = true);

 private:
  // A lump-sum book's values follow its rates, which these expressions do not know.
  bool liczonaZapytaniem() const override;
};

}  // namespace ksiegi
