// The footer totals of the tax book and KGW views by one aggregate query of the engine over the book's
// work table, where a footer walk would read every row of the period: each summed column's book values
// as SQL. The rows whose value the engine cannot work out to the grosz as the row does (an amount in a
// currency, converted and rounded row by row; a cost share, rounded row by row) come back by their
// record number and add their own cells, one row each. A column may take its rows by their account
// (the KGW letters): the engine's sums come by account then, and the account says how many times its
// sum counts.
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

class StopkaKsiegi {
 public:
  using Mnoznik = std::function<int(int konto)>;
  explicit StopkaKsiegi(platform::PROSTAPRZEGLADARKA& przegladarka) : przegladarka_(przegladarka) {}

  // The book value of a column code (FunkcjeKsiegowe::wartoscKsiegowa, bezK16 as there) of a row whose
  // value needs no rounding of its own, as an SQL expression of the query language.
  static std::string wartosc(int kod, bool bezK16 = true);
  // The browser's last column added is summed so: the expression's total (times the account's
  // multiplier when given). The first column given reads every total of the footer anew.
  void sumuj(std::string wyrazenie, Mnoznik mnoznik = {});

 private:
  struct Suma {
    platform::Kolumna* kolumna;
    std::string wyrazenie;
    Mnoznik mnoznik;
  };
  std::optional<std::vector<platform::Decimal>> policz() const;

  platform::PROSTAPRZEGLADARKA& przegladarka_;
  std::vector<Suma> sumy_;
  std::optional<std::vector<platform::Decimal>> wynik_;
};

}  // namespace ksiegi
