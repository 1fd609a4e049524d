// The detailed totals of the tax book: the year's book summed by booking month, for the month of a
// period and cumulatively, the representation limit, the income of each month and the yearly income
// statement with the stocktakings at the start and end of the tax year.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Date.h"
#include "platform/core/Decimal.h"
#include "platform/core/Value.h"

namespace ksiegi {

class PodatkowaKsiegaPrzychodowIRozchodowSumyObliczenia : public platform::Object {
 public:
  std::string className() const override { return "PodatkowaKsiegaPrzychodowIRozchodowSumyObliczenia"; }

  struct Pozycja {
    std::string opis;
    platform::Decimal kwota;
    bool operator==(const Pozycja&) const = default;
  };
  // A month's row: its name and the amounts (sums rows 1 to N, or revenue, costs, income).
  struct Miesiac {
    std::string nazwa;
    std::vector<platform::Decimal> kwoty;
    bool operator==(const Miesiac&) const = default;
  };

  // The period's month of the accounting year (January to it), or a period of two days of that year.
  void przygotuj(int miesiac, std::optional<int> numerEwidencji = {});
  void przygotuj(const platform::Date& od, const platform::Date& doDnia,
                 std::optional<int> numerEwidencji = {});

  // The captions of the sums rows of a book kind (10 or 11 rows, the representation row included).
  static std::vector<std::string> opisySum(int rodzaj);

  int rodzaj = 1;  // the book kind of the last przygotuj
  std::vector<Pozycja> aSumaMiesiaca;
  std::vector<Miesiac> aSumaPoszczegolnychMiesiecy;
  std::vector<Miesiac> aSumaNarastajaco;
  std::vector<Pozycja> aKosztyReprezentacjiIReklamy;
  std::vector<Miesiac> aDochodBiezaco;
  std::vector<Miesiac> aDochodNarastajaco;
  std::vector<Pozycja> aDochodRoczny;
  platform::Decimal nWartoscSpisuZNaturyNaPoczatekRokuPodatkowego;
  platform::Decimal nWartoscSpisuZNaturyNaKoniecRokuPodatkowego;
  platform::Decimal nRazemKosztyUzyskaniaPrzychodu;
  platform::Decimal nDochodOsiagniety;

 private:
  void oblicz(const platform::Date& od, const platform::Date& doDnia, int M,
              std::optional<int> numerEwidencji);
};

}  // namespace ksiegi
