// The staged rows as text, for golden comparisons: the fields named, "|" between them, trimmed, amounts
// as the table holds them, dates as RRRR-MM-DD; the rows sorted, so the comparison needs no order.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"

namespace ksiegi::testy {

inline std::vector<std::string> wierszeImportu(const std::vector<std::string>& pola) {
  std::vector<std::string> wiersze;
  platform::KontekstZbioru q;
  if (!q.zapytanie("FROM IMPORT")) return wiersze;
  while (q.nastepny()) {
    std::string w;
    for (const std::string& p : pola) {
      if (&p != &pola.front()) w += '|';
      const platform::Value v = platform::FieldGet(p);
      if (v.isDate()) {
        w += platform::FormatujDate(v.asDate(), "RRRR-MM-DD");
      } else if (v.isNumber()) {
        w += v.asNumber().isZero() ? std::string() : v.asNumber().toString(2);
      } else if (v.isLogical()) {
        w += v.asLogical() ? "T" : "";
      } else {
        w += platform::AllTrim(v.toText());
      }
    }
    wiersze.push_back(w);
  }
  std::sort(wiersze.begin(), wiersze.end());
  return wiersze;
}

}  // namespace ksiegi::testy
