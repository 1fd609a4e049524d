// A row's filled cells read in one call: what a copy of rows into another table asks of a page or a
// cursor instead of asking each column whether it is empty and reading it. Internal to the data layer.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/data/Database.h"
#include "platform/data/StoredNumber.h"

namespace platform::data {

// One column of the copy: a cell of the rows and the target's column it goes to.
struct CellCopy {
  int from = 0;                        // the cell's column in the rows, from 0
  const ColumnDef* fromDef = nullptr;  // as the rows' get reads it; nullptr: by the stored type
  int to = 0;                          // the target's column, from 1
  char type = 'C';                     // the target column's type
  bool sameType = false;               // fromDef's type is type: the cell may be handed as it is stored
  // The target's column (CellCopies::renumber fills the rest from it); nullptr: none of its cells is kept
  // where it is stored.
  const ColumnDef* toDef = nullptr;
  long long most = 0, least = 0;  // the whole numbers an N target holds (its width and decimals)
  // Only an optimisation: the kinds of a page's cell (RowPage::kNull, kWhole, kReal, kText, a bit each) whose
  // cell of zero bits (a null's, a 0, a 0.0, an empty text at the buffer's start) is the target's empty
  // value, so that a page tells most empty cells at one look (by renumber).
  unsigned char zeroEmpty = 0;
};

// The cells of one copy, in the order of their columns in the rows (from ascending), each column once;
// serial tells them from any other copy's cells (an area notes the columns a copy reads once, not at every
// row).
struct CellCopies {
  std::vector<CellCopy> cells;
  std::vector<CellCopy> byTarget;  // the same in the target's columns' order, for the cells kept as stored
  uint64_t serial = 0;
  void renumber();  // after the cells changed
};

// What a page's or a cursor's filled() appends for one cell whose value, as get(from, fromDef) gives it,
// is v: (to, v) unless v is the empty value of the target's type.
inline void KeepFilled(const CellCopy& c, Value&& v, Fields& out) {
  if (!IsEmptyOfType(c.type, v)) out.emplace_back(c.to, std::move(v));
}

// A text of a C column as it is stored: without the blanks that pad it.
Value StoredText(std::string_view text);

// A stored cell of that target column as its row reads it (a C text padded), or as it is stored.
Value CellValue(const StoredCell& cell, const ColumnDef& to, bool padded);
// Whether a cell stored as that text or whole number may be kept as stored for the copy's target (above).
bool KeepsText(const CellCopy& c, std::string_view text);
inline bool KeepsWhole(const CellCopy& c, long long i) {
  return c.type == 'N' ? i != 0 && i <= c.most && i >= c.least : c.type == 'L' && i == 1;
}
// Whether a cell stored as that REAL may be kept as stored: of an N column of the target's decimals, the
// number of those decimals read of it (RealToDecimal) sent as the same REAL again.
inline bool KeepsReal(const CellCopy& c, double d) {
  const int decimals = c.toDef->decimals;
  if (c.type != 'N' || c.fromDef->decimals != decimals || decimals < 0 || decimals > 22) return false;
  // within the column's whole digits (false for a NaN)
  if (!(d < static_cast<double>(c.most) + 1 && d > static_cast<double>(c.least) - 1)) return false;
  // the units RealToDecimal reads at once, sent as their quotient (a double that is that quotient passes
  // RealToDecimal's own test of them)
  const double scaled = d * kPow10[decimals];
  const double whole = std::nearbyint(scaled);
  return std::fabs(scaled) < 1e14 && whole / kPow10[decimals] == d;
}

// The cells one by one, through get (and a page's isEmpty): what a page or cursor without a reading of its
// own does.
bool FilledCells(const RowPage& page, int row, const CellCopy* cells, size_t count, Fields& out);
void FilledCells(const Cursor& cursor, const CellCopy* cells, size_t count, Fields& out);

}  // namespace platform::data
