// Rows of a table met in a walk or a query, kept in memory and handed out again as the rows of a query,
// in any order and as often as asked: what a builder that visits rows in an order no index gives, or the
// same rows several times, reads once instead of asking the engine at every visit.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class ZapamietaneWiersze {
 public:
  ZapamietaneWiersze();
  ~ZapamietaneWiersze();
  ZapamietaneWiersze(const ZapamietaneWiersze&) = delete;
  ZapamietaneWiersze& operator=(const ZapamietaneWiersze&) = delete;

  // Keeps the selected area's current row (its non-empty cells); answers its number among the kept rows,
  // from 0. DataError when no area is selected or it stands at EOF. waski false: kept whole whatever
  // zawez says.
  size_t zapamietaj(bool waski = true);
  // The rows kept from now on that a copy into the joined work table open in area `cel` (TableDef::join)
  // stores as their source row's ID keep only the columns that table stores beside the ID, with `czytane`
  // of its joined ones, and are opened as standing for their source row, so such a copy stores them
  // narrow. A column they leave out is read from the source row by its ID when asked, the row kept whole
  // from then on. Another area, or no joined work table there: every row kept whole.
  void zawez(int cel, const std::vector<std::string>& czytane);
  // The columns a query of the source table's years odRoku..doRoku need name for the rows kept from now
  // on (the ID, the year and those zawez keeps): the engine reads every column a query names. Its other
  // columns stand in the kept rows all the same, read by ID: a narrow row's when asked, a row kept whole's
  // as it is kept. Empty: the query names every column (no narrow rows, or year folders asked for more
  // than the target's year, the current one: another year's rows, kept whole, live in other files).
  std::vector<std::string> kolumnyZapytania(int odRoku, int doRoku) const;
  size_t ile() const;
  // Opens the kept rows of those numbers, in that order, as the rows of a query of the table they came
  // from: the first current in a new selected area, left open as Xql leaves a query (a KontekstZbioru
  // takes it over with przejmij). The rows are read only: a lock or a removal throws DataError. False,
  // nothing opened, for an empty list.
  bool otworz(const std::vector<size_t>& numery) const;

  struct Stan;  // the rows kept, shared with the areas opened on them

 private:
  std::shared_ptr<Stan> stan_;
};

}  // namespace platform
