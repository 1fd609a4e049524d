// The provider interface between the work areas and a storage engine: a SQLite database file of a year
// folder, or a company's schema on the PostgreSQL server. Everything that differs between the two sits
// behind these few methods; the rest of the data layer is written once.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Value.h"
#include "platform/data/DataDictionary.h"
#include "platform/data/DataLayer.h"
#include "platform/data/StatementCounts.h"

namespace platform::data {

using Params = std::vector<Value>;
// A row's fields: the 1-based position of each column in its table's columns, and its value.
using Fields = std::vector<std::pair<int, Value>>;
struct CellCopy;  // CellCopy.h

// A copied cell kept where its rows store it, not made a value: not empty, and what the target's column
// stores as it stands (a text trimmed, in UTF-8, within the column's width; a whole number within it; a
// number of the column's decimals as the REAL SQLite stores it; a date "YYYYMMDD" of a real day; a logical
// 1). Its text lives in the rows' memory, which its holder keeps. A batch's cell made of a field is the value
// as its engine is handed it (Database::keepCell).
struct StoredCell {
  int to = 0;  // the target's column, from 1
  uint32_t size = 0;
  bool text = false;  // a text of size bytes at chars
  bool real = false;  // the REAL d; neither: the whole number i
  union {
    long long i = 0;
    const char* chars;
    double d;
  };
  std::string_view view() const { return {chars, size}; }
};

// A value as FieldN, FieldC and FieldD give it: nil as the type's empty value, another type ValueError.
inline Decimal NumberOf(const Value& v) { return v.isNil() ? Decimal() : v.asNumber(); }
inline std::string TextOf(const Value& v) { return v.isNil() ? std::string() : v.asText(); }
inline Date DateOf(const Value& v) { return v.isNil() ? Date() : v.asDate(); }

// A running statement's result, read one row at a time. get() converts a cell by the column's
// dictionary definition when there is one (texts padded, numbers of its decimals), else by the stored
// type.
class Cursor {
 public:
  virtual ~Cursor() = default;
  virtual bool next() = 0;  // to the first, then the following rows; false at the end
  virtual int columnCount() const = 0;
  virtual std::string columnName(int i) const = 0;  // upper case
  virtual Value get(int i, const ColumnDef* def) const = 0;
  // get's value as NumberOf, TextOf and DateOf give it, into out; a cursor that keeps values reads them
  // without a copy.
  virtual void read(int i, const ColumnDef* def, Decimal& out) const { out = NumberOf(get(i, def)); }
  virtual void read(int i, const ColumnDef* def, std::string& out) const { out = TextOf(get(i, def)); }
  virtual void read(int i, const ColumnDef* def, Date& out) const { out = DateOf(get(i, def)); }
  // Only an optimisation: the text of a cell of a C column (def) as the cursor keeps it, the padding that
  // read makes not made (valid until the cursor moves); false, out untouched, for a cell kept otherwise.
  virtual bool storedText(int, const ColumnDef*, std::string_view&) const { return false; }
  virtual bool isNull(int i) const = 0;
  // Whether get would give the empty value of def's type (false without def).
  virtual bool isEmpty(int i, const ColumnDef* def) const;
  // The current row's cells that are not empty, appended to out as CellCopy.h tells.
  virtual void filled(const CellCopy* cells, size_t count, Fields& out) const;
  // The stored row a row kept in memory stands for (ZapamietaneWiersze::zawez); 0: none.
  virtual long long sourceRowId() const { return 0; }
};

// Rows read whole and kept (a page of a table, the rest of a statement read before a write); a cell is
// converted to a value only when it is read.
class RowPage {
 public:
  // A cell as a page may keep it: 8 bytes, of a kind kept beside it (the engine's type of the stored value).
  union Cell {
    Cell() {}  // not zeroed: every cell of a row is written, or its kind tells it was left out
    long long i;
    double d;
    struct {
      uint32_t offset, size;  // in the page's one buffer of texts
    } text;
  };
  static constexpr unsigned char kLeftOut = 0, kWhole = 1, kReal = 2, kText = 3, kNull = 5;
  // Only an optimisation: a row's cells where the page keeps them (kinds null where it keeps them
  // otherwise), so that an area reads a whole number or a date of its current row without a call.
  struct CellsInPlace {
    const Cell* cells = nullptr;
    const unsigned char* kinds = nullptr;
    const char* text = nullptr;  // the texts' buffer
  };
  virtual CellsInPlace inPlace(int) const { return {}; }

  virtual ~RowPage() = default;
  virtual int rowCount() const = 0;
  virtual int columnCount() const = 0;
  virtual std::string columnName(int col) const = 0;  // upper case
  virtual Value get(int row, int col, const ColumnDef* def) const = 0;
  // get's value as NumberOf, TextOf and DateOf give it, into out; false, out untouched, for a cell the page
  // left out (has). An engine makes a cell of its column's own type straight into out, without a Value.
  virtual bool read(int row, int col, const ColumnDef* def, Decimal& out) const {
    return has(row, col) && (out = NumberOf(get(row, col, def)), true);
  }
  virtual bool read(int row, int col, const ColumnDef* def, std::string& out) const {
    return has(row, col) && (out = TextOf(get(row, col, def)), true);
  }
  virtual bool read(int row, int col, const ColumnDef* def, Date& out) const {
    return has(row, col) && (out = DateOf(get(row, col, def)), true);
  }
  virtual bool isNull(int row, int col) const = 0;
  // False for a cell the page left out (kept, below): its value is not known.
  virtual bool has(int, int) const { return true; }
  // Whether get would give the empty value of def's type (false without def); an engine answers from
  // the cell as stored where it can, without converting it.
  virtual bool isEmpty(int row, int col, const ColumnDef* def) const;
  // The row's cells that are not empty, appended to out as CellCopy.h tells; false, nothing appended, when
  // one of them was left out.
  virtual bool filled(int row, const CellCopy* cells, size_t count, Fields& out) const;
  // The same, the cells the target stores as they stand (StoredCell) appended to kept in the order of
  // cells, read where the page keeps them (the page must outlive them): a page that keeps none so makes
  // each a value.
  virtual bool keptCells(int row, const CellCopy* cells, size_t count, std::vector<StoredCell>& kept,
                         Fields& out) const {
    return filled(row, cells, count, out);
  }
};

// A copied row's cells kept where its page stores them, with the page.
struct StoredCells {
  std::shared_ptr<const RowPage> page;
  std::vector<StoredCell> cells;  // in their columns' order, none empty
  // No cells, no page.
  void clear() {
    cells.clear();
    page.reset();
  }
};

class Database {
 public:
  virtual ~Database() = default;
  virtual bool isServer() const = 0;         // PostgreSQL
  virtual std::string describe() const = 0;  // for messages: the file or the schema

  // Statements use the placeholders placeholder(n) gives and the identifiers quoteIdent gives; they are
  // prepared once per text and kept, and counted (StatementCounts.h).
  // A statement's rows, read as the caller goes: however many there are, memory stays flat (on the
  // server a cursor fetched a batch at a time); several may be open at once on one connection.
  virtual std::unique_ptr<Cursor> query(const std::string& sql, const Params& params) = 0;
  // A statement's rows read whole, for results the statement itself bounds (LIMIT, a key). inIndexOrder:
  // its ORDER BY is an index's, and the rows come in that index's order whatever the engine knows of
  // the table (a server without statistics would rather sort the rest of the table each time).
  // kept: the columns whose cells the caller will read (by the rows' column positions); an engine that
  // copies rows out of its own may leave the others out (none when null). SQLite's statement then names
  // only the kept ones, in that order, and its page puts each in its place.
  virtual std::shared_ptr<const RowPage> page(const std::string& sql, const Params& params,
                                              bool inIndexOrder = false,
                                              const std::vector<bool>* kept = nullptr) = 0;
  // The same of a statement "SELECT <columns> <rest>": columns the engine's names of its result's columns,
  // each a stored column of the table rest reads.
  virtual std::shared_ptr<const RowPage> columnsPage(const std::vector<std::string>& columns,
                                                     const std::string& rest, const Params& params,
                                                     bool inIndexOrder = false,
                                                     const std::vector<bool>* kept = nullptr);
  virtual long long execute(const std::string& sql, const Params& params) = 0;  // rows changed
  // A new row of the fields given (in the columns' order) in the engine's table of that name; answers
  // its ID, which is also what "@@IDENTITY" answers from now on.
  long long insert(const TableDef& table, const std::string& name, const Fields& fields);

  // A new row of a work table (this connection's own, written by the layer alone): its ID is given here,
  // and the row is kept with its table's others and sent with them in one statement, when they are many
  // or before a statement that could see them (any statement but a read naming none of their tables).
  // A sending that fails throws DataError where it runs and the rows it held are gone with it; a rolled
  // back transaction's kept rows go with it. Answers the ID, also what "@@IDENTITY" answers from now on.
  // stored: cells of the row kept where a page stores them (none of a column a field gives); the batch holds
  // the page until the row is sent.
  long long appendWorkRow(const TableDef& table, const std::string& name, const Fields& fields,
                          const StoredCells* stored = nullptr);
  void sendAppends();  // every table's kept rows, now

  virtual void ensureTable(const TableDef& table) = 0;  // created or widened from the dictionary
  // A private table of the table's columns and orders under the name given, seen by this connection
  // only and gone with it (the engine's temporary tables); made when not there. Each of its indexes is
  // made over the rows it holds when a statement that could use it first names the table, so that the
  // rows appended before (a register's build) cost no index's upkeep.
  // A joined work table (TableDef::join) is a view of that name over its stored table (JoinedWorkTable.h).
  // Its columns have their DEFAULTs but no NOT NULL: the layer writes no NULL into a work table (a value
  // put is stored as its column's type, a nil one as its empty value; a batch leaves an empty cell to the
  // DEFAULT), and SQLite checks the constraint on every column of every row it inserts (3 % of the tax
  // book's build).
  virtual void createWorkTable(const TableDef& table, const std::string& name) = 0;
  virtual void dropWorkTable(const TableDef& table, const std::string& name) = 0;

  // Record locks of other processes (and of dead ones: none); the caller counts this process's own.
  // Each also holds the table shared, so that no other process holds the whole table meanwhile.
  virtual bool tryLock(const std::string& table, long long id) = 0;
  virtual void unlock(const std::string& table, long long id) = 0;
  // The whole table across processes: exclusive is refused while another process holds the table or a
  // row of it (and refuses their row locks meanwhile); shared only while another holds it exclusively.
  // A process holds each kind of a table once; unlockTable lets go of that kind.
  virtual bool tryLockTable(const std::string& table, bool exclusive) = 0;
  virtual void unlockTable(const std::string& table, bool exclusive) = 0;

  virtual void begin() = 0;
  virtual void commit() = 0;
  virtual void rollback() = 0;

  // Before a write: statements still being read on this connection keep their rows (SQLite reads rows
  // lazily and a write under a running read may move them).
  virtual void beforeWrite() {}

  // --- dialect ---
  virtual std::string placeholder(int n) const = 0;
  virtual std::string quoteIdent(std::string_view name) const = 0;
  virtual std::string literal(const Value& value) const = 0;
  // A condition: the text column starts with the text parameter (which no index answers).
  virtual std::string textPrefixTest(const std::string& column, const std::string& param) const = 0;
  // Texts compare by their bytes (code points), so that the texts beginning alike follow one another.
  virtual bool textsInByteOrder() const = 0;

  // Leaves the connection to the parent process after fork(): never closed from the child.
  virtual void abandon() = 0;

 protected:
  // Whether a statement's text names the work table's engine table (a "#" in its name), and a word (a
  // column) standing alone, whatever their case.
  static bool TextNames(std::string_view sql, std::string_view table);
  static bool TextNamesWord(std::string_view sql, std::string_view word);
  // The INSERT of some columns of an engine's table, its text made once.
  struct InsertStatement {
    std::string table;         // the engine's table
    std::vector<int> columns;  // the positions written, in the columns' order
    bool withId = false;       // the ID's column before them
    std::string sql;
    void* engine = nullptr;  // only an optimisation: the engine's own record of the text, once it has one
  };
  // Runs the INSERT statement insert() made into the engine's table of that name; answers the new ID.
  virtual long long insertRow(const std::string& table, InsertStatement& statement, const Fields& fields) = 0;
  virtual std::string insertSuffix() const { return {}; }  // after the VALUES part ("RETURNING ...")
  // The engine's records of the statements are gone (InsertStatement::engine).
  void forgetEngineStatements();
  // The INSERT of those fields; withId: the ID's column first (its value given before the fields').
  InsertStatement& insertStatement(const TableDef& table, const std::string& name,
                                   const std::pair<int, Value>* fields, size_t count, bool withId = false);

  // Rows kept for a work table: their IDs and fields, each row's in the columns' order (however put).
  struct AppendBatch {
    const TableDef* table = nullptr;
    std::string name;       // the engine's table, as statements name it
    std::string target;     // the engine's table the rows go to: name, or a joined work table's stored one
    long long lastId = -1;  // the last ID given; -1: not known (asked of the table)
    std::vector<long long> ids;
    std::vector<size_t> ends;  // where each row's fields end in cells (a batch of values)
    Fields cells;
    std::vector<unsigned char> used;  // [column position - 1]: a row kept gives it (not its empty value)
    size_t usedCount = 0;             // the columns used
    bool full = false;                // sent because it holds as many rows as one statement takes
    // Only an optimisation: a row's fields in the columns' order, while kept (a bit a column, and each
    // column's field): noted by noteOrder, taken by takeInOrder, which leaves the bits clear.
    std::vector<uint64_t> orderBits;
    std::vector<unsigned> orderAt;
    void noteOrder(const TableDef& table, const Fields& fields);
    template <typename Take>
    void takeInOrder(Take take) {
      for (size_t w = 0; w < orderBits.size(); ++w) {
        for (uint64_t word = orderBits[w]; word; word &= word - 1) {
          const size_t column = w * 64 + static_cast<size_t>(__builtin_ctzll(word));
          take(column, orderAt[column]);
        }
        orderBits[w] = 0;
      }
    }
    std::vector<unsigned char> given;  // only an optimisation: which of a row's fields are kept, while kept
    // A copy's cells kept where their pages store them, each row's in its columns' order, and the pages that
    // hold them. An engine that keeps its batches' cells (keepsCells) has each row's fields made cells too,
    // merged among them, its fields left empty: a text made or put is written into texts.
    std::vector<StoredCell> stored;
    std::vector<size_t> storedEnds;
    std::vector<std::shared_ptr<const RowPage>> pages;
    std::vector<std::string> texts;  // blocks never grown past their room, so that a text written stays put
    const char* keepText(std::string_view text);
    std::optional<StatementCounter> counter;
    // A joined work table's: the joined columns of its rows that read no source row (by the same
    // positions and IDs), sent with it. The batch itself holds none of them.
    std::unique_ptr<AppendBatch> own;
    std::vector<unsigned char> joinedAt;  // [column position - 1]: a joined column (when `own`)
    int keyAt = 0;                        // the position of the source row's ID (when `own`)
    size_t rows() const { return ids.size(); }
    size_t keptRows() const { return rows() + (own ? own->rows() : 0); }
    std::vector<int> usedColumns() const;  // their positions, ascending
    void clearRows();                      // its rows gone, sent or dropped (not those of `own`)
  };
  // Sends the batch's rows in one statement (its rows times its used columns and ID stay within
  // batchParams()); throws DataError when the engine refuses it.
  virtual void insertBatch(AppendBatch& batch) = 0;
  virtual size_t batchParams() const = 0;  // the most parameters of one statement
  // Only an optimisation: whether the engine reads a batch's rows as stored cells alone
  // (AppendBatch::stored), each field made one as its row is kept (keepCell), so that no value is copied into
  // the batch and read again at its sending. Such an engine takes a batch of any width (batchParams: no
  // bound).
  virtual bool keepsCells() const { return false; }
  // A field's simple value as the engine is handed it, into cell (its column set), a text written with
  // b.keepText; false, nothing kept, for the empty value of its column's type (IsEmptyOfType).
  virtual bool keepCell(const Value&, char, AppendBatch&, StoredCell&) const { return false; }
  // A row is about to be inserted into the table other than through its batch: the engine's own numbering
  // is brought past the IDs the layer gave (the server's identity; SQLite numbers past the highest anyway).
  virtual void numberingFollows(const AppendBatch&) {}
  // Before a statement of that text and kind: the kept rows are sent unless it only reads and names none of
  // their tables; an INSERT naming a work table leaves its IDs to be asked of the table again; the indexes
  // not yet made of a work table it names are made when it could use them.
  void beforeStatement(std::string_view sql, StatementKind kind) {
    if ((!batches_.empty() || unindexed_) && !sending_) keepOrSend(sql, kind);
  }
  // The same before a write whose text names no work table (a row of another table).
  void beforeOtherWrite() {
    if (keptRows_ && !sending_) sendAppends();
  }
  bool watchesWorkTables() const { return !batches_.empty() || unindexed_; }  // beforeStatement has work
  void workTableDropped(const std::string& name);  // its kept rows go; its IDs start again
  // A work table made (or made again after a rollback): none of its indexes is known to be there.
  void workTableMade(const TableDef& table, const std::string& name);
  // made on this connection (or one storing a joined work table's rows), whatever the letters' case
  bool isWorkTable(std::string_view name) const;
  // The columns a page of a joined work table's view is planned by, of the stored table of that name
  // (its ID, and its year if it has one); none for any other table.
  std::vector<std::string> joinedStoredKeys(std::string_view name) const;
  // One index of a work table made over the rows it holds; IF NOT EXISTS, as one may be there already.
  virtual void createWorkIndex(const TableDef& table, const std::string& name, const IndexDef& index) = 0;
  // A rolled-back transaction's kept rows; and the work tables' indexes it made are gone with it.
  void dropAppends();
  void abandonAppends() {
    batches_.clear();
    keptRows_ = 0;
    workIndexes_.clear();
    unindexed_ = 0;
  }

 private:
  void keepOrSend(std::string_view sql, StatementKind kind);
  void send(AppendBatch& batch);
  void otherInsert(AppendBatch& batch);  // a row inserted into its table by a statement of its own
  // Keeps a row's fields and stored cells in the batch under that ID; `take` says which columns it holds.
  template <typename Take>
  void keepRow(AppendBatch& b, const TableDef& table, const Fields& fields, const StoredCells* stored,
               long long id, Take take);
  // The same for an engine that keeps cells (keepsCells).
  template <typename Take>
  void keepCells(AppendBatch& b, const TableDef& table, const Fields& fields, const StoredCells* stored,
                 long long id, Take take);
  std::unordered_map<std::string, std::vector<std::unique_ptr<InsertStatement>>> inserts_;  // by table
  // Of the work tables appended to on this connection (few: a build fills one or two at a time).
  std::vector<std::unique_ptr<AppendBatch>> batches_;
  long long keptRows_ = 0;
  bool sending_ = false;  // the layer's own statements run (rows sent, indexes made): no hook before them
  // The work tables made on this connection and which of their indexes are made.
  struct WorkIndexes {
    std::string name;  // the engine's table
    const TableDef* table = nullptr;
    std::vector<bool> made;  // by the table's indexes
  };
  std::vector<WorkIndexes> workIndexes_;
  size_t unindexed_ = 0;                      // of them, those with an index not yet made
  void makeIndexesFor(std::string_view sql);  // of the work tables the statement names, those it could use
  void countUnindexed();
};

// The SQL literal of a simple value (XqlParse): texts quoted with quotes doubled, negative numbers in
// parentheses (so that "X-{1}" never becomes the comment "X--1"), logicals 1/0, NIL as NULL, dates in
// the backend's stored form. Arrays and objects have none: DataError.
std::string SqlLiteral(const Value& value, const std::string& storedDate);

// A text that is not UTF-8 (another program's code page not converted where it came in), refused where
// it was meant to go ("kolumny X tabeli T", "parametru {2} zapytania") alike on both backends.
DataError NotUtf8(const std::string& where, std::string_view text);

// The key of a record lock: 22 bits of the table's name (and whatever else names it) above 40 bits of
// the record number; stable across processes and builds.
uint64_t RecordLockKey(std::string_view name, long long id);

// The identity of the row this process inserted last, on any database: what "@@IDENTITY" answers.
long long LastInsertedId();
void SetLastInsertedId(long long id);

// The stored form of a value of a column (texts without trailing blanks), and the empty value of a
// column's type; the value a column of that type shows when absent.
Value EmptyOf(const ColumnDef& column);
// Whether a text is blanks only (or empty).
bool IsBlank(std::string_view text);
// Whether a value is what a new row holds in a column of that type: blanks (C), "" (M), 0 (N), the empty
// date (D), false (L); nil for any type.
inline bool IsEmptyOfType(char type, const Value& v) {
  if (v.isNil()) return true;
  switch (type) {
    case 'C':
      return v.isText() && IsBlank(v.asText());
    case 'M':
      return v.isText() && v.asText().empty();
    case 'N':
      return v.isNumber() && v.asNumber().isZero();
    case 'D':
      return v.isDate() && v.asDate().isEmpty();
    case 'L':
      return v.isLogical() && !v.asLogical();
    default:
      return false;
  }
}
// A text padded with blanks to width characters; a longer one loses its trailing blanks past the width,
// never a character.
std::string PadText(std::string text, int width);

}  // namespace platform::data
