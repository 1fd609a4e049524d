// Reading the loosely typed arguments of a class function called by name (the expression language,
// other deliverables): a left-out argument, or one of another type, takes the function's default.
#pragma once

#include <optional>
#include <string>

#include "platform/core/Value.h"
#include "platform/expr/Args.h"
#include "podstawy/rates/StawkiVAT.h"

namespace podstawy::argumenty {

inline platform::Date data(const platform::Value& v) { return v.isDate() ? v.asDate() : platform::Date(); }
inline std::optional<platform::Decimal> liczba(const platform::Value& v) {
  return v.isNumber() ? std::optional(v.asNumber()) : std::nullopt;
}
inline int calkowita(const platform::Value& v, int domyslna = 0) {
  return v.isNumber() ? static_cast<int>(v.asNumber().toLongLong()) : domyslna;
}
inline bool logiczna(const platform::Value& v, bool domyslna = false) {
  return v.isLogical() ? v.asLogical() : domyslna;
}
inline std::string tekst(const platform::Value& v, const std::string& domyslny = "") {
  return v.isText() ? v.asText() : domyslny;
}
inline platform::Value opcjonalna(const std::optional<platform::Decimal>& v) {
  return v ? platform::Value(*v) : platform::Value();
}

// The five rate-list arguments from position `od`: date, period offset, transitional rows, transaction
// type, country.
inline ArgumentyStawek stawek(const platform::Args& a, size_t od) {
  ArgumentyStawek wynik;
  wynik.data = data(a[od]);
  wynik.przesuniecie = calkowita(a[od + 1]);
  wynik.przejsciowe = logiczna(a[od + 2], true);
  wynik.typFakt = calkowita(a[od + 3]);
  wynik.kraj = tekst(a[od + 4]);
  return wynik;
}

}  // namespace podstawy::argumenty
