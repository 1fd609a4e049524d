// The stocktakings of an accounting year as the table INWENT keeps them: row 1 the opening stocktaking
// (its month, value and "Podlega" flag), rows 2 to 13 the closing stocktaking of months 1 to 12; a month
// with several stocktakings, or one not on its last day, keeps them as "DD=value;..." in ZMIANA, which
// the books never count. In memory a year is the list of entries sorted by date, the first the opening.
#pragma once

#include <optional>
#include <vector>

#include "platform/core/Date.h"
#include "platform/core/Decimal.h"
#include "platform/core/Value.h"

namespace ksiegi {

struct WpisInwentaryzacji {
  platform::Date data;
  platform::Decimal wartosc;
  bool podlega = false;
  bool operator==(const WpisInwentaryzacji&) const = default;
};
using ListaInwentaryzacji = std::vector<WpisInwentaryzacji>;

class InwentaryzacjeRoku {
 public:
  InwentaryzacjeRoku() = delete;
  static constexpr int kWierszy = 13;
  static constexpr int kDlugoscZmian = 80;  // ZMIANA's width: a longer month is refused, never cut

  // The accounting year's entries sorted by date; none, after telling the user, when INWENT cannot be
  // opened.
  static std::optional<ListaInwentaryzacji> wczytaj();
  // The whole list into the accounting year's 13 rows in one transaction (a year with fewer rows gets the
  // missing ones appended in order), then the carry-over into a neighbouring year it asks about. False,
  // after telling the user and with nothing written, when a month's stocktakings do not fit ZMIANA, INWENT
  // cannot be opened or another user holds one of its rows. With wczytana (the list as the caller read the
  // year) a year another user changed since is refused too; after a save it holds the list as read anew.
  static bool zapisz(const ListaInwentaryzacji& lista, ListaInwentaryzacji* wczytana = nullptr);
  // One row of another year's table (row 1 takes the month too); false, with the row as it was, when
  // the table cannot be opened, has no such row or another user holds it.
  static bool zapiszInwentaryzacje(int rok, int wiersz, const platform::Decimal& wartosc, bool podlega,
                                   std::optional<int> miesiac = {});

  static void sortuj(ListaInwentaryzacji& lista);
  // As the window's browser keeps the list: each entry the array {date, value, flag}.
  static platform::Array doTablicy(const ListaInwentaryzacji& lista);
  static ListaInwentaryzacji zTablicy(const platform::Array& tablica);
};

}  // namespace ksiegi
