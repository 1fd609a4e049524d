// Settlement functions of documents: the settlement value of the current row, and the payments of a
// document (table ZAPLATK) with the paid amount WARTOSC_Z of its rows kept in step with them.
#pragma once

#include <optional>
#include <string_view>

#include "platform/core/Date.h"
#include "platform/core/Decimal.h"

namespace podstawy {

// A library of class functions. A document is named by its key: contractor short name, number, date
// and accounting year. Each function that runs queries selects the caller's work area again before it
// returns, so a caller walking a table may call it row by row.
class FunkcjeRozliczenia {
 public:
  FunkcjeRozliczenia() = delete;

  // The settlement value of the current row (a row with a stored WARTOSC_R, a staged import row or a
  // document row), in the home currency or, with wWalucie, in the document's; rounded to 2 places.
  // Reverse-charge and acquisition VAT is left out unless the company settles it with the contractor.
  // Stock-document headers are not served here yet (std::logic_error).
  static platform::Decimal wartoscRozrachunku(bool wWalucie = false);

  // Removes payments of the current document row worth its WARTOSC_Z: first the one of exactly that
  // amount on the document date, then others (lowering the last one) in at most 25 passes; what
  // cannot be removed is traced and the document's paid amounts are recomputed.
  static void usunZaplateDoDokumentu(std::optional<int> rok = {});
  // Sets WARTOSC_Z of the document's settled rows (posted first, then entered) from the sum of its
  // payments; an overpayment goes to the first settled row.
  static void aktualizujZaplacono(std::string_view nazwaSkr, std::string_view numerDok,
                                  const platform::Date& data, int rok);
  // On the current row: takes what it can of the amount and answers the rest.
  static platform::Decimal aktualizujZaplaconoDlaDokumentu(const platform::Decimal& kwota);
  // On the current row: adds the amount to WARTOSC_Z; answers 0.
  static platform::Decimal nadplataDlaDokumentu(const platform::Decimal& kwota);
};

}  // namespace podstawy
