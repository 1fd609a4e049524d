// The SQLite provider: statements kept by text, rows read lazily (and kept in memory when the
// connection is about to write under a running read), a work table's batch of rows read by its INSERT
// from a virtual table, OFD record locks beside the file.
#include "platform/data/SqliteDatabase.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <type_traits>

#include "platform/core/Codepage.h"
#include "platform/core/SystemError.h"
#include "platform/core/Text.h"
#include "platform/core/Utf8.h"
#include "platform/data/CellCopy.h"
#include "platform/data/DataLayer.h"
#include "platform/data/DatabaseFile.h"
#include "platform/data/EngineFailure.h"
#include "platform/data/JoinedWorkTable.h"
#include "platform/data/KolumnySystemowe.h"
#include "platform/data/StatementCounts.h"
#include "platform/data/StoredNumber.h"

namespace platform::data {
namespace {

using ColumnNameList = std::vector<std::string>;

// A cell as the statement holds it: read in place from a running statement, or from a page's copy.
struct CellView {
  int type = SQLITE_NULL;
  long long i = 0;
  double d = 0;
  const char* text = "";
  size_t size = 0;
  std::string_view view() const { return {text, size}; }
};

CellView ReadValue(sqlite3_value* v) {
  CellView c;
  c.type = sqlite3_value_type(v);
  switch (c.type) {
    case SQLITE_INTEGER:
      c.i = sqlite3_value_int64(v);
      break;
    case SQLITE_FLOAT:
      c.d = sqlite3_value_double(v);
      break;
    case SQLITE_TEXT:
    case SQLITE_BLOB: {
      const char* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
      c.text = p ? p : "";
      c.size = p ? static_cast<size_t>(sqlite3_value_bytes(v)) : 0;
      break;
    }
    default:
      break;
  }
  return c;
}

// SUM in exact decimals. SQLite's own adds doubles: 300 rows of 0.01 summed to 2.99999999999998.
// Kept in SQLite's aggregate memory, which is aligned for 8 bytes only: the sum is copied in and out.
// Only an optimisation: while it fits, the sum is a whole number of units of 10^-scale (a Decimal's
// every sum divided by 10 in 128 bits, most of a total's time); past that, a Decimal.
struct ExactSum {
  unsigned char units[sizeof(__int128)];  // zero bytes are 0
  unsigned char sum[sizeof(Decimal)];     // once wide
  int scale;
  bool wide;  // the sum is the Decimal
  bool any;   // a value that was not NULL came
  bool real;  // a value with a fraction came: the answer is REAL, as SQLite's SUM gives it
  bool overflow;

  __int128 getUnits() const {
    __int128 u;
    std::memcpy(&u, units, sizeof u);
    return u;
  }
  void setUnits(__int128 u) { std::memcpy(units, &u, sizeof u); }
  Decimal get() const {
    if (!wide) return Decimal::fromUnits(getUnits(), scale);
    Decimal d;
    std::memcpy(&d, sum, sizeof d);
    return d;
  }
  void set(const Decimal& d) {
    std::memcpy(sum, &d, sizeof d);
    wide = true;
  }
};
static_assert(std::is_trivially_copyable_v<Decimal>);

ExactSum* SumState(sqlite3_context* ctx, bool make) {
  return static_cast<ExactSum*>(sqlite3_aggregate_context(ctx, make ? sizeof(ExactSum) : 0));
}

// The powers of ten a 128-bit whole number holds, to the scale the units are kept at.
constexpr int kUnitScale = 18;
constexpr __int128 UnitPow10(int n) { return n == 0 ? 1 : 10 * UnitPow10(n - 1); }

// Adds units * 10^-scale (0 <= scale <= kUnitScale) to the units kept; false when they would not fit.
bool AddUnits(ExactSum* s, __int128 units, int scale) {
  __int128 kept = s->getUnits();
  int at = s->scale;
  if (scale > at) {
    if (__builtin_mul_overflow(kept, UnitPow10(scale - at), &kept)) return false;
    at = scale;
  } else if (scale < at && __builtin_mul_overflow(units, UnitPow10(at - scale), &units)) {
    return false;
  }
  __int128 sum;
  if (__builtin_add_overflow(kept, units, &sum)) return false;
  s->setUnits(sum);
  s->scale = at;
  return true;
}

void SumAdd(sqlite3_context* ctx, sqlite3_value* value, bool subtract) {
  ExactSum* s = SumState(ctx, true);
  if (!s) {
    sqlite3_result_error_nomem(ctx);
    return;
  }
  long long units = 0;
  int scale = 0;
  switch (sqlite3_value_numeric_type(value)) {
    case SQLITE_NULL:
      return;
    case SQLITE_INTEGER:
      units = sqlite3_value_int64(value);
      break;
    case SQLITE_FLOAT: {
      const double d = sqlite3_value_double(value);
      if (!std::isfinite(d)) throw DataError("Liczba poza zakresem w bazie danych");
      if (d != 0) RealDigits(d, units, scale);
      s->real = true;
      break;
    }
    default:
      s->real = true;
      break;  // a text that is no number counts as 0, as in SQLite's SUM
  }
  s->any = true;
  if (s->overflow) return;
  const __int128 signedUnits = subtract ? -static_cast<__int128>(units) : units;
  if (!s->wide && scale >= 0 && scale <= kUnitScale && AddUnits(s, signedUnits, scale)) return;
  try {
    const Decimal v = Decimal::fromUnits(units, scale);
    s->set(subtract ? s->get() - v : s->get() + v);
  } catch (const DecimalError&) {
    s->overflow = true;
  }
}

void SumStep(sqlite3_context* ctx, int, sqlite3_value** argv) {
  try {
    SumAdd(ctx, argv[0], false);
  } catch (const std::exception& e) {
    sqlite3_result_error(ctx, e.what(), -1);
  }
}

void SumInverse(sqlite3_context* ctx, int, sqlite3_value** argv) {
  try {
    SumAdd(ctx, argv[0], true);
  } catch (const std::exception& e) {
    sqlite3_result_error(ctx, e.what(), -1);
  }
}

void SumValue(sqlite3_context* ctx) {
  const ExactSum* s = SumState(ctx, false);
  if (!s || !s->any) return sqlite3_result_null(ctx);
  if (s->overflow) return sqlite3_result_error(ctx, "Przekroczenie zakresu sumy", -1);
  const Decimal sum = s->get();
  if (!s->real && sum.scale() == 0 && sum.mantissa() >= INT64_MIN && sum.mantissa() <= INT64_MAX)
    return sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(sum.mantissa()));
  sqlite3_result_double(ctx, std::strtod(sum.toString().c_str(), nullptr));
}

// A cell of a column of each type as get gives it.
std::string CellText(const CellView& c, const ColumnDef& def) {
  std::string text;
  if (c.type == SQLITE_INTEGER)
    text = std::to_string(c.i);
  else if (c.type != SQLITE_NULL) {
    text.reserve(c.size + static_cast<size_t>(def.width));  // the padding without a second allocation
    text.assign(c.text, c.size);
  }
  return PadText(std::move(text), def.width);
}
Decimal CellNumber(const CellView& c, const ColumnDef& def) {
  if (c.type == SQLITE_INTEGER) return Decimal(c.i);
  if (c.type == SQLITE_FLOAT) return RealToDecimal(c.d, def.decimals);
  if (c.type == SQLITE_TEXT) {
    auto parsed = Decimal::tryParse(c.view());
    return parsed ? *parsed : Decimal();
  }
  return Decimal();
}
Date CellDate(const CellView& c) { return c.type == SQLITE_TEXT ? Date::fromDtos(c.view()) : Date(); }

Value ToValue(const CellView& c, const ColumnDef* def) {
  if (!def) {
    switch (c.type) {
      case SQLITE_INTEGER:
        return Value(c.i);
      case SQLITE_FLOAT:
        return Value(RealToDecimal(c.d, -1));
      case SQLITE_NULL:
        return Value();
      default:
        return Value(c.view());
    }
  }
  switch (def->type) {
    case 'C':
      return Value(CellText(c, *def));
    case 'N':
      return Value(CellNumber(c, *def));
    case 'D':
      return Value(CellDate(c));
    case 'L':
      return Value(c.type == SQLITE_INTEGER
                       ? c.i != 0
                       : (c.type == SQLITE_TEXT && (c.view() == "T" || c.view() == "1")));
    default:
      return Value(c.type == SQLITE_NULL ? std::string() : std::string(c.view()));
  }
}

// Whether get makes a cell of a column of the copy's own type the empty value of that type, told from the
// cell as stored (an integer 0 is the text "0" of a C column). The cell's number, real or text size is
// asked only when its stored type needs it: most cells of a wide row are empty, and a copy asks each.
template <typename IntOf, typename RealOf, typename SizeOf>
bool StoredEmpty(int stored, char type, const IntOf& intOf, const RealOf& realOf, const SizeOf& sizeOf) {
  switch (stored) {
    case SQLITE_NULL:
      return true;
    case SQLITE_INTEGER:
      return type != 'C' && intOf() == 0;
    case SQLITE_FLOAT:
      return realOf() == 0;
    case SQLITE_TEXT:
      return sizeOf() == 0;
    default:
      return false;
  }
}

// A cell of a page, kept small (a number's 8 bytes, or the place of a text in the page's one buffer),
// its SQLite type beside it: a walk copies every cell of its rows, and the copy's memory is most of its cost.
using PageCell = RowPage::Cell;
static_assert(sizeof(PageCell) == 8);
static_assert(RowPage::kWhole == SQLITE_INTEGER && RowPage::kReal == SQLITE_FLOAT &&
              RowPage::kText == SQLITE_TEXT && RowPage::kNull == SQLITE_NULL);

// Rows copied out of a statement: the cells with their texts in one buffer, converted when read.
class SqlitePage : public RowPage {
 public:
  // kept: the rows' columns, of which the statement names the kept ones in order (Database::page).
  explicit SqlitePage(std::shared_ptr<const ColumnNameList> names, const std::vector<bool>* kept = nullptr)
      : names_(std::move(names)), count_(kept ? kept->size() : names_->size()) {
    if (kept) {
      for (size_t col = 0; col < count_; ++col) {
        if ((*kept)[col]) kept_.push_back(static_cast<int>(col));
      }
      some_ = kept_.size() < count_;
    }
    // A cell put in another's place would be read as that one's: refused.
    const size_t named = kept ? kept_.size() : count_;
    if (names_->size() != named)
      throw DataError("Zapytanie podało " + std::to_string(names_->size()) + " kolumn zamiast " +
                      std::to_string(named));
  }
  SqlitePage(const SqlitePage&) = delete;
  SqlitePage& operator=(const SqlitePage&) = delete;

  // Each cell through its column's value object, read in place (the connection is this thread's alone,
  // as such an object asks).
  void addRow(sqlite3_stmt* stmt) {
    const int row = newRow();
    const size_t at = static_cast<size_t>(row) * count_;
    PageCell* cells = cells_.data() + at;
    unsigned char* types = types_.data() + at;
    if (some_) {
      int named = 0;
      for (const int c : kept_) addCell(sqlite3_column_value(stmt, named++), cells[c], types[c]);
    } else {
      for (size_t col = 0; col < count_; ++col)
        addCell(sqlite3_column_value(stmt, static_cast<int>(col)), cells[col], types[col]);
    }
    showRow(row);
  }
  // Only an optimisation: room for that many rows and bytes of text, so that a page as large as its
  // statement's last is not moved as it grows (its cells, having a constructor of their own, move one by
  // one).
  void reserve(int rows, size_t text) {
    cells_.reserve(static_cast<size_t>(rows) * count_);
    types_.reserve(static_cast<size_t>(rows) * count_);
    if (text > text_.size()) text_.resize(text);
  }
  int storedRows() const { return stored_; }
  size_t textBytes() const { return textSize_; }
  // A row of empty cells stored, not yet shown; answers its number among those stored.
  int newRow() {
    const size_t at = cells_.size();
    cells_.resize(at + count_);
    types_.resize(at + count_);  // zeroed: kLeftOut
    return stored_++;
  }
  // The named columns from `from` on (of those the statement names) of a stored row; false when they are
  // not the page's.
  bool setCells(long long row, long long from, sqlite3_value** values, int count) {
    const size_t named = some_ ? kept_.size() : count_;
    if (row < 0 || row >= stored_ || from < 0 || count < 0 || static_cast<size_t>(from + count) > named)
      return false;
    const size_t at = static_cast<size_t>(row) * count_;
    PageCell* cells = cells_.data() + at;
    unsigned char* types = types_.data() + at;
    if (some_)
      addCells(values, values + count, kept_.data() + from, cells, types);
    else
      addCells(values, values + count, nullptr, cells + from, types + from);
    return true;
  }
  // The stored row comes next in the page's order (a statement may store rows before it sorts them).
  bool showRow(long long row) {
    if (row < 0 || row >= stored_) return false;
    if (order_.empty() && row == rows_) {
      ++rows_;
      return true;
    }
    if (order_.empty()) {
      order_.resize(static_cast<size_t>(rows_));
      for (int r = 0; r < rows_; ++r) order_[static_cast<size_t>(r)] = r;
    }
    order_.push_back(static_cast<int>(row));
    ++rows_;
    return true;
  }
  // Rows stored and not yet shown past what a page shows: the statement sorts more rows than it answers,
  // which SQLite would keep only a page of.
  bool tooManyWaiting() const { return stored_ - rows_ > kMostWaiting; }
  int rowCount() const override { return rows_; }
  int columnCount() const override { return static_cast<int>(count_); }
  // A column left out has no name here: no caller of a page that leaves cells out asks for one.
  std::string columnName(int col) const override {
    if (!some_) return (*names_)[static_cast<size_t>(col)];
    const auto at = std::lower_bound(kept_.begin(), kept_.end(), col);
    return at != kept_.end() && *at == col ? (*names_)[static_cast<size_t>(at - kept_.begin())]
                                           : std::string();
  }
  Value get(int row, int col, const ColumnDef* def) const override { return ToValue(cell(row, col), def); }
  bool read(int row, int col, const ColumnDef* def, Decimal& out) const override {
    if (!def || def->type != 'N') return RowPage::read(row, col, def, out);
    const size_t i = at(row) + static_cast<size_t>(col);
    if (types_[i] == SQLITE_INTEGER) {  // most numbers, read without the cell's view
      out = Decimal(cells_[i].i);
      return true;
    }
    if (some_ && types_[i] == kLeftOut) return false;
    out = CellNumber(cellOf(types_[i], cells_[i]), *def);
    return true;
  }
  bool read(int row, int col, const ColumnDef* def, std::string& out) const override {
    if (!def || def->type != 'C') return RowPage::read(row, col, def, out);
    const size_t i = at(row) + static_cast<size_t>(col);
    if (some_ && types_[i] == kLeftOut) return false;
    out = CellText(cellOf(types_[i], cells_[i]), *def);
    return true;
  }
  bool read(int row, int col, const ColumnDef* def, Date& out) const override {
    if (!def || def->type != 'D') return RowPage::read(row, col, def, out);
    const size_t i = at(row) + static_cast<size_t>(col);
    if (some_ && types_[i] == kLeftOut) return false;
    out = CellDate(cellOf(types_[i], cells_[i]));
    return true;
  }
  CellsInPlace inPlace(int row) const override {
    const size_t i = at(row);
    return {cells_.data() + i, types_.data() + i, text_.data()};
  }
  bool isNull(int row, int col) const override { return cell(row, col).type == SQLITE_NULL; }
  // The common cells answered as stored; the rest as get converts them.
  bool isEmpty(int row, int col, const ColumnDef* def) const override {
    if (!def) return false;
    const CellView c = cell(row, col);
    if (c.type == SQLITE_NULL) return true;
    const bool text = c.type == SQLITE_TEXT || c.type == SQLITE_BLOB;
    switch (def->type) {
      case 'C':
        if (text) return IsBlank(c.view());
        break;
      case 'M':
        if (text) return c.size == 0;
        break;
      case 'N':
        if (c.type == SQLITE_INTEGER) return c.i == 0;
        if (c.type == SQLITE_FLOAT && c.d == 0) return true;
        if (c.type == SQLITE_FLOAT && std::fabs(c.d) >= 1) return false;  // no rounding makes it 0
        break;
      case 'D':
        if (text && c.size != 8) return true;  // no date of another length is read
        break;
      case 'L':
        if (c.type == SQLITE_INTEGER) return c.i == 0;
        if (text) return c.view() != "T" && c.view() != "1";
        break;
      default:
        break;
    }
    return IsEmptyOfType(def->type, ToValue(c, def));
  }
  bool has(int row, int col) const override {
    return !some_ || types_[at(row) + static_cast<size_t>(col)] != kLeftOut;
  }
  // Each cell read where it is stored: the empty ones passed over as they are stored (most of a wide row's),
  // the common others made values without the conversion get makes, the rest as get converts them.
  bool filled(int row, const CellCopy* cells, size_t count, Fields& out) const override {
    return copyCells(row, cells, count, out, [](const CellCopy&, int, const PageCell&) { return false; });
  }
  // The same, a whole number, a REAL or a text the target stores as it stands kept where the page keeps it.
  bool keptCells(int row, const CellCopy* cells, size_t count, std::vector<StoredCell>& kept,
                 Fields& out) const override {
    const size_t first = kept.size();
    const bool whole = copyCells(row, cells, count, out, [&](const CellCopy& c, int type, const PageCell& s) {
      if (!c.sameType || !c.toDef) return false;
      StoredCell cell;
      cell.to = c.to;
      if (type == SQLITE_INTEGER) {
        if (!KeepsWhole(c, s.i)) return false;
        cell.i = s.i;
      } else if (type == SQLITE_TEXT) {
        const char* text = text_.data() + s.text.offset;
        if (!KeepsText(c, {text, s.text.size})) return false;
        cell.text = true;
        cell.chars = text;
        cell.size = s.text.size;
      } else if (type == SQLITE_FLOAT) {
        if (!KeepsReal(c, s.d)) return false;
        cell.real = true;
        cell.d = s.d;
      } else {
        return false;
      }
      kept.push_back(cell);
      return true;
    });
    if (!whole) kept.resize(first);
    return whole;
  }

  // A cell of a column of the target's type that get would not make empty, as put would store it.
  static void fillSameType(const CellCopy& c, const CellView& v, Fields& out) {
    const bool text = v.type == SQLITE_TEXT || v.type == SQLITE_BLOB;
    switch (c.type) {
      case 'C':
        if (!text) break;
        if (!IsBlank(v.view())) out.emplace_back(c.to, StoredText(v.view()));
        return;
      case 'M':
        if (!text) break;
        if (v.size != 0) out.emplace_back(c.to, v.view());  // each value made where it is kept
        return;
      case 'N':
        if (v.type != SQLITE_INTEGER) break;
        if (v.i != 0) out.emplace_back(c.to, v.i);
        return;
      case 'D':
        if (v.type == SQLITE_TEXT && v.size != 8) return;  // no date of another length is read
        break;
      case 'L':
        if (v.type == SQLITE_INTEGER) {
          if (v.i != 0) out.emplace_back(c.to, true);
          return;
        }
        break;
      default:
        break;
    }
    KeepFilled(c, ToValue(v, c.fromDef), out);
  }

 private:
  // The common cells (integers, NULLs, empty texts: most of a wide row's) without a call of ours.
  [[gnu::always_inline]] void addCell(sqlite3_value* v, PageCell& cell, unsigned char& typeOut) {
    const int type = sqlite3_value_type(v);
    typeOut = static_cast<unsigned char>(type);
    if (type == SQLITE_INTEGER) {
      cell.i = sqlite3_value_int64(v);
    } else if (type == SQLITE_NULL) {
      cell.i = 0;
    } else if (type == SQLITE_TEXT) {
      // The connection's texts are UTF-8: read as UTF-8 a text keeps its length, and an empty one is not
      // read.
      const int size = sqlite3_value_bytes(v);
      if (size > 0)
        addText(v, static_cast<size_t>(size), cell);
      else
        cell.text = {0, 0};
    } else {
      addOther(v, type, cell);
    }
  }

  // Only an optimisation: each cell of a walk passes here, in a loop of its own for each case (to: the
  // kept columns, or none when cells and types are the named ones), so that what it keeps stays in
  // registers across the engine's calls.
  [[gnu::noinline]] void addCells(sqlite3_value** values, sqlite3_value** end, const int* to, PageCell* cells,
                                  unsigned char* types) {
    if (to) {
      for (; values != end; ++values, ++to) addCell(*values, cells[*to], types[*to]);
    } else {
      for (; values != end; ++values, ++cells, ++types) addCell(*values, *cells, *types);
    }
  }

  [[gnu::noinline]] void addText(sqlite3_value* v, size_t size, PageCell& cell) {
    const char* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
    if (p)
      addText(p, size, cell);
    else
      cell.text = {0, 0};
  }

  [[gnu::noinline]] void addOther(sqlite3_value* v, int type, PageCell& cell) {
    if (type == SQLITE_FLOAT)
      cell.d = sqlite3_value_double(v);
    else
      addBlob(v, cell);
  }

  // Into the page's one buffer of texts, which grows by doubling.
  void addText(const char* p, size_t size, PageCell& cell) {
    std::vector<char>& text = text_;
    const size_t at = textSize_;
    if (at + size > text.size()) [[unlikely]]
      text.resize(std::max(at + size, 2 * text.size() + 4096));
    std::memcpy(text.data() + at, p, size);
    textSize_ = at + size;
    cell.text = {static_cast<uint32_t>(at), static_cast<uint32_t>(size)};
  }

  void addBlob(sqlite3_value* v, PageCell& cell) {
    const char* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
    const size_t size = p ? static_cast<size_t>(sqlite3_value_bytes(v)) : 0;
    addText(p ? p : "", size, cell);
  }

  // filled's walk: each cell not empty kept by keep(cell, its stored type, its page cell) or made a value.
  template <typename Keep>
  bool copyCells(int row, const CellCopy* cells, size_t count, Fields& out, const Keep& keep) const {
    const size_t first = at(row);
    const unsigned char* types = types_.data() + first;
    const PageCell* stored = cells_.data() + first;
    const size_t firstOut = out.size();
    for (const CellCopy* c = cells; c != cells + count; ++c) {
      const int type = types[c->from];
      const PageCell& s = stored[c->from];
      if ((c->zeroEmpty >> type & 1) && s.i == 0) continue;  // most of a wide row's cells
      if (c->sameType &&
          StoredEmpty(
              type, c->type, [&] { return s.i; }, [&] { return s.d; }, [&] { return s.text.size; }))
        continue;
      if (type == kLeftOut) {
        out.erase(out.begin() + static_cast<std::ptrdiff_t>(firstOut), out.end());
        return false;
      }
      if (keep(*c, type, s)) continue;
      if (c->sameType)
        fillSameType(*c, cellOf(type, s), out);
      else
        KeepFilled(*c, ToValue(cellOf(type, s), c->fromDef), out);
    }
    return true;
  }

  CellView cellOf(int type, const PageCell& s) const {
    CellView c;
    c.type = type;
    if (type == SQLITE_FLOAT)
      c.d = s.d;
    else if (type == SQLITE_TEXT || type == SQLITE_BLOB) {
      c.text = text_.data() + s.text.offset;
      c.size = s.text.size;
    } else
      c.i = s.i;
    return c;
  }

  CellView cell(int row, int col) const {
    const size_t i = at(row) + static_cast<size_t>(col);
    return cellOf(types_[i], cells_[i]);
  }

  // Where a shown row's cells begin.
  size_t at(int row) const {
    return static_cast<size_t>(order_.empty() ? row : order_[static_cast<size_t>(row)]) * count_;
  }

  std::shared_ptr<const ColumnNameList> names_;
  size_t count_;
  std::vector<PageCell> cells_;
  std::vector<unsigned char> types_;
  std::vector<char> text_;  // its size the room made; textSize_ tells how much it holds
  std::vector<int> kept_;   // the columns copied, when not all
  bool some_ = false;
  size_t textSize_ = 0;  // of text_, the rest of which is room
  static constexpr int kMostWaiting = 4096;
  int rows_ = 0;  // shown
  int stored_ = 0;
  std::vector<int> order_;  // the stored row each shown one is, when not the same
};

// ksiegi_row(row, from, cells...): the cells, from the statement's `from`th column on, stored in the page
// being filled (SqliteDatabase::columnsPage) as a new row (row -1) or as the rest of the one given; answers
// the row's number.
void RowSink(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  auto* page = static_cast<SqlitePage*>(*static_cast<RowPage**>(sqlite3_user_data(ctx)));
  if (!page || argc < 2) return sqlite3_result_error(ctx, "ksiegi_row poza stroną wierszy", -1);
  try {
    long long row = sqlite3_value_int64(argv[0]);
    if (row < 0) {
      if (page->tooManyWaiting())
        return sqlite3_result_error(ctx, "ksiegi_row: za wiele wierszy do sortowania", -1);
      row = page->newRow();
    }
    if (!page->setCells(row, sqlite3_value_int64(argv[1]), argv + 2, argc - 2))
      return sqlite3_result_error(ctx, "ksiegi_row: kolumny spoza strony wierszy", -1);
    sqlite3_result_int64(ctx, row);
  } catch (const std::bad_alloc&) {
    sqlite3_result_error_nomem(ctx);
  }
}

std::shared_ptr<const ColumnNameList> ReadColumnNames(sqlite3_stmt* stmt) {
  auto names = std::make_shared<ColumnNameList>();
  for (int k = 0, n = sqlite3_column_count(stmt); k < n; ++k)
    names->push_back(Upper(sqlite3_column_name(stmt, k)));
  return names;
}

// The upper-case names of a statement's columns, read once per statement text (a page or a drained
// cursor of the same text has the same ones; a table widened since gives more, read again).
const std::shared_ptr<const ColumnNameList>& ColumnNames(SqliteDatabase::Statement& from,
                                                         sqlite3_stmt* stmt) {
  if (!from.names || from.names->size() != static_cast<size_t>(sqlite3_column_count(stmt)))
    from.names = ReadColumnNames(stmt);
  return from.names;
}

// LIKE without regard to case, Polish letters included (SQLite's own folds ASCII only), as the server
// compares: '%' any run of characters, '_' one, the escape character (when given) makes the next literal.
std::u32string Folded(const unsigned char* text) {
  std::string upper = Upper(text ? reinterpret_cast<const char*>(text) : "");
  std::u32string out;
  for (size_t pos = 0; pos < upper.size();) out += DecodeUtf8(upper, pos);
  return out;
}

bool LikeMatch(const std::u32string& p, const std::u32string& s, char32_t escape) {
  constexpr size_t kNone = std::u32string::npos;
  size_t pi = 0, si = 0, starP = kNone, starS = 0;
  while (si < s.size()) {
    if (pi < p.size()) {
      const bool escaped = escape && p[pi] == escape && pi + 1 < p.size();
      if (!escaped && p[pi] == U'%') {
        starP = ++pi;
        starS = si;
        continue;
      }
      const char32_t want = escaped ? p[pi + 1] : p[pi];
      if ((!escaped && want == U'_') || want == s[si]) {
        pi += escaped ? 2 : 1;
        ++si;
        continue;
      }
    }
    if (starP == kNone) return false;
    pi = starP;  // the last % takes one more character
    si = ++starS;
  }
  while (pi < p.size() && p[pi] == U'%') ++pi;
  return pi == p.size();
}

void Like(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  for (int i = 0; i < argc; ++i) {
    if (sqlite3_value_type(argv[i]) == SQLITE_NULL) return sqlite3_result_null(ctx);
  }
  char32_t escape = 0;
  if (argc == 3) {
    std::u32string e = Folded(sqlite3_value_text(argv[2]));
    if (e.size() != 1) return sqlite3_result_error(ctx, "ESCAPE wymaga jednego znaku", -1);
    escape = e[0];
  }
  // like(pattern, text): "text LIKE pattern"
  sqlite3_result_int(
      ctx, LikeMatch(Folded(sqlite3_value_text(argv[0])), Folded(sqlite3_value_text(argv[1])), escape));
}

}  // namespace

// A running SELECT. Lazy while nothing writes on the connection; before a write (beforeWrite) the rest
// of its rows is read into memory, so a walk that rewrites what it reads sees each row once.
class SqliteCursor : public Cursor {
 public:
  SqliteCursor(SqliteDatabase& db, SqliteDatabase::Statement& from, sqlite3_stmt* stmt)
      : db_(&db), from_(&from), stmt_(stmt), count_(sqlite3_column_count(stmt)) {}
  ~SqliteCursor() override { release(); }

  bool next() override {
    if (stmt_) {
      int rc = sqlite3_step(stmt_);
      if (rc == SQLITE_ROW) {
        ++fetched_;
        return true;
      }
      if (rc != SQLITE_DONE) {
        const DataError failure =
            SqliteFailure(rc, sqlite3_errmsg(db_->handle()), db_->describe(), "Błąd odczytu");
        release();
        throw failure;
      }
      release();
      rows_.reset();
      return false;
    }
    if (!rows_) return false;
    if (pos_ < rows_->rowCount()) ++pos_;
    return pos_ < rows_->rowCount();
  }
  int columnCount() const override { return count_; }
  std::string columnName(int i) const override {
    if (stmt_) return (*ColumnNames(*from_, stmt_))[static_cast<size_t>(i)];
    if (rows_) return rows_->columnName(i);
    return {};
  }
  Value get(int i, const ColumnDef* def) const override {
    if (stmt_) return ToValue(ReadValue(value(i)), def);
    if (!rows_ || pos_ < 0 || pos_ >= rows_->rowCount()) return Value();
    return rows_->get(pos_, i, def);
  }
  bool storedText(int i, const ColumnDef*, std::string_view& out) const override {
    if (!stmt_) return false;
    sqlite3_value* v = value(i);
    if (sqlite3_value_type(v) != SQLITE_TEXT) return false;
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(v));
    out = {text, static_cast<size_t>(sqlite3_value_bytes(v))};
    return true;
  }
  bool isNull(int i) const override {
    if (stmt_) return sqlite3_value_type(value(i)) == SQLITE_NULL;
    return !rows_ || pos_ < 0 || pos_ >= rows_->rowCount() || rows_->isNull(pos_, i);
  }
  // A running statement's cells read in place as a page reads its own: the empty ones passed over as
  // stored, the common others made values without get's conversion (a query's wide rows kept whole).
  void filled(const CellCopy* cells, size_t count, Fields& out) const override {
    if (!stmt_) {
      Cursor::filled(cells, count, out);
      return;
    }
    for (const CellCopy* c = cells; c != cells + count; ++c) {
      sqlite3_value* v = value(c->from);
      if (c->sameType && StoredEmpty(
                             sqlite3_value_type(v), c->type, [&] { return sqlite3_value_int64(v); },
                             [&] { return sqlite3_value_double(v); }, [&] { return sqlite3_value_bytes(v); }))
        continue;
      const CellView cell = ReadValue(v);
      if (c->sameType)
        SqlitePage::fillSameType(*c, cell, out);
      else
        KeepFilled(*c, ToValue(cell, c->fromDef), out);
    }
  }
  // Reads the current row and the rest into memory and gives the statement back.
  void drain() {
    if (!stmt_) return;
    auto rows = std::make_unique<SqlitePage>(ColumnNames(*from_, stmt_));
    // A statement already on a row keeps it as the current one; one not yet stepped starts before all.
    bool started = sqlite3_stmt_busy(stmt_);
    if (started) rows->addRow(stmt_);
    int rc;
    while ((rc = sqlite3_step(stmt_)) == SQLITE_ROW) {
      rows->addRow(stmt_);
      ++fetched_;
    }
    if (rc != SQLITE_DONE) db_->fail("Błąd odczytu");
    release();
    rows_ = std::move(rows);
    pos_ = started ? 0 : -1;
  }

  // Drops the statement and the rows, for a connection that closes when draining failed.
  void cutOff() noexcept {
    if (stmt_) sqlite3_finalize(stmt_);
    stmt_ = nullptr;
    rows_.reset();
    pos_ = -1;
  }

 private:
  void release() {
    if (!stmt_) return;
    from_->counter.fetched(fetched_);
    fetched_ = 0;
    db_->forget(this);
    db_->giveBack(*from_, stmt_);
    stmt_ = nullptr;
  }

  sqlite3_value* value(int i) const { return sqlite3_column_value(stmt_, i); }

  SqliteDatabase* db_;
  SqliteDatabase::Statement* from_;
  sqlite3_stmt* stmt_;
  int count_;
  std::unique_ptr<SqlitePage> rows_;  // drained: the rows left when the connection wrote
  int pos_ = -1;
  long long fetched_ = 0;
};

namespace {
// How a simple value goes to SQLite, as a statement's parameter or a batch's cell (keepCell): a whole number
// as an integer; with columnNumbers (the value of a row's number column) a number of decimals as the REAL
// the column makes of its text; any other number, and a date, as a text made for it (made: true); a text
// in place. False for a value that is not simple. Only an optimisation: inlined where each cell is handed.
template <typename Integer, typename Real, typename Text, typename Null>
[[gnu::always_inline]] inline bool HandValue(const Value& v, bool columnNumbers, const Integer& integer,
                                             const Real& real, const Text& text, const Null& null) {
  switch (v.type()) {
    case Value::Type::Nil:
      null();
      return true;
    case Value::Type::Logical:
      integer(v.asLogical() ? 1 : 0);
      return true;
    case Value::Type::Number: {
      const Decimal& d = v.asNumber();
      constexpr __int128 kExactInDouble = static_cast<__int128>(1) << 53;
      if (d.scale() == 0 && d.mantissa() >= INT64_MIN && d.mantissa() <= INT64_MAX) {
        integer(static_cast<sqlite3_int64>(d.mantissa()));
      } else if (columnNumbers && d.scale() >= 0 && d.scale() <= 22 && d.mantissa() <= kExactInDouble &&
                 d.mantissa() >= -kExactInDouble) {
        // Both the mantissa and the power of ten are exact doubles, and their quotient is rounded as a
        // correct reading of the text is (a whole number again becomes an INTEGER, by the column's
        // affinity).
        real(static_cast<double>(d.mantissa()) / kPow10[d.scale()]);
      } else {
        text(std::string_view(d.toString()), true);
      }
      return true;
    }
    case Value::Type::Text:
      text(std::string_view(v.asText()), false);
      return true;
    case Value::Type::Date: {
      char made[8];
      text(std::string_view(made, SqliteDatabase::storedDate(v.asDate(), made)), true);
      return true;
    }
    default:
      return false;
  }
}

// A batch's cell as SQLite is handed it, as a parameter or a cell of ksiegi_batch; its text lives while
// the statement runs.
template <typename Integer, typename Real, typename Text>
[[gnu::always_inline]] inline void HandCell(const StoredCell& cell, const Integer& integer, const Real& real,
                                            const Text& text) {
  if (cell.text)
    text(cell.chars, static_cast<int>(cell.size));
  else if (cell.real)
    real(cell.d);
  else
    integer(cell.i);
}
}  // namespace

bool SqliteDatabase::keepCell(const Value& v, char type, AppendBatch& b, StoredCell& cell) const {
  // IsEmptyOfType's answer told by the value's type alone, as HandValue tells it next
  switch (v.type()) {
    case Value::Type::Nil:
      return false;
    case Value::Type::Logical:
      if (type == 'L' && !v.asLogical()) return false;
      break;
    case Value::Type::Number:
      if (type == 'N' && v.asNumber().isZero()) return false;
      break;
    case Value::Type::Text:
      if ((type == 'C' && IsBlank(v.asText())) || (type == 'M' && v.asText().empty())) return false;
      break;
    case Value::Type::Date:
      if (type == 'D' && v.asDate().isEmpty()) return false;
      break;
    default:  // not simple: keepRow refuses it
      return false;
  }
  HandValue(
      v, true, [&](sqlite3_int64 n) { cell.i = n; },
      [&](double d) {
        cell.real = true;
        cell.d = d;
      },
      [&](std::string_view text, bool) {
        cell.text = true;
        cell.chars = b.keepText(text);
        cell.size = static_cast<uint32_t>(text.size());
      },
      [] {});
  return true;
}

// The batch insertBatch sends, read by SQLite as the rows of the virtual table ksiegi_batch: c0 a row's
// ID, c1... its cells of the batch's columns in their order, a column the row leaves out as its DEFAULT
// stores it. Only an optimisation: one short INSERT ... SELECT of a set of columns takes a whole batch,
// where a VALUES list of 64 rows cost SQLite a parse of each parameter and a call to bind each cell.
struct SqliteDatabase::SentBatch {
  // Declared: the ID and 255 of a table's columns (a batch of more goes row by row).
  static constexpr int kColumns = 256;

  SentBatch(const AppendBatch& batch, std::vector<int> used) : batch(batch), columns(std::move(used)) {
    // what a column's DEFAULT stores: a row that leaves it out is given it
    for (int c : columns) {
      const char type = batch.table->columns[static_cast<size_t>(c - 1)].type;
      textDefault.push_back(type != 'N' && type != 'L');
    }
  }

  const AppendBatch& batch;
  std::vector<int> columns;                // the batch's, ascending
  std::vector<unsigned char> textDefault;  // by columns: "" (else 0)

  struct Table : sqlite3_vtab {
    SentBatch* const* sent;  // the connection's batch being sent
  };
  struct Cursor : sqlite3_vtab_cursor {
    SentBatch* from = nullptr;
    size_t row = 0;
    size_t storedAt = 0;  // the row's first cell not passed yet
    int asked = 0;        // the column asked last (c1... its position among columns, from 1)
  };

  static int connect(sqlite3* db, void* sent, int, const char* const*, sqlite3_vtab** out, char**) {
    std::string create = "CREATE TABLE x(c0";
    for (int i = 1; i < kColumns; ++i) create.append(",c").append(std::to_string(i));
    const int rc = sqlite3_declare_vtab(db, (create + ")").c_str());
    if (rc != SQLITE_OK) return rc;
    sqlite3_vtab_config(db, SQLITE_VTAB_DIRECTONLY);
    auto* table = static_cast<Table*>(sqlite3_malloc(sizeof(Table)));
    if (!table) return SQLITE_NOMEM;
    *table = Table{};
    table->sent = static_cast<SentBatch* const*>(sent);
    *out = table;
    return SQLITE_OK;
  }
  static int disconnect(sqlite3_vtab* table) {
    sqlite3_free(table);
    return SQLITE_OK;
  }
  static int bestIndex(sqlite3_vtab*, sqlite3_index_info* info) {
    info->estimatedCost = 1;
    return SQLITE_OK;
  }
  static int open(sqlite3_vtab*, sqlite3_vtab_cursor** out) {
    auto* cursor = static_cast<Cursor*>(sqlite3_malloc(sizeof(Cursor)));
    if (!cursor) return SQLITE_NOMEM;
    *out = new (cursor) Cursor();
    return SQLITE_OK;
  }
  static int close(sqlite3_vtab_cursor* cursor) {
    sqlite3_free(cursor);
    return SQLITE_OK;
  }
  static int filter(sqlite3_vtab_cursor* cursor, int, const char*, int, sqlite3_value**) {
    auto* c = static_cast<Cursor*>(cursor);
    c->from = *static_cast<Table*>(c->pVtab)->sent;
    c->row = c->storedAt = 0;
    c->asked = 0;
    if (c->from) return SQLITE_OK;
    c->pVtab->zErrMsg = sqlite3_mprintf("ksiegi_batch poza wysyłaniem wierszy");
    return SQLITE_ERROR;
  }
  static int next(sqlite3_vtab_cursor* cursor) {
    auto* c = static_cast<Cursor*>(cursor);
    c->storedAt = c->from->batch.storedEnds[c->row];
    c->asked = 0;
    ++c->row;
    return SQLITE_OK;
  }
  static int eof(sqlite3_vtab_cursor* cursor) {
    const auto* c = static_cast<Cursor*>(cursor);
    return !c->from || c->row >= c->from->batch.rows();
  }
  static int rowid(sqlite3_vtab_cursor* cursor, sqlite3_int64* out) {
    *out = static_cast<sqlite3_int64>(static_cast<Cursor*>(cursor)->row);
    return SQLITE_OK;
  }
  static int column(sqlite3_vtab_cursor* cursor, sqlite3_context* ctx, int i) {
    auto* c = static_cast<Cursor*>(cursor);
    const AppendBatch& b = c->from->batch;
    if (i == 0) {
      sqlite3_result_int64(ctx, b.ids[c->row]);
      return SQLITE_OK;
    }
    if (i <= c->asked) c->storedAt = c->row ? b.storedEnds[c->row - 1] : 0;  // out of order: from its start
    c->asked = i;
    // Each row's cells are in their columns' order, each of a column of the batch's.
    const auto at = static_cast<size_t>(i - 1);
    const int to = c->from->columns[at];
    const size_t end = b.storedEnds[c->row];
    while (c->storedAt < end && b.stored[c->storedAt].to < to) ++c->storedAt;
    if (c->storedAt < end && b.stored[c->storedAt].to == to) {
      HandCell(
          b.stored[c->storedAt], [&](sqlite3_int64 n) { sqlite3_result_int64(ctx, n); },
          [&](double d) { sqlite3_result_double(ctx, d); },
          [&](const char* text, int size) { sqlite3_result_text(ctx, text, size, SQLITE_STATIC); });
    } else if (c->from->textDefault[at]) {
      sqlite3_result_text(ctx, "", 0, SQLITE_STATIC);
    } else {
      sqlite3_result_int64(ctx, 0);
    }
    return SQLITE_OK;
  }

  static constexpr sqlite3_module kModule = {
      .iVersion = 0,
      .xCreate = nullptr,  // eponymous only: no CREATE VIRTUAL TABLE makes one
      .xConnect = connect,
      .xBestIndex = bestIndex,
      .xDisconnect = disconnect,
      .xDestroy = disconnect,
      .xOpen = open,
      .xClose = close,
      .xFilter = filter,
      .xNext = next,
      .xEof = eof,
      .xColumn = column,
      .xRowid = rowid,
      .xUpdate = nullptr,
      .xBegin = nullptr,
      .xSync = nullptr,
      .xCommit = nullptr,
      .xRollback = nullptr,
      .xFindFunction = nullptr,
      .xRename = nullptr,
      .xSavepoint = nullptr,
      .xRelease = nullptr,
      .xRollbackTo = nullptr,
      .xShadowName = nullptr,
  };
};

SqliteDatabase::SqliteDatabase(std::string path) : path_(std::move(path)) {
  CheckDatabaseFileOnDisk(path_);
  // Never made here: a file that went missing since it was found is not made again empty.
  int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
  try {
    if (rc != SQLITE_OK)
      throw SqliteFailure(rc, db_ ? sqlite3_errmsg(db_) : "", path_, "Nie można otworzyć bazy danych");
    // Before the file's first read: another user making the year's tables holds it for a moment.
    sqlite3_busy_timeout(db_, 30000);
    CheckOpenedDatabaseFile(db_, path_);
    sqlite3_create_window_function(db_, "sum", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, SumStep,
                                   SumValue, SumValue, SumInverse, nullptr);
    for (int args : {2, 3})
      sqlite3_create_function(db_, "like", args, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, Like, nullptr,
                              nullptr);
    sqlite3_create_function(db_, "ksiegi_row", -1, SQLITE_UTF8 | SQLITE_DIRECTONLY, &filling_, RowSink,
                            nullptr, nullptr);
    sqlite3_create_module_v2(db_, "ksiegi_batch", &SentBatch::kModule, &sent_, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    // The switch to WAL needs the file to itself and SQLite does not wait for it: a file another user is
    // making at this moment is tried again until the busy timeout.
    for (int waited = 0; sqlite3_exec(db_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr) != SQLITE_OK;
         waited += 20) {
      if ((sqlite3_errcode(db_) & 0xff) != SQLITE_BUSY || waited >= 30000)
        fail("Błąd bazy danych", "PRAGMA journal_mode=WAL");
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    run("PRAGMA synchronous=FULL");
    lockFd_ = ::open((path_ + "-locks").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (lockFd_ < 0)
      throw DataError("Nie można utworzyć pliku blokad " + path_ + "-locks: " + SystemErrorText(errno));
  } catch (...) {
    sqlite3_close(db_);
    db_ = nullptr;
    throw;
  }
}

SqliteDatabase::~SqliteDatabase() {
  // A cursor still open keeps its rows; one whose rows cannot be read ends empty rather than the process.
  while (!live_.empty()) {
    SqliteCursor* c = *live_.begin();
    try {
      c->drain();
    } catch (...) {
      c->cutOff();
    }
    live_.erase(c);
  }
  for (auto& [sql, statement] : statements_) {
    for (sqlite3_stmt* s : statement.idle) sqlite3_finalize(s);
  }
  if (db_) sqlite3_close(db_);
  if (lockFd_ >= 0) ::close(lockFd_);
}

void SqliteDatabase::abandon() {
  // The parent's connection and lock file: leaked on purpose, never closed from the child.
  statements_.clear();
  forgetEngineStatements();
  abandonAppends();
  keptWork_.clear();
  workChangedInTransaction_.clear();
  lackedAtBegin_.clear();
  live_.clear();
  db_ = nullptr;
  lockFd_ = -1;
  tableHolds_.clear();
  tableSharedHeld_.clear();
}

void SqliteDatabase::fail(const std::string& what, std::string_view sql) const {
  if (!db_) throw DataError(what + " (" + path_ + ")");
  throw SqliteFailure(sqlite3_extended_errcode(db_), sqlite3_errmsg(db_), path_, what, sql);
}

void SqliteDatabase::run(const std::string& sql) {
  beforeStatement(sql, StatementKind::Other);
  CountStatement(sql);
  if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) fail("Błąd bazy danych", sql);
}

SqliteDatabase::Statement& SqliteDatabase::statement(const std::string& sql) {
  auto it = statements_.find(sql);
  if (it == statements_.end()) {
    it = statements_.emplace(sql, Statement(sql)).first;
    it->second.text = &it->first;
  }
  return it->second;
}

sqlite3_stmt* SqliteDatabase::take(const std::string& sql, Statement*& from) {
  from = &statement(sql);
  beforeStatement(sql, from->counter.kind());
  holdNamed(sql, *from);
  return take(*from);
}

sqlite3_stmt* SqliteDatabase::take(Statement& from, bool counted) {
  if (counted) from.counter.sent();
  if (!from.idle.empty()) {
    sqlite3_stmt* s = from.idle.back();
    from.idle.pop_back();
    return s;
  }
  const std::string& sql = *from.text;
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v3(db_, sql.c_str(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &s,
                         nullptr) != SQLITE_OK)
    fail("Błąd zapytania", sql);
  return s;
}

void SqliteDatabase::giveBack(Statement& from, sqlite3_stmt* stmt) {
  sqlite3_reset(stmt);  // its parameters stay bound (copies): bind() sets every one before the next run
  from.idle.push_back(stmt);
}

// A statement lent for the span of one call. Its parameters may have been read in place from memory
// that goes after the call: they stay bound while it is idle, and the next run binds every one before
// it steps (a bind that fails gives it back unstepped).
struct SqliteDatabase::Lent {
  Lent(SqliteDatabase& db, const std::string& sql) : db(db), stmt(db.take(sql, from)) {}
  Lent(SqliteDatabase& db, Statement& statement, bool counted = true)
      : db(db), from(&statement), stmt(db.take(statement, counted)) {}
  ~Lent() { db.giveBack(*from, stmt); }
  Lent(const Lent&) = delete;
  Lent& operator=(const Lent&) = delete;
  SqliteDatabase& db;
  Statement* from = nullptr;
  sqlite3_stmt* stmt;
};

void SqliteDatabase::bind(sqlite3_stmt* stmt, const Params& params, std::vector<std::string>* kept,
                          bool columnNumbers) {
  bindEach(
      stmt, params.size(), [&](size_t i) -> const Value& { return params[i]; }, kept, columnNumbers);
}

// Only an optimisation: inlined where each row's cells are bound, one call a cell costs as much as the
// binding.
[[gnu::always_inline]] inline void SqliteDatabase::bindValue(sqlite3_stmt* stmt, int i, const Value& v,
                                                             std::vector<std::string>* kept,
                                                             bool columnNumbers) {
  if (!columnNumbers && v.type() == Value::Type::Text && !IsValidUtf8(v.asText()))
    throw NotUtf8("parametru {" + std::to_string(i) + "} zapytania", v.asText());
  int rc = SQLITE_OK;
  const bool simple = HandValue(
      v, columnNumbers, [&](sqlite3_int64 n) { rc = sqlite3_bind_int64(stmt, i, n); },
      [&](double d) { rc = sqlite3_bind_double(stmt, i, d); },
      [&](std::string_view text, bool made) {
        if (made && kept) {
          const std::string& madeKept = kept->emplace_back(text);
          rc = sqlite3_bind_text(stmt, i, madeKept.data(), static_cast<int>(madeKept.size()), SQLITE_STATIC);
        } else {
          // Only an optimisation: texts that outlive the run are read in place, not copied.
          rc = sqlite3_bind_text(stmt, i, text.data(), static_cast<int>(text.size()),
                                 kept && !made ? SQLITE_STATIC : SQLITE_TRANSIENT);
        }
      },
      [&] { rc = sqlite3_bind_null(stmt, i); });
  if (!simple) throw DataError("Parametr {" + std::to_string(i) + "} zapytania nie jest wartością prostą");
  if (rc != SQLITE_OK) fail("Nie można podstawić parametru");
}

template <typename ValueAt>
void SqliteDatabase::bindEach(sqlite3_stmt* stmt, size_t size, const ValueAt& valueAt,
                              std::vector<std::string>* kept, bool columnNumbers) {
  int count = sqlite3_bind_parameter_count(stmt);
  if (kept) {
    kept->clear();
    kept->reserve(static_cast<size_t>(count));  // never moved while bound
  }
  // Statements number their parameters "?n": the parameter's index is n.
  for (int i = 1; i <= count; ++i) {
    if (i > static_cast<int>(size)) {
      throw DataError("Brak wartości parametru {" + std::to_string(i) + "} zapytania");
    }
    bindValue(stmt, i, valueAt(static_cast<size_t>(i - 1)), kept, columnNumbers);
  }
}

std::unique_ptr<Cursor> SqliteDatabase::query(const std::string& sql, const Params& params) {
  Statement* from = nullptr;
  sqlite3_stmt* stmt = take(sql, from);
  try {
    bind(stmt, params);
  } catch (...) {
    giveBack(*from, stmt);
    throw;
  }
  auto cursor = std::make_unique<SqliteCursor>(*this, *from, stmt);
  live_.insert(cursor.get());
  return cursor;
}

std::shared_ptr<const RowPage> SqliteDatabase::page(const std::string& sql, const Params& params, bool,
                                                    const std::vector<bool>* kept) {
  Lent lent(*this, sql);
  bind(lent.stmt, params, &boundTexts_);
  auto rows = std::make_shared<SqlitePage>(ColumnNames(*lent.from, lent.stmt), kept);
  int rc;
  while ((rc = sqlite3_step(lent.stmt)) == SQLITE_ROW) rows->addRow(lent.stmt);
  if (rc != SQLITE_DONE) fail("Błąd odczytu");
  lent.from->counter.fetched(rows->rowCount());
  return rows;
}

std::shared_ptr<const RowPage> SqliteDatabase::columnsPage(const std::vector<std::string>& columns,
                                                           const std::string& rest, const Params& params,
                                                           bool, const std::vector<bool>* kept) {
  // Calls nested, each of as many cells as a function takes, so that a row's first part is stored first.
  const size_t per = static_cast<size_t>(std::max(1, sqlite3_limit(db_, SQLITE_LIMIT_FUNCTION_ARG, -1) - 2));
  std::string call = "-1";
  for (size_t from = 0; from < columns.size(); from += per) {
    std::string part = "ksiegi_row(" + call + ", " + std::to_string(from);
    for (size_t i = from; i < std::min(columns.size(), from + per); ++i)
      part += ", " + quoteIdent(columns[i]);
    call = part + ")";
  }
  Statement& statement = this->statement("SELECT " + call + " " + rest);
  if (statement.sorts) return Database::columnsPage(columns, rest, params, true, kept);
  // What precedes the statement as it would precede the plain one: its columns choose no index.
  beforeStatement("SELECT " + rest, statement.counter.kind());
  holdNamed(*statement.text, statement);
  Lent lent(*this, statement);
  bind(lent.stmt, params, &boundTexts_);
  if (!lent.from->names) {
    auto names = std::make_shared<ColumnNameList>();
    for (const std::string& c : columns) names->push_back(Upper(c));
    lent.from->names = std::move(names);
  }
  auto rows = std::make_shared<SqlitePage>(lent.from->names, kept);
  rows->reserve(lent.from->pageRows, lent.from->pageText);
  struct Filling {
    RowPage*& page;
    ~Filling() { page = nullptr; }
  } filling{filling_};
  filling_ = rows.get();
  int rc;
  while ((rc = sqlite3_step(lent.stmt)) == SQLITE_ROW) {
    if (!rows->showRow(sqlite3_column_int64(lent.stmt, 0)))
      throw DataError("Wiersz spoza strony wierszy w bazie danych " + path_);
  }
  if (rc != SQLITE_DONE && rows->tooManyWaiting()) {
    // Its plan sorts the rows it passes: read it as a plain statement from now on, whose sort keeps a page.
    statement.sorts = true;
    return Database::columnsPage(columns, rest, params, true, kept);
  }
  if (rc != SQLITE_DONE) fail("Błąd odczytu");
  lent.from->counter.fetched(rows->rowCount());
  lent.from->pageRows = rows->storedRows();
  lent.from->pageText = rows->textBytes();
  return rows;
}

long long SqliteDatabase::execute(const std::string& sql, const Params& params) {
  Statement& s = statement(sql);
  beforeStatement(sql, s.counter.kind());
  holdNamed(sql, s);
  return write(s, [&](sqlite3_stmt* stmt) { bind(stmt, params, &boundTexts_); });
}

template <typename BindAll>
long long SqliteDatabase::write(Statement& from, const BindAll& bindAll, bool counted) {
  beforeWrite();
  Lent lent(*this, from, counted);
  bindAll(lent.stmt);
  int rc;
  while ((rc = sqlite3_step(lent.stmt)) == SQLITE_ROW) {
  }
  if (rc != SQLITE_DONE) fail("Nie można zapisać zmian");
  return sqlite3_changes64(db_);
}

long long SqliteDatabase::insertRow(const std::string&, InsertStatement& insert, const Fields& fields) {
  auto* from = static_cast<Statement*>(insert.engine);
  if (!from) insert.engine = from = &statement(insert.sql);
  beforeOtherWrite();  // the layer writes a work table's rows through appendWorkRow
  write(*from, [&](sqlite3_stmt* stmt) {
    // each value goes to its column, checked when put: a number to a number column
    bindEach(
        stmt, fields.size(), [&](size_t i) -> const Value& { return fields[i].second; }, &boundTexts_, true);
  });
  return sqlite3_last_insert_rowid(db_);
}

void SqliteDatabase::insertBatch(AppendBatch& batch) {
  std::vector<int> columns = batch.usedColumns();
  beforeWrite();
  if (const auto kept = keptWork_.find(batch.name); kept != keptWork_.end() && kept->second.open &&
                                                    !kept->second.lacks.empty() &&
                                                    batch.target != batch.name) {
    std::vector<int> lacked;
    for (int c : columns)
      if (kept->second.lacks[static_cast<size_t>(c - 1)]) lacked.push_back(c);
    if (!lacked.empty()) holdColumns(batch.name, kept->second, lacked);
    kept->second.fresh = false;
  }
  if (columns.size() < static_cast<size_t>(SentBatch::kColumns)) {
    // The whole batch in one statement, all of its rows or none.
    std::string sql =
        "INSERT INTO " + quoteIdent(batch.target) + " (" + quoteIdent(platform::data::kKolumnaId);
    std::string cells = "c0";
    for (size_t c = 0; c < columns.size(); ++c) {
      sql.append(", ").append(quoteIdent(batch.table->columns[static_cast<size_t>(columns[c] - 1)].name));
      cells.append(", c").append(std::to_string(c + 1));
    }
    SentBatch sent(batch, std::move(columns));
    struct Sending {
      SentBatch*& at;
      ~Sending() { at = nullptr; }
    } sending{sent_};
    sent_ = &sent;
    write(
        statement(sql + ") SELECT " + cells + " FROM ksiegi_batch"), [](sqlite3_stmt*) {}, false);
    return;
  }
  // Wider than ksiegi_batch: row after row through the statements kept for their columns, in a savepoint
  // (all of the rows or none, inside a transaction too).
  if (sqlite3_exec(db_, "SAVEPOINT kbatch", nullptr, nullptr, nullptr) != SQLITE_OK)
    fail("Nie można zapisać zmian");
  try {
    Fields columnsOfRow;  // the row's columns (their values not read), which choose its statement
    for (size_t r = 0; r < batch.rows(); ++r) {
      const StoredCell* const first = batch.stored.data() + (r ? batch.storedEnds[r - 1] : 0);
      const auto count = static_cast<size_t>(batch.stored.data() + batch.storedEnds[r] - first);
      columnsOfRow.clear();
      for (size_t k = 0; k < count; ++k) columnsOfRow.emplace_back(first[k].to, Value());
      InsertStatement& insert = insertStatement(*batch.table, batch.target, columnsOfRow.data(), count, true);
      auto* from = static_cast<Statement*>(insert.engine);
      if (!from) insert.engine = from = &statement(insert.sql);
      write(
          *from,
          [&](sqlite3_stmt* stmt) {
            int rc = sqlite3_bind_int64(stmt, 1, batch.ids[r]);
            for (size_t k = 0; k < count && rc == SQLITE_OK; ++k) {
              const int i = static_cast<int>(k) + 2;
              HandCell(
                  first[k], [&](sqlite3_int64 n) { rc = sqlite3_bind_int64(stmt, i, n); },
                  [&](double d) { rc = sqlite3_bind_double(stmt, i, d); },
                  [&](const char* text, int size) {
                    rc = sqlite3_bind_text(stmt, i, text, size, SQLITE_STATIC);
                  });
            }
            if (rc != SQLITE_OK) fail("Nie można podstawić parametru");
          },
          false);
    }
  } catch (...) {
    sqlite3_exec(db_, "ROLLBACK TO kbatch", nullptr, nullptr, nullptr);
    sqlite3_exec(db_, "RELEASE kbatch", nullptr, nullptr, nullptr);
    throw;
  }
  if (sqlite3_exec(db_, "RELEASE kbatch", nullptr, nullptr, nullptr) != SQLITE_OK) {
    const DataError failure =
        SqliteFailure(sqlite3_extended_errcode(db_), sqlite3_errmsg(db_), path_, "Nie można zapisać zmian");
    sqlite3_exec(db_, "ROLLBACK TO kbatch", nullptr, nullptr, nullptr);
    sqlite3_exec(db_, "RELEASE kbatch", nullptr, nullptr, nullptr);
    throw failure;
  }
}

namespace {
// A work table's columns take no NOT NULL (Database::createWorkTable).
std::string SqliteType(const ColumnDef& c, bool work) {
  const char* notNull = work ? "" : " NOT NULL";
  switch (c.type) {
    case 'C':
      return std::string("TEXT COLLATE RTRIM") + notNull + " DEFAULT ''";
    case 'N':
      return std::string("NUMERIC") + notNull + " DEFAULT 0";
    case 'L':
      return std::string("INTEGER") + notNull + " DEFAULT 0";
    default:  // D, M
      return std::string("TEXT") + notNull + " DEFAULT ''";
  }
}

// A stored column of a joined work table as its view gives it: a lacked one its DEFAULT, of the column's
// affinity and collation, so that it compares as the stored cell would.
std::string ViewCell(const ColumnDef& c, const std::string& cell, bool lacked) {
  if (!lacked) return cell;
  switch (c.type) {
    case 'C':
      return "CAST('' AS TEXT) COLLATE RTRIM";
    case 'N':
      return "CAST(0 AS NUMERIC)";
    case 'L':
      return "CAST(0 AS INTEGER)";
    default:  // D, M
      return "CAST('' AS TEXT)";
  }
}

// A joined column as the view gives it: the source row's, else the row's own, else the empty value.
std::string JoinedCell(const ColumnDef& c, const std::string& source, const std::string& own) {
  const bool number = c.type == 'N' || c.type == 'L';
  const std::string value = "COALESCE(" + source + ", " + own + (number ? ", 0)" : ", '')");
  return c.type == 'C' ? value + " COLLATE RTRIM" : value;
}
}  // namespace

std::string SqliteDatabase::createTableSql(const TableDef& table, const std::string& name,
                                           bool temporary) const {
  std::string create = std::string("CREATE ") + (temporary ? "TEMP " : "") + "TABLE IF NOT EXISTS " +
                       quoteIdent(name) + " (\"ID\" INTEGER PRIMARY KEY AUTOINCREMENT";
  for (const ColumnDef& c : table.columns)
    create += ", " + quoteIdent(c.name) + " " + SqliteType(c, temporary);
  return create + ")";
}

void SqliteDatabase::createTable(const TableDef& table, const std::string& name, bool temporary) {
  run(createTableSql(table, name, temporary));
}

void SqliteDatabase::createIndex(const std::string& name, const IndexDef& index) {
  std::string cols;
  for (const std::string& c : index.columns) cols.append(quoteIdent(c)).append(", ");
  std::string sql = "CREATE INDEX IF NOT EXISTS " + quoteIdent(name + "_" + index.name);
  sql.append(" ON ").append(quoteIdent(name)).append(" (").append(cols).append("\"ID\")");
  run(sql);
}

void SqliteDatabase::createIndexes(const TableDef& table, const std::string& name) {
  for (const IndexDef& i : table.indexes) createIndex(name, i);
}

void SqliteDatabase::ensureTable(const TableDef& table) {
  if (ensured_.count(table.name)) return;
  beforeWrite();
  std::string t = quoteIdent(table.name);
  createTable(table, table.name, false);
  std::set<std::string> present;
  {
    auto info = page("PRAGMA table_info(" + t + ")", {});
    for (int r = 0; r < info->rowCount(); ++r) present.insert(Upper(info->get(r, 1, nullptr).toText()));
  }
  for (const ColumnDef& c : table.columns) {
    if (!present.count(c.name))
      run("ALTER TABLE " + t + " ADD COLUMN " + quoteIdent(c.name) + " " + SqliteType(c, false));
  }
  createIndexes(table, table.name);
  ensured_.insert(table.name);
  if (!sqlite3_get_autocommit(db_)) ensuredInTransaction_.insert(table.name);
}

SqliteDatabase::KeptWorkTable SqliteDatabase::keptWorkTable(const TableDef& table,
                                                            const std::string& name) const {
  KeptWorkTable kept;
  const auto parts =
      table.join ? StoredTables(table, name) : std::vector<std::pair<TableDef, std::string>>{{table, name}};
  std::string names;
  for (const auto& [part, partName] : parts) {
    const std::string t = "temp." + quoteIdent(partName);
    kept.layout += createTableSql(part, partName, true) + ";";
    kept.aside += "DELETE FROM " + t + ";";
    kept.drop += "DROP TABLE IF EXISTS " + t + ";";
    names += (names.empty() ? "'" : ", '") + partName + "'";
  }
  kept.aside += "DELETE FROM temp.sqlite_sequence WHERE name IN (" + names + ");";  // its IDs from 1 again
  // An index made for a statement goes, to be made again after the next rows are sent (one not made is
  // no change of the schema).
  for (const IndexDef& i : table.indexes)
    kept.aside += "DROP INDEX IF EXISTS temp." + quoteIdent(WrittenTable(table, name) + "_" + i.name) + ";";
  if (table.join) {
    // A temporary view may read the file's own tables; a joined text keeps the stored rows' comparison.
    kept.layout += "CREATE TEMP VIEW IF NOT EXISTS " + quoteIdent(name) + " AS " +
                   JoinedViewQuery(*this, table, name, JoinedCell);
    kept.drop = "DROP VIEW IF EXISTS temp." + quoteIdent(name) + ";" + kept.drop;
    // made holding the source row's ID alone (which the view joins by), the rest as its rows give them
    kept.table = &table;
    for (const ColumnDef& c : table.columns)
      kept.lacks.push_back(!IsJoinedColumn(table, c.name) && c.name != table.join->key);
  }
  return kept;
}

std::string SqliteDatabase::storedLayout(const KeptWorkTable& kept, const std::string& name) const {
  const TableDef& table = *kept.table;
  TableDef held = StoredTableDef(table);
  held.columns.clear();
  for (size_t i = 0; i < table.columns.size(); ++i) {
    if (!kept.lacks[i] && !IsJoinedColumn(table, table.columns[i].name))
      held.columns.push_back(table.columns[i]);
  }
  return createTableSql(held, StoredWorkTable(name), true) + ";" +
         createTableSql(OwnJoinedTableDef(table), OwnJoinedTable(name), true) + ";" + joinedView(kept, name);
}

std::string SqliteDatabase::joinedView(const KeptWorkTable& kept, const std::string& name) const {
  const TableDef& table = *kept.table;
  return "CREATE TEMP VIEW IF NOT EXISTS " + quoteIdent(name) + " AS " +
         JoinedViewQuery(*this, table, name, JoinedCell,
                         [&](const ColumnDef& c, const std::string& cell) {
                           return ViewCell(c, cell,
                                           kept.lacks[static_cast<size_t>(&c - table.columns.data())]);
                         }) +
         ";";
}

void SqliteDatabase::holdColumns(const std::string& name, KeptWorkTable& kept,
                                 const std::vector<int>& positions) {
  if (!sqlite3_get_autocommit(db_)) lackedAtBegin_.try_emplace(name, kept.lacks);
  const TableDef& table = *kept.table;
  const std::string stored = "temp." + quoteIdent(StoredWorkTable(name));
  std::string sql;
  for (int p : positions) {
    const ColumnDef& c = table.columns[static_cast<size_t>(p - 1)];
    kept.lacks[static_cast<size_t>(p - 1)] = false;
    // an empty table made anew costs SQLite no reading of the schema, as each ALTER does
    if (!kept.fresh)
      sql += "ALTER TABLE " + stored + " ADD COLUMN " + quoteIdent(c.name) + " " + SqliteType(c, true) + ";";
  }
  const std::string view = "DROP VIEW IF EXISTS temp." + quoteIdent(name) + ";";
  sql = kept.fresh ? "DROP TABLE IF EXISTS " + stored + ";" + view + storedLayout(kept, name)
                   : sql + view + joinedView(kept, name);
  beforeWrite();
  // The layer's own statements: no kept rows are sent before them.
  CountStatement(sql);
  if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
    keptWork_.erase(name);  // not known: dropped and made again by its next open
    fail("Błąd bazy danych", sql);
  }
}

void SqliteDatabase::holdNamed(std::string_view sql, Statement& statement) {
  if (statement.heldFor == lacksMade_ || sql.find('#') == std::string_view::npos) return;
  for (auto& [name, kept] : keptWork_) {
    if (!kept.open || kept.lacks.empty() || !TextNames(sql, StoredWorkTable(name))) continue;
    kept.fresh = false;
    const bool all = sql.find('*') != std::string_view::npos;  // a column named by none
    std::vector<int> named;
    for (size_t i = 0; i < kept.lacks.size(); ++i) {
      if (kept.lacks[i] && (all || TextNamesWord(sql, kept.table->columns[i].name)))
        named.push_back(static_cast<int>(i) + 1);
    }
    if (!named.empty()) holdColumns(name, kept, named);
  }
  statement.heldFor = lacksMade_;
}

void SqliteDatabase::keepWorkTable(const std::string& name, KeptWorkTable kept) {
  keptWork_[name] = std::move(kept);
  if (!sqlite3_get_autocommit(db_)) workChangedInTransaction_.insert(name);
}

void SqliteDatabase::createWorkTable(const TableDef& table, const std::string& name) {
  KeptWorkTable made = keptWorkTable(table, name);
  const auto it = keptWork_.find(name);
  const bool aside = it != keptWork_.end() && !it->second.open && it->second.layout == made.layout;
  if (table.join) ensureTable(XdlTable(table.join->table));
  const bool open = it != keptWork_.end() && it->second.open;
  // the columns its stored table holds: as they stand where it stands
  if (aside || open) made.lacks = std::move(it->second.lacks);
  made.fresh = !open;
  if (!open) ++lacksMade_;  // a statement naming it is looked at again
  if (!aside) {
    // Whatever stands under the name goes: one kept in another layout, or one a rollback may have brought
    // back with its rows (no longer known); an open one a rollback unmade is made again.
    const std::string drop = it == keptWork_.end() ? made.drop : !open ? it->second.drop : std::string();
    if (it != keptWork_.end()) keptWork_.erase(it);  // not known should the statement fail
    beforeWrite();
    run(drop + (table.join ? storedLayout(made, name) : made.layout));
  }
  made.open = true;
  keepWorkTable(name, std::move(made));
  workTableMade(table, name);  // its indexes when first needed
}

void SqliteDatabase::createWorkIndex(const TableDef& table, const std::string& name, const IndexDef& index) {
  beforeWrite();  // a read still under way on the table would keep the engine from changing it
  if (const auto kept = keptWork_.find(name); kept != keptWork_.end() && !kept->second.lacks.empty()) {
    std::vector<int> lacked;
    for (const std::string& column : index.columns) {
      const ColumnDef* c = table.column(column);
      if (!c) continue;
      const auto at = static_cast<size_t>(c - table.columns.data());
      if (kept->second.lacks[at]) lacked.push_back(static_cast<int>(at) + 1);
    }
    if (!lacked.empty()) holdColumns(name, kept->second, lacked);
    kept->second.fresh = false;
  }
  createIndex(WrittenTable(table, name), index);  // an index of a temporary table is temporary too
}

void SqliteDatabase::dropWorkTable(const TableDef& table, const std::string& name) {
  workTableDropped(name);
  const auto it = keptWork_.find(name);
  if (it != keptWork_.end() && !it->second.open) return;  // put aside already
  beforeWrite();
  KeptWorkTable kept = it != keptWork_.end() ? std::move(it->second) : keptWorkTable(table, name);
  const bool open = it != keptWork_.end();
  if (open) keptWork_.erase(it);  // not known should the statement fail
  run(open ? kept.aside : kept.drop);
  if (!open) return;
  kept.open = false;
  keepWorkTable(name, std::move(kept));
}

bool SqliteDatabase::setLock(short type, const std::string& table, long long id) {
  struct flock fl {};
  fl.l_type = type;
  fl.l_whence = SEEK_SET;
  fl.l_start = static_cast<off_t>(RecordLockKey(table, id));
  fl.l_len = 1;
  return ::fcntl(lockFd_, F_OFD_SETLK, &fl) == 0;
}

bool SqliteDatabase::holdTableShared(const std::string& table) {
  TableHold& hold = tableHolds_[table];
  if (hold.shared == 0 && !hold.exclusive && !setLock(F_RDLCK, table, 0)) {
    const int error = errno;
    tableHolds_.erase(table);
    if (error == EAGAIN || error == EACCES) return false;
    throw DataError("Nie można zablokować tabeli " + table + ": " + SystemErrorText(error));
  }
  ++hold.shared;
  return true;
}

void SqliteDatabase::releaseTableShared(const std::string& table) {
  auto it = tableHolds_.find(table);
  if (it == tableHolds_.end() || it->second.shared == 0) return;
  if (--it->second.shared > 0 || it->second.exclusive) return;
  tableHolds_.erase(it);
  setLock(F_UNLCK, table, 0);
}

bool SqliteDatabase::tryLock(const std::string& table, long long id) {
  if (!holdTableShared(table)) return false;
  if (setLock(F_WRLCK, table, id)) return true;
  const int error = errno;
  releaseTableShared(table);
  if (error == EAGAIN || error == EACCES) return false;
  throw DataError("Nie można zablokować rekordu " + std::to_string(id) + " tabeli " + table + ": " +
                  SystemErrorText(error));
}

void SqliteDatabase::unlock(const std::string& table, long long id) {
  setLock(F_UNLCK, table, id);
  releaseTableShared(table);
}

bool SqliteDatabase::tryLockTable(const std::string& table, bool exclusive) {
  if (!exclusive) {
    if (tableSharedHeld_.count(table)) return true;
    if (!holdTableShared(table)) return false;
    tableSharedHeld_.insert(table);
    return true;
  }
  TableHold& hold = tableHolds_[table];
  if (hold.exclusive) return true;
  // This process's own row locks do not stand in the way: the byte's lock is converted.
  if (!setLock(F_WRLCK, table, 0)) {
    const int error = errno;
    if (hold.shared == 0) tableHolds_.erase(table);
    if (error == EAGAIN || error == EACCES) return false;
    throw DataError("Nie można zablokować tabeli " + table + ": " + SystemErrorText(error));
  }
  hold.exclusive = true;
  return true;
}

void SqliteDatabase::unlockTable(const std::string& table, bool exclusive) {
  if (!exclusive) {
    if (tableSharedHeld_.erase(table)) releaseTableShared(table);
    return;
  }
  auto it = tableHolds_.find(table);
  if (it == tableHolds_.end() || !it->second.exclusive) return;
  it->second.exclusive = false;
  if (it->second.shared > 0) {
    setLock(F_RDLCK, table, 0);
  } else {
    tableHolds_.erase(it);
    setLock(F_UNLCK, table, 0);
  }
}

void SqliteDatabase::begin() {
  beforeWrite();
  run("BEGIN IMMEDIATE");
}
void SqliteDatabase::commit() {
  beforeWrite();
  run("COMMIT");
  ensuredInTransaction_.clear();
  workChangedInTransaction_.clear();
  lackedAtBegin_.clear();
}
void SqliteDatabase::rollback() {
  if (!sqlite3_get_autocommit(db_)) dropAppends();  // the transaction's
  beforeWrite();
  if (!sqlite3_get_autocommit(db_)) run("ROLLBACK");
  for (const std::string& name : ensuredInTransaction_) ensured_.erase(name);
  ensuredInTransaction_.clear();
  // what the rollback brought back or unmade is not known: such a name is dropped and made again
  for (const std::string& name : workChangedInTransaction_) keptWork_.erase(name);
  workChangedInTransaction_.clear();
  // the columns a stored table was given in it are gone with it
  for (auto& [name, lacks] : lackedAtBegin_) {
    if (const auto it = keptWork_.find(name); it != keptWork_.end()) {
      it->second.lacks = std::move(lacks);
      it->second.fresh = false;
    }
  }
  if (!lackedAtBegin_.empty()) ++lacksMade_;
  lackedAtBegin_.clear();
}

void SqliteDatabase::beforeWrite() {
  if (live_.empty()) return;
  for (SqliteCursor* c : std::set<SqliteCursor*>(live_)) c->drain();
}

std::string SqliteDatabase::quoteIdent(std::string_view name) const {
  std::string out = "\"";
  out += name;
  out += '"';
  return out;
}

std::string SqliteDatabase::storedDate(const Date& date) {
  char text[8];
  return {text, storedDate(date, text)};
}

size_t SqliteDatabase::storedDate(const Date& date, char (&text)[8]) {
  if (date.isEmpty()) return 0;
  // "YYYYMMDD" written in place
  auto digits = [&](int value, size_t end, size_t width) {
    for (size_t i = 1; i <= width; ++i, value /= 10) text[end - i] = static_cast<char>('0' + value % 10);
  };
  int year = 0, month = 0, day = 0;
  date.ymd(year, month, day);
  digits(year, 4, 4);
  digits(month, 6, 2);
  digits(day, 8, 2);
  return sizeof text;
}

std::string SqliteDatabase::literalOf(const Value& v) {
  return SqlLiteral(v, v.isDate() ? storedDate(v.asDate()) : std::string());
}

std::string SqliteDatabase::textPrefixTest(const std::string& column, const std::string& param) const {
  return "substr(" + column + ", 1, length(" + param + ")) = " + param;
}

}  // namespace platform::data
