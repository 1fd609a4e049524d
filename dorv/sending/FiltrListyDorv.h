// The filter of the send list: nine switched positions (symbol, number, contractor, invoice dates, value
// with its sign, document kind, sales representative, sending state) over the documents the list offers
// at all, written twice from the same values: an expression for a work area in the year folders and a
// condition for the SQL server, the two giving the same rows.
#pragma once

#include <array>
#include <string>

#include "platform/core/Value.h"

namespace dorv {

class FiltrListyDorv {
 public:
  static constexpr int kPozycje = 9;
  // The five signs a value may be compared with; any other text compares as ">".
  static constexpr std::array<const char*, 5> kZnaki = {">", ">=", "=", "<=", "<"};

  // Every switch off, the invoice dates of the accounting year; those switched on for an SQL table,
  // whose list is read with this condition in place of the opening query's.
  explicit FiltrListyDorv(bool naSerwerze = false);

  std::array<bool, kPozycje> Zaznacznik{};
  std::array<platform::Value, kPozycje> Filtr;
  std::string Znak = ">";

  struct Warunki {
    std::string wyrazenie;  // of the expression language, bound
    std::string sql;        // bound
  };
  // Both forms, bound. The documents offered: one of the eight symbols, an invoice (or self-billing)
  // with a number, dated on or after the day the company must send (no such day: any date).
  Warunki warunki() const;
};

}  // namespace dorv
