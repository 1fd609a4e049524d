// The stocktaking of a period of the book views.
#include "ksiegi/lists/tax-book/InwentaryzacjeOkresu.h"

#include <vector>

#include "ksiegi/dictionary/INWENT.h"
#include "platform/data/DataLayer.h"

namespace ksiegi {

// Copies up to thirteen INWENT records in table order, then picks the two stocktaking values from
// the copy by position. The opening one can come only from the first record, the closing one from
// index ostatni. A table that does not open gives nullopt, while a missing or uncounted record
// only leaves its value empty.
std::optional<InwentaryzacjeOkresu> InwentaryzacjeOkresu::odczytaj(int pierwszy, int ostatni) {
  struct Spis {
    int miesiac;
    bool podlega;
    platform::Decimal wartosc;
  };
  std::vector<Spis> spisy;
  {
    platform::KontekstZbioru inwent;
    if (!inwent.otworz("INWENT")) return std::nullopt;
    for (platform::GoTop(); !platform::Eof() && spisy.size() < 13; platform::Skip(1)) {
      spisy.push_back({static_cast<int>(platform::FieldN(kolumny::INWENT::MIESIAC).toLongLong()),
                       platform::FieldL(kolumny::INWENT::PODLEGA),
                       platform::FieldN(kolumny::INWENT::WARTOSC)});
    }
  }
  InwentaryzacjeOkresu wynik;
  if (!spisy.empty() && spisy[0].miesiac == pierwszy && spisy[0].podlega) wynik.poczatkowa = spisy[0].wartosc;
  const size_t zamkniecie = static_cast<size_t>(ostatni) + 1;
  // For a period ending in March, ostatni 3 makes zamkniecie 4, so the fourth record is read.
  if (zamkniecie >= 1 && spisy.size() >= zamkniecie && spisy[zamkniecie - 1].miesiac >= spisy[0].miesiac &&
      spisy[zamkniecie - 1].podlega) {
    wynik.koncowa = spisy[zamkniecie - 1].wartosc;
  }
  return wynik;
}

}  // namespace ksiegi
