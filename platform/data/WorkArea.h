// One work area: a table of a year opened for navigation in an index order, or the rows of a query;
// its current row, the changes written to it under its record lock, and the row buffer of forward
// walks. Internal to the data layer; DataLayer.h is its public face.
#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/data/Areas.h"
#include "platform/data/CellCopy.h"
#include "platform/data/FilterCompiler.h"
#include "platform/data/Storage.h"

namespace platform::data {

class WorkArea {
 public:
  struct Column {
    std::string name;
    const ColumnDef* def = nullptr;  // nullptr for ID and for computed query columns
    bool isId = false;
  };

  // A name looked up as it is given, without a copy (a book reads its fields by name row after row).
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>()(name); }
  };
  // The columns of a table or of a query's rows; shared by the areas of one table or query text.
  struct Layout {
    std::vector<Column> columns;
    std::unordered_map<std::string, int, NameHash, std::equal_to<>>
        byName;     // upper-case name -> 1-based position
    int idPos = 0;  // 1-based; 0 when the rows have no ID
    int rokPos = 0;
    std::vector<Value> emptyRow;  // what an area shows at EOF
    uint64_t serial = 0;          // tells layouts apart for column handles; from 1
  };

  // A table's row: its cells as a page of the engine holds them (each converted when read), all its
  // values, or nothing (the empty row of EOF); and the values the area put in it since (written or
  // just appended fields), a few kept beside the rest.
  class Row {
   public:
    Row() = default;
    Row(std::shared_ptr<const RowPage> page, int index)
        : page_(std::move(page)), index_(index), inPlace_(page_->inPlace(index)) {}
    explicit Row(std::vector<Value> values) : values_(std::move(values)) {}
    // The values at those positions (distinct), the rest empty: a row just appended.
    explicit Row(Fields&& fields) : changed_(std::move(fields)) {}
    Fields releaseChanges() { return std::move(changed_); }  // its memory, for the next row
    Value get(const Layout& layout, int pos) const;          // 1-based
    // get's value as NumberOf, TextOf or DateOf gives it (T: Decimal, std::string, Date), a page's cell made
    // straight into T.
    template <typename T>
    T read(const Layout& layout, int pos) const;
    // The page that alone holds the row's cells, nothing set or copied since; else nullptr.
    const RowPage* pageAlone() const { return changed_.empty() && !copied_ ? page_.get() : nullptr; }
    // Only an optimisation: the cell at pos of a row its page alone holds read where the page keeps it, a
    // whole number of an N column or a date's text of a D column as the page's read makes them; false, out
    // untouched, for any other cell.
    bool readInPlace(int pos, const ColumnDef* def, Decimal& out) const {
      long long n;
      if (!def || def->type != 'N' || !wholeInPlace(pos, n)) return false;
      out = Decimal(n);
      return true;
    }
    bool readInPlace(int pos, const ColumnDef* def, Date& out) const {
      const auto i = static_cast<size_t>(pos - 1);
      if (!def || def->type != 'D' || !inPlace_.kinds || inPlace_.kinds[i] != RowPage::kText) return false;
      const auto& text = inPlace_.cells[i].text;
      out = Date::fromDtos({inPlace_.text + text.offset, text.size});
      return true;
    }
    // get's value of such a cell (a whole number of a column of any type but C, a date's text of a D column).
    bool valueInPlace(int pos, const ColumnDef* def, Value& out) const {
      const auto i = static_cast<size_t>(pos - 1);
      if (!inPlace_.kinds) return false;
      const unsigned char kind = inPlace_.kinds[i];
      if (kind == RowPage::kWhole) {
        const long long n = inPlace_.cells[i].i;
        if (!def)
          out = Value(n);
        else if (def->type == 'N')
          out = Value(Decimal(n));
        else if (def->type == 'L')
          out = Value(n != 0);
        else
          return false;
        return true;
      }
      Date date;
      if (kind != RowPage::kText || !readInPlace(pos, def, date)) return false;
      out = Value(date);
      return true;
    }
    // The same of a text's cell as the page stores it, its padding not made (the caller's column a C one).
    bool textInPlace(int pos, std::string_view& out) const {
      const auto i = static_cast<size_t>(pos - 1);
      if (!inPlace_.kinds || inPlace_.kinds[i] != RowPage::kText) return false;
      const auto& text = inPlace_.cells[i].text;
      out = {inPlace_.text + text.offset, text.size};
      return true;
    }
    // The same of a whole number of any column.
    bool wholeInPlace(int pos, long long& out) const {
      const auto i = static_cast<size_t>(pos - 1);
      if (!inPlace_.kinds || inPlace_.kinds[i] != RowPage::kWhole) return false;
      out = inPlace_.cells[i].i;
      return true;
    }
    int index() const { return index_; }
    bool isEmpty(const Layout& layout, int pos) const;  // get's value is its column's empty one
    void set(const Layout& layout, int pos, Value value);
    bool has(int pos) const;  // false for a cell its page left out
    // Its cells that are not empty, appended to out as CellCopy.h tells, the values set since left aside
    // (changes()); false, nothing appended, when its page left one of them out.
    bool filled(const Layout& layout, const CellCopy* cells, size_t count, Fields& out) const;
    const Fields& changes() const { return changed_; }  // the values set since, when few
    // Its cells from the first row of page (the values set since are kept).
    void refill(std::shared_ptr<const RowPage> page);
    const std::shared_ptr<const RowPage>& page() const { return page_; }
    // As filled, read from its page, the cells a target stores as they stand kept in kept.cells, where the
    // page keeps them (a row of a page, none set since; filled's answer).
    bool keptCells(const CellCopy* cells, size_t count, StoredCells& kept, Fields& out) const;
    // A row just appended: the cells copied into it, read until a value is set in their place.
    void keepCopied(std::shared_ptr<StoredCells> copied) { copied_ = std::move(copied); }
    const StoredCells* copied() const { return copied_.get(); }
    std::shared_ptr<StoredCells> releaseCopied() { return std::move(copied_); }
    // The cell copied at pos, none set there since; nullptr when none.
    const StoredCell* copiedAt(int pos) const;

   private:
    static constexpr size_t kFewChanges = 8;
    const StoredCell* copiedCell(int pos) const;  // whatever was set since; only with copied_
    std::shared_ptr<const RowPage> page_;
    int index_ = 0;
    RowPage::CellsInPlace inPlace_;  // page_'s, while it is the row's
    std::vector<Value> values_;
    std::vector<std::pair<int, Value>> changed_;
    std::shared_ptr<StoredCells> copied_;  // none, or some cells
  };

  static std::unique_ptr<WorkArea> openTable(const Location& loc);
  // A query's rows; the cursor stands on its first row.
  // text: the query's SQL, under which its column layout is kept ("" to make it afresh).
  static std::unique_ptr<WorkArea> openQuery(const Location& loc, std::unique_ptr<Cursor> cursor,
                                             const std::string& text = {});
  ~WorkArea();

  const Location& location() const { return loc_; }
  void setNumber(int number) { number_ = number; }
  // Rows that stand for rows stored elsewhere (kept in memory): a lock or a removal is refused, as the row's
  // own table and year are not what the area's location says.
  void setReadOnly() { readOnly_ = true; }
  bool isQuery() const { return cursor_ != nullptr || queryDone_; }
  // The current row's ID when it is its table's row as stored (nothing pending, not a query's row but on
  // the server, whose table holds every year; a row kept in memory when it stands for it); else 0.
  long long storedRowId() const;
  std::string alias() const { return loc_.def ? loc_.def->name : std::string(); }

  // Navigation (table areas; skip(1) also steps a query).
  void goTop();
  void goBottom();
  void skip(long long rows);
  bool eof() const { return eof_; }
  bool bof() const { return bof_; }
  long long recNo();
  bool goTo(long long id);
  long long lastRec();
  void setOrder(int index);
  int order() const { return order_; }
  bool seek(const Params& key);
  void setFilter(std::string_view condition);
  void setFilter(CompiledFilter filter);
  void setSqlCondition(std::string condition);  // an SQL condition on either backend (walks of years)
  long long ordKeyNo();
  long long ordKeyNo(std::string_view sqlCondition);
  // The ID of the row the current one was reached from by a step of skip (before it, or after it when
  // backward); 0 when it was reached otherwise. See PozycjaWiersza.h.
  long long stepFrom(bool& backward) const {
    backward = stepBackward_;
    return stepFrom_;
  }
  // The walks that start after this (GoTop, GoBottom, GoTo, a new order or filter) read this many rows
  // at their first fetch (0: the layer's own first batch).
  void setFirstBatch(int rows);
  std::vector<Decimal> sums(const std::vector<std::string>& columns);
  // SumujGrupami of SumyGrupami.h on this area.
  std::vector<std::vector<Value>> groupSums(std::string_view sqlCondition,
                                            const std::vector<std::string>& groups,
                                            const std::vector<std::string>& sums);
  bool queryNext();

  // Fields.
  int fieldPos(std::string_view name) const;  // 1-based, 0 when absent
  Value get(int pos) const;
  // get(pos)'s value as NumberOf, TextOf or DateOf gives it (T: Decimal, std::string, Date), without a Value
  // where the cell is a page's of its column's own type.
  template <typename T>
  T read(int pos) const {
    // a walk's row as its page holds it first, in the caller: most reads are of one
    if (changes_.empty()) {
      const ColumnDef* def = layout_->columns[static_cast<size_t>(pos - 1)].def;
      T out;
      if (!cursor_) {
        if (const RowPage* page = row_.pageAlone()) {
          noteRead(pos);
          if (page->read(row_.index(), pos - 1, def, out)) return out;
        }
      } else if (!materialized_ && !eof_) {
        cursor_->read(pos - 1, def, out);
        return out;
      }
    }
    return readElsewhere<T>(pos);
  }
  // Only an optimisation: read's value where the current row is a walk's row its page alone holds, the
  // page keeping the cell as read makes it (Row::readInPlace); false, out untouched, otherwise. Small, so
  // that a field's read takes it without a call.
  template <typename T>
  bool readInPlace(int pos, T& out) const {
    if (!changes_.empty() || cursor_ || !row_.pageAlone()) return false;
    if (!row_.readInPlace(pos, layout_->columns[static_cast<size_t>(pos - 1)].def, out)) return false;
    noteRead(pos);
    return true;
  }
  // read<std::string>(pos)'s text without its trailing blanks: where the row keeps it so (a walk's page, a
  // value put, a cell copied into a row just appended), a view of it valid until the row changes or the
  // area moves; else made into `made`.
  std::string_view storedText(int pos, std::string& made) const;
  // Whether the current row's cell at pos is read already (get asks the engine for one that is not).
  bool holds(int pos) const { return eof_ || (cursor_ && !materialized_) || row_.has(pos); }
  // Whether get(pos) would give its column's empty value (IsEmptyOfType), learnt without converting a
  // cell read from the engine; false for a column without a type (ID, a computed query column).
  bool isEmpty(int pos) const;
  // get(pos)'s value as stored, a text of a C column without its padding: a pending value itself (valid
  // until the row changes), else get's value made into `made`.
  const Value& stored(int pos, Value& made) const;
  // The current row's cells that are not empty, appended to out as CellCopy.h tells: each read where the
  // row is kept (one call into its page or cursor), a value put or written since winning over it.
  void filled(const CellCopies& copy, Fields& out);
  // The same, the cells a target stores as they stand kept where the current row's page keeps them
  // (kept.page holds it, kept.cells in the target's columns' order) when the row is a page's with nothing
  // put or written since; else (and the cells of other kinds) made values in out.
  void keptCells(const CellCopies& copy, StoredCells& kept, Fields& out);
  const Column& column(int pos) const { return layout_->columns[static_cast<size_t>(pos - 1)]; }
  int columnCount() const { return static_cast<int>(layout_->columns.size()); }
  uint64_t layoutSerial() const { return layout_->serial; }
  void put(std::string_view name, const Value& value) { put(fieldPos(name), name, value); }
  void put(int pos, std::string_view name, const Value& value);  // pos 0: the area has no column name
  // The fields (distinct positions) put at once, as put puts each; in a row just appended with nothing put
  // yet, a value already in its column's stored form is taken as it stands. fields is left empty.
  void putAll(Fields& fields);
  // The same, and the cells copied from another area's page (keptCells) kept in a work table's row just
  // appended with nothing put yet, read and sent from where they are stored until a value is put in their
  // place; elsewhere put as values.
  void putAll(Fields& fields, std::shared_ptr<StoredCells> copied);
  // Only an optimisation: the memory of the cells copied into a row gone, for the next row's (never
  // null, empty).
  std::shared_ptr<StoredCells> spareCopied();

  // Locks and writes.
  bool lock(bool wait);
  bool append(bool lock);
  void unlock();
  bool remove();
  // Writes the pending changes (the row stays locked). A write that fails is dropped and rethrown.
  void flush();
  void close();           // flush, then release every lock
  void discardPending();  // a rolled-back transaction's unwritten changes and new row

 private:
  explicit WorkArea(Location loc);
  // Before a joined column of a joined work table is put in a row that reads the source row: the row
  // takes the source's joined columns as they are now and stops reading it.
  void makeWholeBeforePut(int pos);
  static std::shared_ptr<const Layout> makeLayout(std::vector<Column> columns);
  std::vector<std::string> selectColumns(const std::vector<bool>* kept = nullptr) const;  // kept: as fetch's
  std::string baseWhere() const;  // scope and SQL filter, "" when none
  // The bounds as SQL conditions, each column as the engine reads it (column(name) wraps its name).
  std::string boundsSql(const std::vector<FilterBound>& bounds,
                        const std::function<std::string(const std::string&)>& column) const;
  void chooseBoundsPlan(const std::vector<FilterBound>& bounds);
  std::vector<int> keyPositions() const;
  long long countUpToKey(std::string where);
  // Rows after (forward) or before the key values of row, in the order; from the start when row is null.
  // kept: the columns to copy out of the engine's rows (all when null).
  std::vector<Row> fetch(const Row* row, bool forward, int limit, const std::vector<bool>* kept = nullptr);
  // The same with an extra condition (its parameters first); unscoped ignores the year and filter.
  std::vector<Row> fetchWhere(const Row* row, bool forward, int limit, const std::string& extra,
                              const Params& extraParams, bool scoped = true,
                              const std::vector<bool>* kept = nullptr);
  // The row with that ID, whatever the year or filter: no order, so the server reads it by its key.
  std::vector<Row> fetchById(long long id);
  const std::vector<bool>* walkColumns();  // the columns a walk's rows need: keys and those read so far
  void completeRow();                      // the current row's cells its page left out, read by its ID
  // A walk keeps copying a column read (what was read is remembered, not part of the area's state).
  void noteCopied(const CellCopies& copy);  // a copy's columns, as noteRead notes each
  void noteRead(int pos) const {
    const auto i = static_cast<size_t>(pos - 1);
    if (read_.empty() || read_[i]) return;
    auto* self = const_cast<WorkArea*>(this);
    self->read_[i] = 1;
    self->readAny_ = true;
  }
  void readyToRead(int pos) const;  // before a read of the current row's cell at pos
  bool forward(bool fromStart);     // to the next passing row, through the row buffer
  bool backward(bool fromEnd);      // to the previous passing row
  bool step(bool forward, bool fromEdge);
  void requireTable(const char* what) const;
  bool passes(Row& row);  // the compiled filter on that row
  void becomeRow(Row row);
  void becomeEof();
  void invalidate();
  bool reload();  // the current row read again by ID; false when it is gone
  long long currentId() const;
  void materialize();  // a query row copied out of its cursor before it is written
  void insertPending(bool thenLock);
  void write();                       // flush's work
  std::exception_ptr releaseLocks();  // every lock of the area; the first failure, if any
  bool takeLock(long long id);        // the record lock of a row of the table
  void giveLock(long long id);
  Value storedValue(int pos, const Value& value) const;
  template <typename T>
  T readElsewhere(int pos) const;  // read's other cells

  Location loc_;
  int number_ = 0;              // the area's number, for selecting it while a compiled filter runs
  bool ownsWorkTable_ = false;  // a work table's open: closing drops the table
  std::shared_ptr<const Layout> layout_;

  // table navigation
  int order_ = 0;
  std::string filterSql_;
  CompiledFilter filterFn_;
  std::string filterBounds_;  // SQL of the compiled filter's conditions an index may answer
  // The same conditions tested on the rows as the order's scan meets them (no index answers them): for
  // many passing rows, where an index's answer would be sorted again for every batch.
  std::string filterBoundsScanned_;
  std::vector<std::string> boundColumns_;
  bool boundsByIndex_ = true;  // few rows pass: the index answers the bounds whatever the order
  Row row_;
  bool eof_ = true;
  bool bof_ = false;
  // Only an optimisation: rows fetched past the current one and before it, up to the last fetched each way.
  std::deque<Row> ahead_, behind_;
  std::optional<Row> aheadEnd_, behindEnd_;
  uint64_t bufferGeneration_ = 0;
  // Only an optimisation: the columns read through this area, the only ones a walk copies out of the
  // engine's rows after its first batch (a cell left out and then read is read again with its row).
  std::vector<unsigned char> read_;  // bytes: tested on every field read
  bool readAny_ = false;
  uint64_t readCopy_ = 0;  // the serial of the last CellCopies whose columns were noted in read_
  std::vector<bool> walkColumns_;
  std::vector<unsigned char> joinedAt_;  // [pos - 1]: a joined column (TableDef::join), made at its first put
  static constexpr int kFirstBatch = 8;
  int firstBatch_ = kFirstBatch;  // a list's page, when it says how many rows it shows
  int aheadBatch_ = kFirstBatch, behindBatch_ = kFirstBatch;
  long long stepFrom_ = 0;  // see stepFrom
  bool stepBackward_ = false;

  // query rows
  std::unique_ptr<Cursor> cursor_;
  bool queryDone_ = false;
  bool firstKept_ = false;
  bool materialized_ = false;

  // writing
  bool readOnly_ = false;
  bool appending_ = false;
  std::vector<std::pair<int, Value>> changes_;  // position and stored value, in the order put
  std::shared_ptr<StoredCells> copiedSpare_;    // see spareCopied
  const Value* changed(int pos) const;          // the pending value of that field, nullptr when none
  void refuseIfReadOnly() const;
  std::set<long long> locks_;
  TableWriteNote writeNote_;
};

}  // namespace platform::data
