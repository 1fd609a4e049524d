// Work areas: keyset navigation in index orders (each step asks for the rows after the current key,
// a batch at a time), filters as SQL conditions or as compiled tests, and the checked writes of locked
// rows.
#include "platform/data/WorkArea.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <thread>
#include <utility>

#include "platform/core/Codepage.h"
#include "platform/core/Text.h"
#include "platform/data/Areas.h"
#include "platform/data/DataLayer.h"
#include "platform/data/JoinedWorkTable.h"
#include "platform/data/KolumnySystemowe.h"
#include "platform/data/QueryText.h"
#include "platform/data/StoredNumber.h"
#include "platform/data/WorkTables.h"

namespace platform::data {
namespace {

const char* TypeName(char type) {
  switch (type) {
    case 'C':
    case 'M':
      return "tekst";
    case 'N':
      return "liczbę";
    case 'D':
      return "datę";
    default:
      return "wartość logiczną";
  }
}

// Whether a row's ROK is the year; a whole number is compared without a conversion (row after row).
bool OfYear(const Value& rok, int year) {
  if (rok.isNumber() && rok.asNumber().scale() == 0) return rok.asNumber().mantissa() == year;
  return rok.toInt() == year;
}

// On the server that day marks the empty date: stored, it would come back empty.
const Date kDzienPustejDaty = Date::fromYmd(1, 1, 1);

// Whether storedValue would give the value as it stands (so that it need not be made again).
bool InStoredForm(const ColumnDef& d, const Value& v) {
  switch (d.type) {
    case 'C': {
      if (!v.isText()) return false;
      const std::string& text = v.asText();
      return text.size() <= static_cast<size_t>(d.width) && RTrimView(text).size() == text.size() &&
             IsValidUtf8(text);
    }
    case 'M':
      return v.isText() && IsValidUtf8(v.asText());
    case 'N': {
      if (!v.isNumber()) return false;
      const Decimal& n = v.asNumber();
      return n.scale() <= d.decimals && FitsWidth(n, d.decimals, d.width);
    }
    case 'D':
      return v.isDate();
    default:
      return v.isLogical();
  }
}

// Whether put stores the value as it stands: in its stored form, and not the day put refuses.
bool PutAsItStands(const ColumnDef& d, const Value& v) {
  return InStoredForm(d, v) && !(d.type == 'D' && v.asDate() == kDzienPustejDaty);
}

constexpr int kMaxBatch = 1024;

}  // namespace

WorkArea::WorkArea(Location loc) : loc_(std::move(loc)) {}

WorkArea::~WorkArea() {
  try {
    close();
  } catch (...) {
    // an area dropped while unwinding: its changes are lost with the operation that failed
  }
}

std::unique_ptr<WorkArea> WorkArea::openTable(const Location& loc) {
  static std::map<const TableDef*, std::shared_ptr<const Layout>> layouts;
  std::unique_ptr<WorkArea> area(new WorkArea(loc.def->work ? OpenWorkTable(loc) : loc));
  area->ownsWorkTable_ = loc.def->work;
  auto& layout = layouts[loc.def];
  if (!layout) {
    std::vector<Column> cols;
    for (const ColumnDef& c : loc.def->columns) cols.push_back({c.name, &c, false});
    cols.push_back({std::string(platform::data::kKolumnaId), nullptr, true});
    layout = makeLayout(std::move(cols));
  }
  area->layout_ = layout;
  area->read_.assign(layout->columns.size(), false);
  area->row_ = Row();
  area->goTop();
  return area;
}

std::unique_ptr<WorkArea> WorkArea::openQuery(const Location& loc, std::unique_ptr<Cursor> cursor,
                                              const std::string& text) {
  // Only an optimisation: the layout of a query text is made once.
  static std::unordered_map<std::string, std::shared_ptr<const Layout>> layouts;
  std::unique_ptr<WorkArea> area(new WorkArea(loc));
  std::string key;
  if (!text.empty()) {
    key = std::string(loc.db->isServer() ? "S:" : "F:") +
          std::to_string(reinterpret_cast<uintptr_t>(loc.def)) + ":" + text;
    auto it = layouts.find(key);
    if (it != layouts.end() && static_cast<int>(it->second->columns.size()) == cursor->columnCount())
      area->layout_ = it->second;
  }
  if (!area->layout_) {
    std::vector<Column> cols;
    for (int i = 0; i < cursor->columnCount(); ++i) {
      std::string name = cursor->columnName(i);
      bool isId = name == platform::data::kKolumnaId;
      cols.push_back({name, !isId && loc.def ? loc.def->column(name) : nullptr, isId});
    }
    area->layout_ = makeLayout(std::move(cols));
    if (!key.empty()) {
      if (layouts.size() > 4000) layouts.clear();
      layouts[key] = area->layout_;
    }
  }
  area->row_ = Row();
  area->cursor_ = std::move(cursor);
  area->eof_ = false;
  return area;
}

std::shared_ptr<const WorkArea::Layout> WorkArea::makeLayout(std::vector<Column> columns) {
  static std::atomic<uint64_t> serials{0};
  auto layout = std::make_shared<Layout>();
  layout->serial = ++serials;
  layout->columns = std::move(columns);
  for (size_t i = 0; i < layout->columns.size(); ++i) {
    const Column& c = layout->columns[i];
    layout->byName.emplace(c.name, static_cast<int>(i) + 1);
    if (c.isId) layout->idPos = static_cast<int>(i) + 1;
    if (c.name == platform::data::kKolumnaRok) layout->rokPos = static_cast<int>(i) + 1;
    layout->emptyRow.push_back(c.def ? EmptyOf(*c.def) : c.isId ? Value(0) : Value());
  }
  return layout;
}

// --- SQL of table areas ---------------------------------------------------------------------------------

std::vector<std::string> WorkArea::selectColumns(const std::vector<bool>* kept) const {
  // A cell the page leaves out is not named either, where the engine's pages leave cells out (SQLite):
  // the page puts the columns named in their places (Database::page).
  const bool leaveOut = kept && !loc_.db->isServer();
  std::vector<std::string> out;
  out.reserve(layout_->columns.size());
  for (size_t i = 0; i < layout_->columns.size(); ++i) {
    const Column& c = layout_->columns[i];
    if (leaveOut && !c.isId && !(*kept)[i]) continue;
    out.push_back(c.name);
  }
  return out;
}

std::string WorkArea::baseWhere() const {
  std::string out;
  if (loc_.yearScoped)
    out = loc_.db->quoteIdent(platform::data::kKolumnaRok) + " = " + std::to_string(loc_.year);
  if (!filterSql_.empty()) {
    if (!out.empty()) out += " AND ";
    out += "(" + TranslateSql(filterSql_, *loc_.db) + ")";
  }
  if (!filterBounds_.empty()) {
    if (!out.empty()) out += " AND ";
    // An order that begins with a bounded column reads the bounded rows in order from its own index.
    bool leads = false;
    if (order_ != 0) {
      const std::string& first = loc_.def->index(order_)->columns.front();
      leads = std::find(boundColumns_.begin(), boundColumns_.end(), Upper(first)) != boundColumns_.end();
    }
    out += boundsByIndex_ || leads || filterBoundsScanned_.empty() ? filterBounds_ : filterBoundsScanned_;
  }
  return out;
}

// The bounds on number and date columns as SQL over the stored values. A number is read back rounded to
// its column's places, so a stored value within half the last place of a bound's value reads as it.
std::string WorkArea::boundsSql(const std::vector<FilterBound>& bounds,
                                const std::function<std::string(const std::string&)>& columnSql) const {
  Database& db = *loc_.db;
  std::string out;
  auto add = [&](const std::string& column, const char* op, const Value& v) {
    if (!out.empty()) out += " AND ";
    out += columnSql(column) + " " + op + " " + db.literal(v);
  };
  for (const FilterBound& b : bounds) {
    const std::string alias = Upper(b.alias);
    if (!alias.empty() && alias != "FIELD" && alias != loc_.def->name) continue;
    const int pos = fieldPos(b.field);
    const ColumnDef* def = pos ? column(pos).def : nullptr;
    if (!def) continue;
    using Op = FilterBound::Op;
    if (def->type == 'N' && b.value.isNumber()) {
      const Decimal half = Decimal::fromUnits(5, def->decimals + 1);
      const Decimal v = b.value.asNumber();
      if (b.op == Op::Eq || b.op == Op::Gt || b.op == Op::Ge) add(def->name, ">=", Value(v - half));
      if (b.op == Op::Eq || b.op == Op::Lt || b.op == Op::Le) add(def->name, "<=", Value(v + half));
    } else if (def->type == 'D' && b.value.isDate()) {
      static const char* ops[] = {"=", "<", "<=", ">", ">="};
      add(def->name, ops[static_cast<int>(b.op)], b.value);
    }
  }
  return out.empty() ? out : "(" + out + ")";
}

std::vector<int> WorkArea::keyPositions() const {
  std::vector<int> keys;
  if (order_ != 0) {
    for (const std::string& c : loc_.def->index(order_)->columns) keys.push_back(fieldPos(c));
  }
  keys.push_back(layout_->idPos);
  return keys;
}

Value WorkArea::Row::get(const Layout& layout, int pos) const {
  for (const auto& [p, v] : changed_) {
    if (p != pos) continue;
    // written as stored, without the padding: given it when read, not on every write
    const ColumnDef* def = layout.columns[static_cast<size_t>(pos - 1)].def;
    return def && def->type == 'C' && v.isText() ? Value(PadText(v.asText(), def->width)) : v;
  }
  const size_t i = static_cast<size_t>(pos - 1);
  if (copied_) {
    if (const StoredCell* cell = copiedCell(pos)) return CellValue(*cell, *layout.columns[i].def, true);
  }
  if (page_) return page_->get(index_, pos - 1, layout.columns[i].def);
  return values_.empty() ? layout.emptyRow[i] : values_[i];
}

namespace {

template <typename T>
T ValueAs(const Value& v);
template <>
Decimal ValueAs(const Value& v) {
  return NumberOf(v);
}
template <>
std::string ValueAs(const Value& v) {
  return TextOf(v);
}
template <>
Date ValueAs(const Value& v) {
  return DateOf(v);
}

// A value put, kept as stored: a text of a C column is read padded.
template <typename T>
T PendingAs(const Value& v, const ColumnDef*) {
  return ValueAs<T>(v);
}
template <>
std::string PendingAs(const Value& v, const ColumnDef* def) {
  return def && def->type == 'C' && v.isText() ? PadText(v.asText(), def->width) : TextOf(v);
}

// A copied cell as ValueAs gives its CellValue; a number or a date made without the value (a rule reads
// back the row it is appending, cell after cell).
template <typename T>
T CopiedAs(const StoredCell& cell, const ColumnDef& def) {
  return ValueAs<T>(CellValue(cell, def, true));
}
template <>
Decimal CopiedAs(const StoredCell& cell, const ColumnDef& def) {
  if (cell.real) return RealToDecimal(cell.d, def.decimals);
  if (!cell.text && def.type != 'L') return Decimal(cell.i);
  return ValueAs<Decimal>(CellValue(cell, def, true));
}
template <>
Date CopiedAs(const StoredCell& cell, const ColumnDef& def) {
  if (cell.text && def.type == 'D') return Date::fromDtos(cell.view());
  return ValueAs<Date>(CellValue(cell, def, true));
}

}  // namespace

template <typename T>
T WorkArea::Row::read(const Layout& layout, int pos) const {
  const auto i = static_cast<size_t>(pos - 1);
  const ColumnDef* def = layout.columns[i].def;
  for (const auto& [p, v] : changed_) {
    if (p == pos) return PendingAs<T>(v, def);
  }
  if (copied_) {
    if (const StoredCell* cell = copiedCell(pos)) return CopiedAs<T>(*cell, *def);
  }
  if (page_) {
    T out;
    page_->read(index_, pos - 1, def, out);  // the cell is there: the row was made whole before a read
    return out;
  }
  return ValueAs<T>(values_.empty() ? layout.emptyRow[i] : values_[i]);
}

bool WorkArea::Row::isEmpty(const Layout& layout, int pos) const {
  const ColumnDef* def = layout.columns[static_cast<size_t>(pos - 1)].def;
  if (!def) return false;
  for (const auto& [p, v] : changed_) {
    if (p == pos) return IsEmptyOfType(def->type, v);  // the padding changes no blank text
  }
  if (copied_ && copiedCell(pos)) return false;
  const size_t i = static_cast<size_t>(pos - 1);
  if (page_) return page_->isEmpty(index_, pos - 1, def);
  return IsEmptyOfType(def->type, values_.empty() ? layout.emptyRow[i] : values_[i]);
}

bool WorkArea::Row::has(int pos) const {
  if (!page_ || !values_.empty()) return true;
  for (const auto& change : changed_) {
    if (change.first == pos) return true;
  }
  return page_->has(index_, pos - 1);
}

const StoredCell* WorkArea::Row::copiedCell(int pos) const {
  const std::vector<StoredCell>& cells = copied_->cells;
  const auto at = std::lower_bound(cells.begin(), cells.end(), pos,
                                   [](const StoredCell& cell, int p) { return cell.to < p; });
  return at != cells.end() && at->to == pos ? &*at : nullptr;
}

const StoredCell* WorkArea::Row::copiedAt(int pos) const {
  if (!copied_) return nullptr;
  for (const auto& change : changed_) {
    if (change.first == pos) return nullptr;
  }
  return copiedCell(pos);
}

bool WorkArea::Row::filled(const Layout& layout, const CellCopy* cells, size_t count, Fields& out) const {
  if (page_) return page_->filled(index_, cells, count, out);
  if (copied_) {
    for (size_t k = 0; k < count; ++k) KeepFilled(cells[k], get(layout, cells[k].from + 1), out);
    return true;
  }
  const std::vector<Value>& values = values_.empty() ? layout.emptyRow : values_;
  for (size_t k = 0; k < count; ++k) {
    const Value& v = values[static_cast<size_t>(cells[k].from)];
    if (!IsEmptyOfType(cells[k].type, v)) out.emplace_back(cells[k].to, v);
  }
  return true;
}

bool WorkArea::Row::keptCells(const CellCopy* cells, size_t count, StoredCells& kept, Fields& out) const {
  if (!page_->keptCells(index_, cells, count, kept.cells, out)) return false;
  if (!kept.cells.empty()) kept.page = page_;
  return true;
}

void WorkArea::Row::refill(std::shared_ptr<const RowPage> page) {
  page_ = std::move(page);
  index_ = 0;
  inPlace_ = page_->inPlace(0);
}

void WorkArea::Row::set(const Layout& layout, int pos, Value value) {
  if (values_.empty()) {
    for (auto& [p, v] : changed_) {
      if (p == pos) {
        v = std::move(value);
        return;
      }
    }
    if (changed_.size() < kFewChanges) {
      if (changed_.empty()) changed_.reserve(kFewChanges);
      changed_.emplace_back(pos, std::move(value));
      return;
    }
    // many: every value, read once
    std::vector<Value> values;
    values.reserve(layout.columns.size());
    for (int p = 1; p <= static_cast<int>(layout.columns.size()); ++p) values.push_back(get(layout, p));
    values_ = std::move(values);
    page_.reset();
    inPlace_ = {};
    changed_.clear();
    copied_.reset();
  }
  const ColumnDef* def = layout.columns[static_cast<size_t>(pos - 1)].def;
  if (def && def->type == 'C' && value.isText()) value = Value(PadText(value.asText(), def->width));
  values_[static_cast<size_t>(pos - 1)] = std::move(value);
}

std::vector<WorkArea::Row> WorkArea::fetch(const Row* after, bool forward, int limit,
                                           const std::vector<bool>* kept) {
  return fetchWhere(after, forward, limit, {}, {}, true, kept);
}

std::vector<WorkArea::Row> WorkArea::fetchWhere(const Row* after, bool forward, int limit,
                                                const std::string& extra, const Params& extraParams,
                                                bool scoped, const std::vector<bool>* kept) {
  Database& db = *loc_.db;
  std::vector<int> keys = keyPositions();
  Params params = extraParams;
  std::string where = scoped ? baseWhere() : std::string();
  auto add = [&](const std::string& cond) {
    if (cond.empty()) return;
    if (!where.empty()) where += " AND ";
    where += cond;
  };
  add(extra);
  std::string keyList, order;
  for (size_t i = 0; i < keys.size(); ++i) {
    if (i) {
      keyList += ", ";
      order += ", ";
    }
    std::string col = db.quoteIdent(layout_->columns[static_cast<size_t>(keys[i] - 1)].name);
    keyList += col;
    order += col + (forward ? "" : " DESC");
  }
  if (after) {
    std::string marks;
    for (size_t i = 0; i < keys.size(); ++i) {
      params.push_back(after->get(*layout_, keys[i]));
      if (i) marks += ", ";
      marks += db.placeholder(static_cast<int>(params.size()));
    }
    add("(" + keyList + ") " + (forward ? ">" : "<") + " (" + marks + ")");
  }
  std::string rest = "FROM " + db.quoteIdent(loc_.table);
  if (!where.empty()) rest += " WHERE " + where;
  rest += " ORDER BY " + order + " LIMIT " + std::to_string(limit);
  auto page = db.columnsPage(selectColumns(kept), rest, params, true, kept);
  std::vector<Row> rows;
  rows.reserve(static_cast<size_t>(page->rowCount()));
  for (int i = 0; i < page->rowCount(); ++i) rows.emplace_back(page, i);
  return rows;
}

std::vector<WorkArea::Row> WorkArea::fetchById(long long id) {
  Database& db = *loc_.db;
  // An ORDER BY here would let the server's planner walk the order's index for the one row.
  auto page = db.columnsPage(selectColumns(),
                             "FROM " + db.quoteIdent(loc_.table) + " WHERE " +
                                 db.quoteIdent(platform::data::kKolumnaId) + " = " + db.placeholder(1),
                             {Value(id)}, true, nullptr);
  std::vector<Row> rows;
  if (page->rowCount() > 0) rows.emplace_back(page, 0);
  return rows;
}

bool WorkArea::passes(Row& row) {
  if (!filterFn_) return true;
  // The test reads the selected area's current row: this area, standing on the candidate.
  std::swap(row_, row);
  bool eof = eof_;
  eof_ = false;
  int selected = Wybrany();
  bool ok = false;
  try {
    Wybierz(number_);
    ok = filterFn_();
  } catch (...) {
    std::swap(row_, row);
    eof_ = eof;
    Wybierz(selected);
    throw;
  }
  std::swap(row_, row);
  eof_ = eof;
  Wybierz(selected);
  return ok;
}

void WorkArea::becomeRow(Row row) {
  row_ = std::move(row);
  eof_ = false;
  bof_ = false;
  stepFrom_ = 0;
}

void WorkArea::becomeEof() {
  row_ = Row();
  eof_ = true;
  stepFrom_ = 0;
}

void WorkArea::invalidate() {
  ahead_.clear();
  behind_.clear();
  aheadEnd_.reset();
  behindEnd_.reset();
  bufferGeneration_ = WriteGeneration();
  aheadBatch_ = behindBatch_ = firstBatch_;
  stepFrom_ = 0;
}

void WorkArea::setFirstBatch(int rows) { firstBatch_ = rows > 0 ? std::min(rows, kMaxBatch) : kFirstBatch; }

// Steps through a buffer of rows read in one direction: rows are fetched a batch at a time (batches
// growing while the walk goes on), the row left behind joins the other direction's buffer, so that
// stepping back and forth over a page reads it once.
bool WorkArea::step(bool forward, bool fromEdge) {
  // A write since: the row left may have moved or gone, so the step tells nothing of where it came from.
  const bool written = WrittenSince(loc_.db, loc_.table, bufferGeneration_, writeNote_);
  if (written) {
    invalidate();
    if (eof_) fromEdge = true;
  }
  if (fromEdge) invalidate();
  std::deque<Row>& buffer = forward ? ahead_ : behind_;
  std::optional<Row>& end = forward ? aheadEnd_ : behindEnd_;
  int& batch = forward ? aheadBatch_ : behindBatch_;
  while (true) {
    if (buffer.empty()) {
      const Row* from = end ? &*end : fromEdge ? nullptr : &row_;
      auto rows = fetch(from, forward, batch, walkColumns());
      batch = std::min(batch * 4, kMaxBatch);
      if (rows.empty()) return false;
      end = rows.back();
      for (auto& r : rows) buffer.push_back(std::move(r));
    }
    Row r = std::move(buffer.front());
    buffer.pop_front();
    if (passes(r)) {
      const long long from = eof_ || fromEdge || written ? 0 : currentId();
      if (!eof_ && !fromEdge) {
        std::deque<Row>& other = forward ? behind_ : ahead_;
        other.push_front(std::move(row_));
        // Kept within two batches, a long walk's memory flat: trimmed a batch at a time, so that the far
        // end is copied once a batch rather than at every step.
        if (other.size() > 2 * static_cast<size_t>(kMaxBatch)) {
          other.erase(other.begin() + kMaxBatch, other.end());
          (forward ? behindEnd_ : aheadEnd_) = other.back();
        }
      }
      becomeRow(std::move(r));
      stepFrom_ = from;
      stepBackward_ = !forward;
      return true;
    }
  }
}

const std::vector<bool>* WorkArea::walkColumns() {
  if (!readAny_) return nullptr;  // nothing read yet: the first batch is copied whole
  walkColumns_.assign(read_.begin(), read_.end());
  for (int pos : keyPositions()) walkColumns_[static_cast<size_t>(pos - 1)] = true;
  return &walkColumns_;
}

void WorkArea::completeRow() {
  // The rows buffered lack the column too: they are fetched again with it, not completed one by one.
  ahead_.clear();
  behind_.clear();
  aheadEnd_.reset();
  behindEnd_.reset();
  const long long id = currentId();
  auto rows = fetchById(id);
  if (rows.empty())
    throw DataError("Wiersz " + std::to_string(id) + " tabeli " + loc_.def->name +
                    " został w międzyczasie usunięty przez innego użytkownika");
  row_.refill(std::move(rows.front()).page());
}

bool WorkArea::forward(bool fromStart) { return step(true, fromStart); }
bool WorkArea::backward(bool fromEnd) { return step(false, fromEnd); }

// --- navigation ------------------------------------------------------------------------------------------

void WorkArea::requireTable(const char* what) const {
  if (isQuery()) throw DataError(std::string("Operacja ") + what + " nie dotyczy wyniku zapytania");
}

void WorkArea::goTop() {
  requireTable("GoTop");
  flush();
  invalidate();
  bof_ = false;
  if (!forward(true)) {
    becomeEof();
    bof_ = true;
  }
}

void WorkArea::goBottom() {
  requireTable("GoBottom");
  flush();
  invalidate();
  bof_ = false;
  if (!backward(true)) {
    becomeEof();
    bof_ = true;
  }
}

void WorkArea::skip(long long rows) {
  flush();
  if (isQuery()) {
    for (long long i = 0; i < rows; ++i) {
      firstKept_ = true;
      if (!queryNext()) break;
    }
    if (rows < 0) throw DataError("Wynik zapytania przegląda się tylko do przodu");
    return;
  }
  if (rows == 0) {
    if (!eof_ && !reload()) becomeEof();
    return;
  }
  bof_ = false;
  if (rows > 0) {
    for (long long i = 0; i < rows && !eof_; ++i) {
      if (!forward(false)) becomeEof();
    }
    return;
  }
  long long n = -rows;
  if (eof_) {
    if (!backward(true)) {
      bof_ = true;
      return;
    }
    --n;
  }
  for (long long i = 0; i < n; ++i) {
    if (!backward(false)) {
      bof_ = true;
      return;
    }
  }
}

long long WorkArea::currentId() const {
  if (eof_ || layout_->idPos == 0) return 0;
  if (changes_.empty() && !cursor_ && row_.pageAlone()) {  // a walk's row: its ID where its page keeps it
    noteRead(layout_->idPos);
    long long id;
    if (row_.wholeInPlace(layout_->idPos, id)) return id;
  }
  return get(layout_->idPos).toInt();
}

long long WorkArea::storedRowId() const {
  if (readOnly_) return cursor_ && !eof_ ? cursor_->sourceRowId() : 0;
  if (appending_ || !changes_.empty() || (isQuery() && !loc_.db->isServer())) return 0;
  return currentId();
}

long long WorkArea::recNo() {
  if (appending_) flush();
  return currentId();
}

bool WorkArea::goTo(long long id) {
  if (isQuery()) throw DataError("Przejście do rekordu dotyczy tabeli, nie wyniku zapytania");
  flush();
  invalidate();
  bof_ = false;
  auto rows = fetchById(id);
  if (rows.empty()) {
    becomeEof();
    return false;
  }
  becomeRow(std::move(rows.front()));
  return true;
}

bool WorkArea::reload() {
  Database& db = *loc_.db;
  std::vector<int> positions;
  std::string list;
  for (size_t i = 0; i < layout_->columns.size(); ++i) {
    if (!layout_->columns[i].def && !layout_->columns[i].isId) continue;
    positions.push_back(static_cast<int>(i));
    if (!list.empty()) list += ", ";
    list += db.quoteIdent(layout_->columns[i].name);
  }
  auto page = db.page("SELECT " + list + " FROM " + db.quoteIdent(loc_.table) + " WHERE " +
                          db.quoteIdent(platform::data::kKolumnaId) + " = " + db.placeholder(1),
                      {Value(currentId())});
  if (page->rowCount() == 0) return false;
  for (size_t k = 0; k < positions.size(); ++k) {
    const int i = positions[k];
    row_.set(*layout_, i + 1,
             page->get(0, static_cast<int>(k), layout_->columns[static_cast<size_t>(i)].def));
  }
  return true;
}

long long WorkArea::lastRec() {
  requireTable("LastRec");
  Database& db = *loc_.db;
  std::string sql = "SELECT COUNT(*) FROM " + db.quoteIdent(loc_.table);
  if (loc_.yearScoped)
    sql += " WHERE " + db.quoteIdent(platform::data::kKolumnaRok) + " = " + std::to_string(loc_.year);
  auto c = db.page(sql, {});
  return c->rowCount() ? c->get(0, 0, nullptr).toInt() : 0;
}

void WorkArea::setOrder(int index) {
  requireTable("UstawPorzadek");
  if (index != 0 && !loc_.def->index(index))
    throw DataError("Tabela " + loc_.def->name + " nie ma porządku " + std::to_string(index));
  flush();
  order_ = index;
  invalidate();
}

bool WorkArea::seek(const Params& key) {
  requireTable("Seek");
  if (order_ == 0) throw DataError("Szukanie w tabeli " + loc_.def->name + " wymaga porządku indeksowego");
  const IndexDef& index = *loc_.def->index(order_);
  if (key.empty() || key.size() > index.columns.size())
    throw DataError("Klucz szukania w tabeli " + loc_.def->name + " ma złą liczbę wartości");
  flush();
  invalidate();
  bof_ = false;
  Database& db = *loc_.db;
  std::string cond;
  Params params;
  // A text key's last value is a beginning: where texts sort by their bytes, those that begin with it
  // follow it in the index, from it on, and the first one that does not ends them (a range of the
  // index, however large the table).
  int prefixPos = 0;
  std::string prefix;
  for (size_t i = 0; i < key.size(); ++i) {
    const int pos = fieldPos(index.columns[i]);
    const Column& c = column(pos);
    Value v = key[i];
    if (!cond.empty()) cond += " AND ";
    std::string col = db.quoteIdent(c.name);
    bool isPrefix = i + 1 == key.size() && c.def->type == 'C' && v.isText();
    if (isPrefix) v = Value(RTrim(v.asText()));
    params.push_back(v);
    std::string mark = db.placeholder(static_cast<int>(params.size()));
    if (!isPrefix) {
      cond.append(col).append(" = ").append(mark);
    } else if (db.textsInByteOrder()) {
      cond.append(col).append(" >= ").append(mark);
      prefixPos = pos;
      prefix = v.asText();
    } else {
      cond += db.textPrefixTest(col, mark);
    }
  }
  Row from;
  bool start = true;
  while (true) {
    // Without a filter the first row at the key answers; with one, a batch of candidates. Only the
    // columns read so far are copied, as in a walk.
    auto rows =
        fetchWhere(start ? nullptr : &from, true, filterFn_ ? 16 : 1, cond, params, true, walkColumns());
    if (rows.empty()) break;
    from = rows.back();
    start = false;
    for (auto& r : rows) {
      if (prefixPos && !StartsWith(r.get(*layout_, prefixPos).asText(), prefix)) {
        becomeEof();
        return false;
      }
      if (passes(r)) {
        becomeRow(std::move(r));
        return true;
      }
    }
  }
  becomeEof();
  return false;
}

void WorkArea::setFilter(std::string_view condition) {
  requireTable("UstawFiltr");
  flush();
  if (loc_.db->isServer()) return setSqlCondition(std::string(condition));
  const bool none = condition.find_first_not_of(" \t") == std::string_view::npos;
  CompiledFilter compiled = none ? CompiledFilter() : KompilujFiltr(condition);
  // The filter stays the test of every row; the engine is only spared the rows it would refuse.
  const std::vector<FilterBound> found = none ? std::vector<FilterBound>() : GraniceFiltru(condition);
  Database& db = *loc_.db;
  std::string bounds = boundsSql(found, [&](const std::string& c) { return db.quoteIdent(c); });
  // SQLite's unary plus: the same value, which no index answers.
  std::string scanned = boundsSql(found, [&](const std::string& c) { return "+" + db.quoteIdent(c); });
  filterSql_.clear();
  filterFn_ = std::move(compiled);
  filterBounds_ = std::move(bounds);
  filterBoundsScanned_ = std::move(scanned);
  chooseBoundsPlan(found);
  goTop();
}

// Rows in an order other than the index's come from the index's answer sorted anew for every batch (the
// rest of the passing rows each time: a walk's time grew with the square of them), or from the order's
// own scan testing the bounds on each row it meets (the whole table once). The index is kept while the
// passing rows are few enough that its sorts cost less than that scan.
void WorkArea::chooseBoundsPlan(const std::vector<FilterBound>& bounds) {
  boundColumns_.clear();
  boundsByIndex_ = true;
  if (filterBounds_.empty()) return;
  for (const FilterBound& b : bounds) {
    const int pos = fieldPos(b.field);
    if (pos && column(pos).def) boundColumns_.push_back(column(pos).name);
  }
  bool indexed = false;
  for (const IndexDef& i : loc_.def->indexes) {
    if (!i.columns.empty() && std::find(boundColumns_.begin(), boundColumns_.end(),
                                        Upper(i.columns.front())) != boundColumns_.end())
      indexed = true;
  }
  if (!indexed) return;
  Database& db = *loc_.db;
  const std::string table = db.quoteIdent(loc_.table);
  std::string where = filterBounds_;
  if (loc_.yearScoped) where = db.quoteIdent("ROK") + " = " + std::to_string(loc_.year) + " AND " + where;
  auto passing = db.page("SELECT COUNT(*) FROM " + table + " WHERE " + where, {});
  auto highest = db.page("SELECT MAX(" + db.quoteIdent("ID") + ") FROM " + table, {});
  const double m = passing->rowCount() ? static_cast<double>(passing->get(0, 0, nullptr).toInt()) : 0;
  const double n = highest->rowCount() && !highest->isNull(0, 0)
                       ? static_cast<double>(highest->get(0, 0, nullptr).toInt())
                       : 0;
  // A row the index finds costs about eight of a scan's; each batch re-reads the rest of the passing rows.
  boundsByIndex_ = 8 * (m * m / (2.0 * kMaxBatch) + 4 * m) <= n;
}

void WorkArea::setFilter(CompiledFilter filter) {
  requireTable("UstawFiltr");
  flush();
  filterSql_.clear();
  filterBounds_.clear();
  filterBoundsScanned_.clear();
  filterFn_ = std::move(filter);
  goTop();
}

void WorkArea::setSqlCondition(std::string condition) {
  requireTable("UstawFiltr");
  flush();
  // A condition the engine refuses leaves the filter as it was, not one that fails every later move.
  std::string previousSql = std::exchange(filterSql_, std::move(condition));
  CompiledFilter previousFn = std::exchange(filterFn_, nullptr);
  std::string previousBounds = std::exchange(filterBounds_, std::string());
  std::string previousScanned = std::exchange(filterBoundsScanned_, std::string());
  try {
    goTop();
  } catch (...) {
    filterSql_ = std::move(previousSql);
    filterFn_ = std::move(previousFn);
    filterBounds_ = std::move(previousBounds);
    filterBoundsScanned_ = std::move(previousScanned);
    goTop();
    throw;
  }
}

long long WorkArea::ordKeyNo() {
  requireTable("OrdKeyNo");
  if (eof_) return 0;
  if (!filterFn_) return countUpToKey(baseWhere());
  // A compiled filter is known only row by row: count the passing rows up to this one.
  long long id = currentId();
  Row from;
  bool start = true;
  long long count = 0;
  while (true) {
    auto rows = fetch(start ? nullptr : &from, true, kMaxBatch);
    if (rows.empty()) break;
    from = rows.back();
    start = false;
    for (auto& r : rows) {
      bool isHere = r.get(*layout_, layout_->idPos).toInt() == id;
      if (passes(r)) ++count;
      if (isHere) return count;
    }
  }
  return count;
}

long long WorkArea::ordKeyNo(std::string_view sqlCondition) {
  requireTable("OrdKeyNo");
  if (eof_) return 0;
  std::string where;
  if (loc_.yearScoped)
    where = loc_.db->quoteIdent(platform::data::kKolumnaRok) + " = " + std::to_string(loc_.year) + " AND ";
  return countUpToKey(where + "(" + TranslateSql(sqlCondition, *loc_.db) + ")");
}

std::vector<std::vector<Value>> WorkArea::groupSums(std::string_view sqlCondition,
                                                    const std::vector<std::string>& groups,
                                                    const std::vector<std::string>& sums) {
  requireTable("SumujGrupami");
  flush();
  Database& db = *loc_.db;
  std::string where;
  if (loc_.yearScoped)
    where = db.quoteIdent(platform::data::kKolumnaRok) + " = " + std::to_string(loc_.year) + " AND ";
  where += "(" + TranslateSql(sqlCondition, db) + ")";
  std::string list, groupList;
  for (const std::string& g : groups) {
    const std::string e = TranslateSql(g, db);
    list += (list.empty() ? "" : ", ") + e;
    groupList += (groupList.empty() ? "" : ", ") + e;
  }
  for (const std::string& s : sums) list += (list.empty() ? "SUM(" : ", SUM(") + TranslateSql(s, db) + ")";
  list += (list.empty() ? "" : ", ") + std::string("COUNT(*)");
  std::string sql = "SELECT " + list + " FROM " + db.quoteIdent(loc_.table) + " WHERE " + where;
  if (!groupList.empty()) sql += " GROUP BY " + groupList;
  auto page = db.page(sql, {});
  std::vector<std::vector<Value>> out;
  const int columns = static_cast<int>(groups.size() + sums.size()) + 1;
  for (int r = 0; r < page->rowCount(); ++r) {
    std::vector<Value> row;
    row.reserve(static_cast<size_t>(columns));
    for (int c = 0; c < columns; ++c) row.push_back(page->isNull(r, c) ? Value() : page->get(r, c, nullptr));
    // An aggregate of no rows is one row of nothing: no group.
    if (row.back().toNumber().isZero()) continue;
    out.push_back(std::move(row));
  }
  return out;
}

// The rows the condition passes whose key in the current order is not past the current row's.
long long WorkArea::countUpToKey(std::string where) {
  Database& db = *loc_.db;
  std::vector<int> keys = keyPositions();
  std::string keyList, marks;
  Params params;
  for (size_t i = 0; i < keys.size(); ++i) {
    if (i) {
      keyList += ", ";
      marks += ", ";
    }
    keyList += db.quoteIdent(layout_->columns[static_cast<size_t>(keys[i] - 1)].name);
    params.push_back(row_.get(*layout_, keys[i]));
    marks += db.placeholder(static_cast<int>(params.size()));
  }
  where += (where.empty() ? "" : " AND ") + ("(" + keyList + ") <= (" + marks + ")");
  auto c = db.page("SELECT COUNT(*) FROM " + db.quoteIdent(loc_.table) + " WHERE " + where, params);
  return c->rowCount() ? c->get(0, 0, nullptr).toInt() : 0;
}

std::vector<Decimal> WorkArea::sums(const std::vector<std::string>& columns) {
  requireTable("SumujPola");
  flush();
  std::vector<int> positions;
  for (const std::string& name : columns) {
    const int pos = fieldPos(name);
    if (!pos || !column(pos).def || column(pos).def->type != 'N')
      throw DataError("Tabela " + loc_.def->name + " nie ma kolumny liczbowej " + name + " do zsumowania");
    positions.push_back(pos);
  }
  std::vector<Decimal> totals(columns.size());
  if (positions.empty()) return totals;
  if (!filterFn_) {
    Database& db = *loc_.db;
    std::string list;
    for (int pos : positions)
      list += std::string(list.empty() ? "" : ", ") + "SUM(" + db.quoteIdent(column(pos).name) + ")";
    std::string sql = "SELECT " + list + " FROM " + db.quoteIdent(loc_.table);
    if (std::string where = baseWhere(); !where.empty()) sql += " WHERE " + where;
    auto page = db.page(sql, {});
    for (size_t i = 0; i < positions.size(); ++i) {
      if (page->rowCount() && !page->isNull(0, static_cast<int>(i)))
        totals[i] = page->get(0, static_cast<int>(i), column(positions[i]).def).asNumber();
    }
    return totals;
  }
  // A compiled filter is known only row by row.
  std::optional<Row> from;
  while (true) {
    auto rows = fetch(from ? &*from : nullptr, true, kMaxBatch);
    if (rows.empty()) break;
    from = rows.back();
    for (Row& r : rows) {
      if (!passes(r)) continue;
      for (size_t i = 0; i < positions.size(); ++i) totals[i] += r.get(*layout_, positions[i]).asNumber();
    }
  }
  return totals;
}

bool WorkArea::queryNext() {
  if (!isQuery()) {
    skip(1);
    return !eof_;
  }
  if (!firstKept_) {
    firstKept_ = true;
    return !eof_;
  }
  if (eof_) return false;
  flush();
  materialized_ = false;
  if (cursor_ && cursor_->next()) return true;
  cursor_.reset();
  queryDone_ = true;
  becomeEof();
  return false;
}

// --- fields ------------------------------------------------------------------------------------------------

int WorkArea::fieldPos(std::string_view name) const {
  auto it = layout_->byName.find(name);  // mostly written as the dictionary has it
  if (it == layout_->byName.end()) it = layout_->byName.find(Upper(name));
  return it == layout_->byName.end() ? 0 : it->second;
}

// A cell its page left out is read with its row first.
void WorkArea::readyToRead(int pos) const {
  noteRead(pos);
  if (!row_.has(pos)) const_cast<WorkArea*>(this)->completeRow();
}

Value WorkArea::get(int pos) const {
  if (!changes_.empty()) {
    if (const Value* pending = changed(pos)) {
      const ColumnDef* def = layout_->columns[static_cast<size_t>(pos - 1)].def;
      return def && def->type == 'C' ? Value(PadText(pending->asText(), def->width)) : *pending;
    }
  }
  if (cursor_ && !materialized_ && !eof_)
    return cursor_->get(pos - 1, layout_->columns[static_cast<size_t>(pos - 1)].def);
  if (!cursor_ && row_.pageAlone()) {  // a walk's row: a whole number, a logical or a date where kept
    Value v;
    if (row_.valueInPlace(pos, layout_->columns[static_cast<size_t>(pos - 1)].def, v)) {
      noteRead(pos);
      return v;
    }
  }
  readyToRead(pos);
  return row_.get(*layout_, pos);
}

template <typename T>
T WorkArea::readElsewhere(int pos) const {
  const ColumnDef* def = layout_->columns[static_cast<size_t>(pos - 1)].def;
  if (!changes_.empty()) {
    if (const Value* pending = changed(pos)) return PendingAs<T>(*pending, def);
  }
  if (cursor_ && !materialized_ && !eof_) {
    T out;
    cursor_->read(pos - 1, def, out);
    return out;
  }
  readyToRead(pos);
  return row_.read<T>(*layout_, pos);
}
template Decimal WorkArea::readElsewhere(int) const;
template std::string WorkArea::readElsewhere(int) const;
template Date WorkArea::readElsewhere(int) const;

const Value& WorkArea::stored(int pos, Value& made) const {
  if (!changes_.empty()) {
    if (const Value* pending = changed(pos)) return *pending;  // put keeps it as stored
  }
  if (const StoredCell* copied = row_.copiedAt(pos)) {
    made = CellValue(*copied, *layout_->columns[static_cast<size_t>(pos - 1)].def, false);
    return made;
  }
  const ColumnDef* def = layout_->columns[static_cast<size_t>(pos - 1)].def;
  if (def && def->type == 'C') {  // read as get reads it (always a text), the padding dropped in place
    std::string text = read<std::string>(pos);
    text.resize(RTrimView(text).size());
    made = Value(std::move(text));
    return made;
  }
  made = get(pos);
  return made;
}

std::string_view WorkArea::storedText(int pos, std::string& made) const {
  const ColumnDef* def = layout_->columns[static_cast<size_t>(pos - 1)].def;
  if (def && def->type == 'C' && !eof_) {
    if (const Value* pending = changes_.empty() ? nullptr : changed(pos)) {
      if (pending->isText()) return RTrimView(pending->asText());  // put keeps it as stored
    } else if (!cursor_) {
      std::string_view text;
      if (row_.pageAlone() && row_.textInPlace(pos, text)) {
        noteRead(pos);
        return RTrimView(text);
      }
      if (const StoredCell* copied = row_.copiedAt(pos); copied && copied->text)
        return RTrimView(copied->view());
    } else if (!materialized_) {
      std::string_view text;
      if (cursor_->storedText(pos - 1, def, text)) return RTrimView(text);
    }
  }
  made = read<std::string>(pos);
  made.resize(RTrimView(made).size());
  return made;
}

bool WorkArea::isEmpty(int pos) const {
  const ColumnDef* def = layout_->columns[static_cast<size_t>(pos - 1)].def;
  if (!def) return false;
  if (!changes_.empty()) {
    if (const Value* pending = changed(pos)) return IsEmptyOfType(def->type, *pending);
  }
  if (cursor_ && !materialized_ && !eof_) return cursor_->isEmpty(pos - 1, def);
  readyToRead(pos);
  return row_.isEmpty(*layout_, pos);
}

// As get: a walk keeps copying the columns copied. Noted once for a copy, and again when a page has left
// one out all the same.
void WorkArea::noteCopied(const CellCopies& copy) {
  if (read_.empty()) return;
  for (const CellCopy& c : copy.cells) read_[static_cast<size_t>(c.from)] = true;
  readAny_ = true;
  readCopy_ = copy.serial;
}

void WorkArea::filled(const CellCopies& copy, Fields& out) {
  const std::vector<CellCopy>& cells = copy.cells;
  const size_t first = out.size();
  if (cursor_ && !materialized_ && !eof_) {
    cursor_->filled(cells.data(), cells.size(), out);
  } else {
    if (readCopy_ != copy.serial) noteCopied(copy);
    if (!row_.filled(*layout_, cells.data(), cells.size(), out)) {
      noteCopied(copy);
      completeRow();
      row_.filled(*layout_, cells.data(), cells.size(), out);
    }
  }
  if (changes_.empty() && row_.changes().empty()) return;
  // A value written or put since the row was read is the cell's, as get tells it.
  auto again = [&](int pos) {
    const auto c =
        std::find_if(cells.begin(), cells.end(), [&](const CellCopy& k) { return k.from == pos - 1; });
    if (c == cells.end()) return;
    const auto read = std::find_if(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(),
                                   [&](const std::pair<int, Value>& f) { return f.first == c->to; });
    if (read != out.end()) out.erase(read);
    KeepFilled(*c, get(pos), out);
  };
  for (const auto& change : row_.changes()) again(change.first);
  for (const auto& change : changes_) again(change.first);
}

void WorkArea::keptCells(const CellCopies& copy, StoredCells& kept, Fields& out) {
  kept.clear();
  if ((cursor_ && !materialized_) || eof_ || !row_.page() || !changes_.empty() || !row_.changes().empty()) {
    filled(copy, out);
    return;
  }
  const std::vector<CellCopy>& cells = copy.byTarget;
  kept.cells.reserve(cells.size());
  if (readCopy_ != copy.serial) noteCopied(copy);
  if (!row_.keptCells(cells.data(), cells.size(), kept, out)) {
    noteCopied(copy);
    completeRow();
    row_.keptCells(cells.data(), cells.size(), kept, out);
  }
}

Value WorkArea::storedValue(int pos, const Value& v) const {
  const ColumnDef& d = *layout_->columns[static_cast<size_t>(pos - 1)].def;
  auto where = [&] { return "kolumny " + d.name + " tabeli " + loc_.def->name; };  // for a refusal only
  auto wrongType = [&]() -> DataError {
    return DataError("Do " + where() + " można zapisać " + TypeName(d.type) + ", a podano " +
                     v.debugString());
  };
  // Texts are UTF-8 inside; bytes of another program's code page must be converted where they come in.
  if (v.isText() && !IsValidUtf8(v.asText())) throw NotUtf8(where(), v.asText());
  switch (d.type) {
    case 'C': {
      if (v.isNil()) return Value(std::string());
      if (!v.isText()) throw wrongType();
      const std::string_view text = RTrimView(v.asText());
      // no more characters than bytes: only a text of more bytes than the width is counted
      size_t length = text.size() > static_cast<size_t>(d.width) ? Utf8Length(text) : text.size();
      if (length > static_cast<size_t>(d.width))
        throw DataError("Tekst \"" + std::string(text) + "\" jest za długi dla " + where() +
                        ": mieści się w niej " + std::to_string(d.width) + " znaków, a tekst ma ich " +
                        std::to_string(length) + ".");
      return Value(text);
    }
    case 'M':
      if (v.isNil()) return Value(std::string());
      if (!v.isText()) throw wrongType();
      return v;
    case 'N': {
      if (v.isNil()) return Value(Decimal());
      if (!v.isNumber()) throw wrongType();
      const Decimal& n = v.asNumber();
      if (n.scale() > d.decimals)
        throw DataError("Liczba " + n.toString() + " ma za dużo miejsc po przecinku dla " + where() +
                        ": najwyżej " + std::to_string(d.decimals) + ".");
      if (!FitsWidth(n, d.decimals, d.width))
        throw DataError("Liczba " + n.toString() + " nie mieści się w " + where() +
                        ": szerokość kolumny to " + std::to_string(d.width) + " znaków.");
      return v;
    }
    case 'D':
      if (v.isNil()) return Value(Date());
      if (!v.isDate()) throw wrongType();
      if (v.asDate() == kDzienPustejDaty)
        throw DataError("Daty 01.01.0001 nie można zapisać do " + where() +
                        ": baza danych oznacza nią datę pustą.");
      return v;
    default:
      if (v.isNil()) return Value(false);
      if (!v.isLogical()) throw wrongType();
      return v;
  }
}

void WorkArea::put(int pos, std::string_view name, const Value& value) {
  try {
    auto table = [&] { return loc_.def ? loc_.def->name : std::string("zapytania"); };  // for a refusal only
    if (pos == 0) throw DataError("Tabela " + table() + " nie ma kolumny " + std::string(name));
    const Column& c = column(pos);
    if (c.isId) throw DataError("Kolumny ID tabeli " + table() + " nie zapisuje się: nadaje ją baza danych");
    if (!c.def || !loc_.def) throw DataError("Kolumny " + c.name + " wyniku zapytania nie można zapisać");
    if (!appending_ && (eof_ || !locks_.count(currentId())))
      throw DataError("Zapis do niezablokowanego rekordu tabeli " + table() + " (kolumna " + c.name + ")");
    if (loc_.def->join) makeWholeBeforePut(pos);
    // A value already in its stored form (most are) is kept as it stands, copied once.
    const bool asItStands = PutAsItStands(*c.def, value);
    for (auto& [p, v] : changes_) {
      if (p == pos) {
        v = asItStands ? value : storedValue(pos, value);
        return;
      }
    }
    if (asItStands)
      changes_.emplace_back(pos, value);
    else
      changes_.emplace_back(pos, storedValue(pos, value));
  } catch (...) {
    // The row's write has failed: none of it may land later, when the area moves or closes.
    discardPending();
    throw;
  }
}

void WorkArea::makeWholeBeforePut(int pos) {
  const TableDef::Join& join = *loc_.def->join;
  if (joinedAt_.empty()) {
    for (const Column& c : layout_->columns) joinedAt_.push_back(IsJoinedColumn(*loc_.def, c.name) ? 1 : 0);
  }
  if (!joinedAt_[static_cast<size_t>(pos - 1)]) return;
  const int keyPos = fieldPos(join.key);
  const long long source = get(keyPos).toInt();
  if (source <= 0) return;
  // The row stops reading the source: it keeps the source's columns as they are now, and the one put.
  std::vector<Value> values = JoinedValues(*loc_.db, *loc_.def, source);
  for (size_t i = 0; i < join.columns.size(); ++i) {
    const int at = fieldPos(join.columns[i]);
    if (std::none_of(changes_.begin(), changes_.end(),
                     [&](const auto& change) { return change.first == at; }))
      changes_.emplace_back(at, storedValue(at, values[i]));
  }
  for (auto& [p, v] : changes_) {
    if (p == keyPos) {
      v = Value(0);
      return;
    }
  }
  changes_.emplace_back(keyPos, Value(0));
}

void WorkArea::putAll(Fields& fields) {
  if (!appending_ || !changes_.empty()) {
    for (const auto& [pos, v] : fields) put(pos, column(pos).name, v);
    fields.clear();
    return;
  }
  try {
    for (auto& [pos, v] : fields) {
      const Column& c = column(pos);
      if (!c.def) {
        put(pos, c.name, v);  // refused as put refuses it
        continue;
      }
      if (!InStoredForm(*c.def, v)) v = storedValue(pos, v);
    }
  } catch (...) {
    discardPending();
    throw;
  }
  changes_.swap(fields);  // nothing was pending: fields is left empty
}

void WorkArea::putAll(Fields& fields, std::shared_ptr<StoredCells> copied) {
  if (copied && !copied->cells.empty() &&
      (!appending_ || !changes_.empty() || !loc_.def || !loc_.def->work)) {
    for (const StoredCell& cell : copied->cells)
      fields.emplace_back(cell.to, CellValue(cell, *column(cell.to).def, false));
    copied->clear();
  }
  putAll(fields);
  if (copied && !copied->cells.empty()) {
    row_.keepCopied(std::move(copied));
  } else if (copied) {
    copied->clear();
    copiedSpare_ = std::move(copied);
  }
}

std::shared_ptr<StoredCells> WorkArea::spareCopied() {
  if (copiedSpare_ && copiedSpare_.use_count() == 1) return std::move(copiedSpare_);
  return std::make_shared<StoredCells>();
}

// --- locks and writes
// ----------------------------------------------------------------------------------------

void WorkArea::materialize() {
  if (!cursor_ || materialized_) return;
  std::vector<Value> values;
  values.reserve(layout_->columns.size());
  for (size_t i = 0; i < layout_->columns.size(); ++i)
    values.push_back(cursor_->get(static_cast<int>(i), layout_->columns[i].def));
  row_ = Row(std::move(values));
  materialized_ = true;
}

bool WorkArea::lock(bool wait) {
  if (appending_) return true;
  refuseIfReadOnly();
  if (eof_ || !loc_.def) return false;
  long long id = currentId();
  if (id <= 0) throw DataError("Wiersz bez numeru rekordu (ID) nie może być zablokowany");
  if (locks_.count(id)) return true;
  while (!takeLock(id)) {
    if (!wait) {
      NoteRefusal(*loc_.db, loc_.table, id);
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  locks_.insert(id);
  materialize();
  if (!reload()) {
    locks_.erase(id);
    giveLock(id);
    NoteGone();
    return false;
  }
  return true;
}

void WorkArea::refuseIfReadOnly() const {
  if (readOnly_)
    throw DataError("Wiersze tabeli " + alias() +
                    " zapamiętane w pamięci tylko się czyta: nie można ich zablokować ani usunąć");
}

bool WorkArea::append(bool lockIt) {
  if (isQuery() || !loc_.def) throw DataError("Do wyniku zapytania nie dopisuje się wierszy");
  flush();
  appending_ = true;
  // The memory of the last row's fields serves this one's (rows are appended row after row).
  Fields spare = row_.releaseChanges();
  if (std::shared_ptr<StoredCells> copied = row_.releaseCopied(); copied && copied.use_count() == 1) {
    copied->clear();
    copiedSpare_ = std::move(copied);
  }
  if (changes_.capacity() < spare.capacity()) changes_.swap(spare);
  changes_.clear();
  changes_.reserve(layout_->columns.size());
  spare.clear();
  // a year table's row shows its year from the start; one of a year folder is written with it (below)
  if (layout_->rokPos && loc_.year) spare.emplace_back(layout_->rokPos, Value(loc_.year));
  row_ = Row(std::move(spare));
  eof_ = false;
  bof_ = false;
  if (!lockIt) insertPending(false);
  return true;
}

void WorkArea::insertPending(bool thenLock) {
  const TableDef& def = *loc_.def;
  // The fields put, and a year table's year: the engine gives the rest their empty values.
  if (layout_->rokPos && def.home == TableHome::YearFolder) {
    const Value* rok = changed(layout_->rokPos);
    if (!rok) {
      changes_.emplace_back(layout_->rokPos, Value(loc_.year));
    } else if (!loc_.yearScoped && !OfYear(*rok, loc_.year)) {
      throw DataError("Wiersz roku " + rok->toText() + " nie może być zapisany w tabeli " + def.name +
                      " roku " + std::to_string(loc_.year));
    }
  }
  long long id = 0;
  if (def.work) {  // kept and sent with others: no one but this connection sees the table (in order there)
    BeforeAppend(*loc_.db, loc_.table, writeNote_);
    id = loc_.db->appendWorkRow(def, loc_.table, changes_, row_.copied());
  } else {
    // In the columns' order, one statement text for the same columns however they were put (mostly put
    // in that order already).
    for (size_t i = 1; i < changes_.size(); ++i) {
      if (changes_[i - 1].first < changes_[i].first) continue;
      std::pair<int, Value> moved = std::move(changes_[i]);
      size_t j = i;
      for (; j > 0 && changes_[j - 1].first > moved.first; --j) changes_[j] = std::move(changes_[j - 1]);
      changes_[j] = std::move(moved);
    }
    BeforeWrite(*loc_.db, loc_.table, writeNote_);
    id = loc_.db->insert(def, loc_.table, changes_);
    NoteAppended(*loc_.db, loc_.table, id);
  }
  changes_.emplace_back(layout_->idPos, Value(id));
  Fields spare = row_.releaseChanges();
  std::shared_ptr<StoredCells> copied = row_.releaseCopied();
  row_ = Row(std::move(changes_));  // the row written, its values as they were put, and the cells copied
  row_.keepCopied(std::move(copied));
  changes_ = std::move(spare);
  appending_ = false;
  changes_.clear();
  eof_ = false;
  if (thenLock) {
    takeLock(id);
    locks_.insert(id);
  }
}

const Value* WorkArea::changed(int pos) const {
  for (const auto& [p, v] : changes_) {
    if (p == pos) return &v;
  }
  return nullptr;
}

void WorkArea::flush() {
  try {
    write();
  } catch (...) {
    discardPending();  // reported by the exception; never written later behind the caller's back
    throw;
  }
}

void WorkArea::write() {
  if (appending_) {
    insertPending(true);
    return;
  }
  if (changes_.empty()) return;
  Database& db = *loc_.db;
  const TableDef& def = *loc_.def;
  std::string sql = "UPDATE " + db.quoteIdent(WrittenTable(def, loc_.table)) + " SET ";
  Params params;
  std::vector<std::pair<int, Value>> ordered(changes_.begin(), changes_.end());
  std::sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  bool joined = false;  // a joined column changed: the row's own joined columns are written apart
  for (const auto& [pos, v] : ordered) {
    if (pos == layout_->rokPos && def.home == TableHome::YearFolder && !loc_.yearScoped &&
        v.toInt() != loc_.year)
      throw DataError("Wiersz roku " + v.toText() + " nie może być zapisany w tabeli " + def.name + " roku " +
                      std::to_string(loc_.year));
    const std::string& name = layout_->columns[static_cast<size_t>(pos - 1)].name;
    if (def.join && IsJoinedColumn(def, name)) {
      joined = true;
      continue;
    }
    params.push_back(v);
    if (params.size() > 1) sql += ", ";
    sql += db.quoteIdent(name) + " = " + db.placeholder(static_cast<int>(params.size()));
  }
  BeforeWrite(db, loc_.table, writeNote_);
  if (!params.empty()) {
    params.push_back(Value(currentId()));
    sql += " WHERE " + db.quoteIdent(platform::data::kKolumnaId) + " = " +
           db.placeholder(static_cast<int>(params.size()));
    db.execute(sql, params);
  }
  if (joined) {
    // the row reads no source row (made whole when a joined column was put): all of them its own
    std::vector<Value> own;
    Value made;
    for (const std::string& c : def.join->columns) own.push_back(stored(fieldPos(c), made));
    WriteOwnJoined(db, def, loc_.table, currentId(), own);
  }
  materialize();
  for (const auto& [pos, v] : ordered) row_.set(*layout_, pos, v);
  changes_.clear();
}

void WorkArea::unlock() {
  try {
    if (appending_)
      insertPending(false);
    else
      write();
  } catch (...) {
    discardPending();
    releaseLocks();  // the locks go even when the write fails; the write's error is the one reported
    throw;
  }
  if (std::exception_ptr failure = releaseLocks()) std::rethrow_exception(failure);
}

std::exception_ptr WorkArea::releaseLocks() {
  std::exception_ptr failure;
  std::set<long long> ids;
  ids.swap(locks_);
  for (long long id : ids) {
    try {
      giveLock(id);
    } catch (...) {
      if (!failure) failure = std::current_exception();
    }
  }
  return failure;
}

bool WorkArea::remove() {
  if (!loc_.def) return false;
  refuseIfReadOnly();
  if (appending_) {
    appending_ = false;
    changes_.clear();
    becomeEof();
    return true;
  }
  if (eof_) return false;
  long long id = currentId();
  if (id <= 0) return false;
  Database& db = *loc_.db;
  const bool tookLock = !locks_.count(id);
  if (tookLock) {
    if (!loc_.def->work && !AcquireLockForDelete(db, loc_.table, id)) {
      NoteRefusal(db, loc_.table, id);
      return false;
    }
    locks_.insert(id);
  }
  changes_.clear();
  bool deleted = false;
  try {
    BeforeWrite(db, loc_.table, writeNote_);
    deleted = DeleteStoredRow(db, *loc_.def, loc_.table, id);
  } catch (...) {
    if (tookLock) {  // a lock taken only for the delete goes with it
      locks_.erase(id);
      giveLock(id);
    }
    throw;
  }
  locks_.erase(id);
  giveLock(id);
  if (!deleted) NoteGone();  // another user deleted it first
  return deleted;
}

void WorkArea::discardPending() {
  changes_.clear();
  if (appending_) {
    appending_ = false;
    becomeEof();
  }
}

bool WorkArea::takeLock(long long id) {
  return loc_.def->work || AcquireLock(*loc_.db, loc_.table, id);  // no one else sees a work table's rows
}

void WorkArea::giveLock(long long id) {
  if (!loc_.def->work) ReleaseLock(*loc_.db, loc_.table, id);
}

void WorkArea::close() {
  if (!loc_.db) return;
  if (loc_.def) unlock();
  cursor_.reset();
  if (ownsWorkTable_) {
    ownsWorkTable_ = false;  // closed, even when the drop fails
    BeforeWrite(*loc_.db, loc_.table);
    CloseWorkTable(loc_);
  }
}

}  // namespace platform::data
