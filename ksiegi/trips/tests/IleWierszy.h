// How many rows a query of the trips' tests finds, of the year 2024 unless told otherwise.
#pragma once

#include "platform/data/DataLayer.h"

namespace ksiegi::testy {

inline int ile(const char* zapytanie, const platform::Params& parametry = {2024}) {
  int ile = 0;
  platform::KontekstZbioru q;
  if (q.zapytanie(zapytanie, parametry)) {
    while (q.nastepny()) ++ile;
  }
  return ile;
}

}  // namespace ksiegi::testy
