// The cells of a row read one by one: the way of pages and cursors without a reading of their own.
#include "platform/data/CellCopy.h"

#include <algorithm>
#include <atomic>
#include <climits>

#include "platform/core/Codepage.h"
#include "platform/core/Text.h"

namespace platform::data {

namespace {
// The whole numbers of at most that many digits, or every one a long long holds.
long long Most(int digits) {
  if (digits <= 0) return 0;
  if (digits >= 19) return LLONG_MAX;
  long long most = 9;
  for (int d = 1; d < digits; ++d) most = most * 10 + 9;
  return most;
}
// A stored date "YYYYMMDD" of a day from the 1st to the 28th: a day of every month of every year.
bool CommonDay(std::string_view text) {
  auto number = [&](size_t from, size_t count) {
    int n = 0;
    for (size_t i = from; i < from + count; ++i) {
      if (text[i] < '0' || text[i] > '9') return -1;
      n = n * 10 + (text[i] - '0');
    }
    return n;
  };
  const int year = number(0, 4), month = number(4, 2), day = number(6, 2);
  return year >= 1 && month >= 1 && month <= 12 && day >= 1 && day <= 28;
}
}  // namespace

void CellCopies::renumber() {
  static std::atomic<uint64_t> serials{0};
  serial = ++serials;
  for (CellCopy& c : cells) {
    // as the page's own test of a cell of the target's type: a whole 0 is a text column's "0"
    c.zeroEmpty = c.sameType
                      ? static_cast<unsigned char>(1 << RowPage::kNull | 1 << RowPage::kReal |
                                                   1 << RowPage::kText | (c.type != 'C') << RowPage::kWhole)
                      : 0;
    if (!c.toDef || c.type != 'N') continue;
    // as the column's text: a sign, the whole digits, the point and the decimals
    const int whole = c.toDef->width - (c.toDef->decimals > 0 ? c.toDef->decimals + 1 : 0);
    c.most = Most(whole);
    c.least = -Most(whole - 1);
  }
  byTarget = cells;
  std::sort(byTarget.begin(), byTarget.end(),
            [](const CellCopy& a, const CellCopy& b) { return a.to < b.to; });
}

bool KeepsText(const CellCopy& c, std::string_view text) {
  if (text.empty()) return false;
  switch (c.type) {
    case 'C':
      // stored as put: trimmed, of no more bytes than the column's characters
      return text.size() <= static_cast<size_t>(c.toDef->width) && RTrimView(text).size() == text.size() &&
             IsValidUtf8(text);
    case 'M':
      return IsValidUtf8(text);
    case 'D':
      // a real day: its stored text is the date's own again
      return text.size() == 8 && (CommonDay(text) || !Date::fromDtos(text).isEmpty());
    default:
      return false;
  }
}

Value CellValue(const StoredCell& cell, const ColumnDef& to, bool padded) {
  if (cell.real) return Value(RealToDecimal(cell.d, to.decimals));
  if (!cell.text) return to.type == 'L' ? Value(true) : Value(Decimal(cell.i));
  switch (to.type) {
    case 'D':
      return Value(Date::fromDtos(cell.view()));
    case 'C':
      if (padded) return Value(PadText(std::string(cell.view()), to.width));
      [[fallthrough]];
    default:
      return Value(cell.view());
  }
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
