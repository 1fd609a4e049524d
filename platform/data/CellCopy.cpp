// The cells of a row read one by one: the way of pages and cursors without a reading of their own.
#include "platform/data/CellCopy.h"

#include <atomic>

#include "platform/core/Text.h"

namespace platform::data {

void CellCopies::renumber() {
  static std::atomic<uint64_t> serials{0};
  serial = ++serials;
}

Value StoredText(std::string_view text) { return Value(RTrimView(text)); }

bool FilledCells(const RowPage& page, int row, const CellCopy* cells, size_t count, Fields& out) {
  for (size_t k = 0; k < count; ++k)
    if (!page.has(row, cells[k].from)) return false;
  for (size_t k = 0; k < count; ++k) {
    const CellCopy& c = cells[k];
    // of one type, an empty cell is told without converting it
    if (c.sameType && page.isEmpty(row, c.from, c.fromDef)) continue;
    KeepFilled(c, page.get(row, c.from, c.fromDef), out);
  }
  return true;
}

void FilledCells(const Cursor& cursor, const CellCopy* cells, size_t count, Fields& out) {
  // a running statement's cell is read once: its isEmpty converts it as well
  for (size_t k = 0; k < count; ++k) KeepFilled(cells[k], cursor.get(cells[k].from, cells[k].fromDef), out);
}

bool RowPage::filled(int row, const CellCopy* cells, size_t count, Fields& out) const {
  return FilledCells(*this, row, cells, count, out);
}

void Cursor::filled(const CellCopy* cells, size_t count, Fields& out) const {
  FilledCells(*this, cells, count, out);
}

}  // namespace platform::data
