// The book's columns K_7 ... K_16 of a document row by their number, as dictionary handles.
#pragma once

#include <array>

#include "platform/data/dictionary/DZIENNIK.h"

namespace ksiegi {

// None for a number without a column.
inline const platform::Column* kolumnaKsiegi(int numer) {
  namespace K = kolumny::DZIENNIK;
  static const std::array<const platform::Column*, 10> kolumny = {
      &K::K_7, &K::K_8, &K::K_9, &K::K_10, &K::K_11, &K::K_12, &K::K_13, &K::K_14, &K::K_15, &K::K_16};
  return numer >= 7 && numer <= 16 ? kolumny[static_cast<size_t>(numer - 7)] : nullptr;
}

// The column is that one: the handles of every table's dictionary name it alike.
inline bool taSamaKolumna(const platform::Column* kolumna, const platform::Column& szukana) {
  return kolumna && kolumna->name() == szukana.name();
}

}  // namespace ksiegi
