// The yearly income of a tax-book company from January through a month: revenue, the stocktakings at
// the start and end, the costs of earning revenue and the income, as eleven described rows.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Decimal.h"
#include "platform/core/Value.h"

namespace ksiegi {

class DochodRocznyObliczenia : public platform::Object {
 public:
  // The year computed; none: the accounting year.
  explicit DochodRocznyObliczenia(std::optional<int> rok = {});
  std::string className() const override { return "DochodRocznyObliczenia"; }

  struct Pozycja {
    std::string opis;
    platform::Decimal kwota;
  };
  // January through the month (none: December), for a sub-register (none: all). Computing another
  // year than the accounting year switches to that year and back on every exit.
  const std::vector<Pozycja>& przygotuj(std::optional<int> miesiac = {},
                                        std::optional<int> numerEwidencji = {});
  // The first stocktaking that counts among rows 1 .. month + 1 of the folder's INWENT, and the last
  // one that counts after it (the first when none does); none counting: the first row's value twice.
  static std::pair<platform::Decimal, platform::Decimal> inwentaryzacja(const std::string& katalog,
                                                                        int miesiac);

  int rok() const { return nRok; }

  std::vector<Pozycja> aDochodRoczny;
  platform::Decimal nPrzychod;
  platform::Decimal nWartoscSpisuZNaturyNaPoczatekRokuPodatkowego;
  platform::Decimal nWartoscSpisuZNaturyNaKoniecRokuPodatkowego;
  platform::Decimal nRazemKosztyUzyskaniaPrzychodu;
  platform::Decimal nDochodOsiagniety;

 private:
  int nRok;
};

}  // namespace ksiegi
