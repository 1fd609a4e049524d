// One month of the compact tax-book totals: the month's sum of every book column (indexed by the
// column number, 7 to 16 or 17), its revenue, costs and income, and the same from January.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Decimal.h"
#include "platform/core/Value.h"

namespace ksiegi {

class PodatkowaKsiegaPrzychodowIRozchodowSumaKompaktowaMiesiaca : public platform::Object {
 public:
  PodatkowaKsiegaPrzychodowIRozchodowSumaKompaktowaMiesiaca(int miesiac, int rodzaj);
  std::string className() const override {
    return "PodatkowaKsiegaPrzychodowIRozchodowSumaKompaktowaMiesiaca";
  }

  // Adds the current row of the selected area when it is booked in this month of the accounting year.
  void sumuj();
  // Adds the book values of columns 7 onwards of rows booked in this month.
  void dodaj(const std::array<platform::Decimal, 11>& wartosci);
  // The totals of columns 9 and 15, the revenue, costs and income of the month.
  void oblicz();
  void obliczNarastajaco(const PodatkowaKsiegaPrzychodowIRozchodowSumaKompaktowaMiesiaca* poprzedni);
  // The column's caption for the book kind, its lines joined by a carriage return; "" outside 7..17.
  std::string kolumna(int n) const;
  bool pokazKolumne(int n) const;

  int nMiesiac;
  int nRodzajPKPiR;
  platform::Decimal nPrzychod;
  platform::Decimal nPrzychodNarastajaco;
  platform::Decimal nKoszty;
  platform::Decimal nKosztyNarastajaco;
  platform::Decimal nDochod;
  platform::Decimal nDochodNarastajaco;
  std::optional<platform::Decimal> nInwentaryzacja;
  // Index = column number (0 unused up to 6); 17 entries for kinds 1 and 2, 18 for kinds 3 and 4.
  std::vector<platform::Decimal> aKolumny;
  std::vector<platform::Decimal> aKolumnyNarastajaco;

  int ostatniaKolumna() const { return static_cast<int>(aKolumny.size()) - 1; }
};

}  // namespace ksiegi
