// Free numbers of a table keyed by year, month and number (the data layer answers NEXT_FREE and
// FIRST_FREE per year folder or on the server).
#include "ksiegi/proofs/NumeracjaWTabeli.h"

#include <algorithm>
#include <utility>

#include "platform/data/DataLayer.h"

namespace ksiegi {

NumeracjaWTabeli::NumeracjaWTabeli(std::string tabela) : tabela_(std::move(tabela)) {}

// Asking a year without its folder makes it, empty. The catch is a table that cannot be read: answering 1
// is safe, as the save's own write to that table fails too and is taken back.
int NumeracjaWTabeli::wolnyNumer(const char* wybor, int rok, int miesiac) const {
  try {
    const platform::Value v = platform::XqlValue(
        "FROM " + tabela_ + " WHERE ROK={1} AND MIESIAC={2} SELECT " + wybor, {rok, miesiac});
    return v.isNumber() ? static_cast<int>(v.toInt()) : 1;
  } catch (const platform::DataError&) {
    return 1;
  }
}

int NumeracjaWTabeli::pierwszyWolny(int rok, int miesiac) const {
  return wolnyNumer("FIRST_FREE(NUMER)", rok, miesiac);
}

int NumeracjaWTabeli::kolejnyWolny(int rok, int miesiac) const {
  return std::min(wolnyNumer("NEXT_FREE(NUMER)", rok, miesiac), kNajwyzszy);
}

bool NumeracjaWTabeli::wolny(int rok, int miesiac, int numer) const {
  try {
    return !platform::XqlExists("FROM " + tabela_ + " WHERE ROK={1} AND MIESIAC={2} AND NUMER={3}",
                                {rok, miesiac, numer});
  } catch (const platform::DataError&) {
    return true;  // unreadable: the save's write to the same table fails too and is taken back
  }
}

}  // namespace ksiegi
