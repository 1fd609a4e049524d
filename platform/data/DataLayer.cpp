// The data layer's public functions: each finds the selected work area (or the table a query names)
// and hands the call to it.
#include "platform/data/DataLayer.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <optional>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "platform/core/Text.h"
#include "platform/data/Areas.h"
#include "platform/data/CellCopy.h"
#include "platform/data/DataSession.h"
#include "platform/data/FiltrSql.h"
#include "platform/data/JoinedWorkTable.h"
#include "platform/data/KolumnySystemowe.h"
#include "platform/data/OdczytanyRekord.h"
#include "platform/data/PostgresDatabase.h"
#include "platform/data/QueryText.h"
#include "platform/data/SqliteDatabase.h"
#include "platform/data/WorkArea.h"
#include "platform/data/WorkTables.h"
#include "platform/services/Diagnostyka.h"

namespace platform {
namespace {

using data::SelectedArea;
using data::WorkArea;

// Carries out the calls that work on tables and queries, for the most part on one shared selected
// area. Opening a table adds an area; the field functions find a column's position there and read
// or write the current row. A query text is parsed once by Prepare, given a database and years by
// Route, and then run for a value, as a statement, or as rows in an area of its own. After Xql has
// returned true for rows, XqlNext steps through them and XqlClose ends the query. A failed open is
// kept in LastError and returned as -1; other errors are thrown.
std::string& LastError() {
  static std::string e;
  return e;
}

// Empty until UstawKompilatorFiltrow installs a compiler, so KompilujFiltr tests it before the
// call.
std::function<CompiledFilter(std::string_view)>& FilterCompiler() {
  static std::function<CompiledFilter(std::string_view)> c;
  return c;
}

// Optional in the same way, but its absence is no error: GraniceFiltru then reports no bounds.
std::function<std::vector<FilterBound>(std::string_view)>& FilterBoundFinder() {
  static std::function<std::vector<FilterBound>(std::string_view)> f;
  return f;
}

// Either slash makes it a path; without one OtworzZbior takes the text for an alias.
bool LooksLikePath(std::string_view s) {
  return s.find('/') != std::string_view::npos || s.find('\\') != std::string_view::npos;
}

// The rows of one query asked of several year folders in turn (a year range on year-folder tables).
class YearsCursor : public data::Cursor {
 public:
  // Needs at least one part, since the reading methods index parts_ without a test; Run sees to
  // that.
  explicit YearsCursor(std::vector<std::unique_ptr<data::Cursor>> parts) : parts_(std::move(parts)) {}
  // Moves on to the next part when one runs out, passing over empty ones: parts of 2, 0 and 1 rows
  // give three rows.
  bool next() override {
    while (at_ < parts_.size()) {
      if (parts_[at_]->next()) return true;
      // Stays on the last part instead of stepping past it, so columnCount and the other methods
      // still have a cursor to ask after the end.
      if (at_ + 1 == parts_.size()) return false;
      ++at_;
    }
    return false;
  }
  int columnCount() const override { return parts_[at_]->columnCount(); }
  std::string columnName(int i) const override { return parts_[at_]->columnName(i); }
  Value get(int i, const ColumnDef* def) const override { return parts_[at_]->get(i, def); }
  void read(int i, const ColumnDef* def, Decimal& out) const override { parts_[at_]->read(i, def, out); }
  void read(int i, const ColumnDef* def, std::string& out) const override { parts_[at_]->read(i, def, out); }
  void read(int i, const ColumnDef* def, Date& out) const override { parts_[at_]->read(i, def, out); }
  bool storedText(int i, const ColumnDef* def, std::string_view& out) const override {
    return parts_[at_]->storedText(i, def, out);
  }
  bool isNull(int i) const override { return parts_[at_]->isNull(i); }
  bool isEmpty(int i, const ColumnDef* def) const override { return parts_[at_]->isEmpty(i, def); }
  void filled(const data::CellCopy* cells, size_t count, data::Fields& out) const override {
    parts_[at_]->filled(cells, count, out);
  }

 private:
  std::vector<std::unique_ptr<data::Cursor>> parts_;
  size_t at_ = 0;
};

// The table a query or a delete names: a work table's open one, else the table of that year.
data::Location Reach(const TableDef& def, const std::string& root, int year) {
  return def.work ? data::OpenedWorkTable(def, root) : data::Locate(def, root, year, true);
}

// An empty years list means the query runs once, at loc. With years filled, Run looks up the place
// of each year and uses loc only as a fallback.
struct Routed {
  data::Location loc;
  std::vector<int> years;  // several year folders (a year range asked of year-folder tables)
};

// Decides where a query runs. An unknown table, or none, goes to the default database; a year
// table takes its year from the query's parameter, then from a literal in its text, then from the
// current year.
Routed Route(const data::QueryText& q, const Params& params) {
  Routed r;
  const TableDef* def = q.table.empty() ? nullptr : DataDictionary::instance().table(q.table);
  std::string root = data::CurrentRoot();
  if (!def) {
    r.loc.db = &data::DefaultDatabase();
    r.loc.root = root;
    return r;
  }
  // Parameters are numbered from 1 in the query text, so {2} reads params[1]; a number without a
  // value is an error.
  auto param = [&](int n) -> int {
    if (n < 1 || n > static_cast<int>(params.size()))
      throw DataError("Brak wartości parametru {" + std::to_string(n) + "} zapytania");
    return static_cast<int>(params[static_cast<size_t>(n - 1)].toInt());
  };
  int year = 0;
  if (def->home == TableHome::YearFolder) {
    if (q.yearParam)
      year = param(q.yearParam);
    else if (q.yearLiteral)
      year = *q.yearLiteral;
    else
      year = data::CurrentYear();
    bool server = def->sql && data::CompanyIsSql(root);
    // A range is split only when the table lies in year folders and no exact year was given: 2022
    // to 2024 gives three years. On the server one table holds the rows of all years, so a single
    // query covers the range. A range whose start lies after its end leaves the list empty, and
    // the query runs once for the current year.
    if (!server && !q.yearParam && !q.yearLiteral && q.yearFromParam && q.yearToParam) {
      for (int y = param(q.yearFromParam); y <= param(q.yearToParam); ++y) r.years.push_back(y);
    }
  }
  if (def->work) r.years.clear();  // one open table, whatever the years asked
  r.loc = Reach(*def, root, year);
  return r;
}

// Builds the SQL of a numbering. NEXT_FREE takes the highest number plus one, which is 1 when
// there are no rows. The other form fills the first gap: for 1, 2, 4 the numbers with no successor
// are 2 and 4, and the smaller plus one gives 3; for 2, 3 the number 1 is missing, so it gives 1.
std::string AggregateSql(const data::QueryText& q) {
  std::string t = "[" + q.table + "]", c = "[" + q.aggregateColumn + "]";
  std::string w = q.where.empty() ? "1=1" : "(" + q.where + ")";
  if (q.aggregate == "NEXT_FREE") return "SELECT COALESCE(MAX(" + c + "), 0) + 1 FROM " + t + " WHERE " + w;
  // the smallest number from 1 up that no row of the condition holds
  return "SELECT CASE WHEN NOT EXISTS (SELECT 1 FROM " + t + " WHERE " + w + " AND " + c +
         " = 1) THEN 1 ELSE (SELECT MIN(qa." + c + ") + 1 FROM " + t + " qa WHERE " + w + " AND qa." + c +
         " >= 1 AND NOT EXISTS (SELECT 1 FROM " + t + " qb WHERE " + w + " AND qb." + c + " = qa." + c +
         " + 1)) END";
}

// The joined work tables a statement names, open on that connection.
std::vector<std::pair<const TableDef*, data::Location>> JoinedTables(const data::QueryText& q,
                                                                     data::Database& db,
                                                                     const std::string& root) {
  std::vector<std::pair<const TableDef*, data::Location>> joined;
  for (const std::string& table : q.tables) {
    const TableDef* def = DataDictionary::instance().table(table);
    if (!def || !def->work || !def->join) continue;
    const data::Location loc = data::OpenedWorkTable(*def, root);
    // The statement runs on a single connection, so a work table open on another one is left out.
    if (loc.db == &db) joined.emplace_back(def, loc);
  }
  return joined;
}

bool IsDelete(std::string_view sql) {
  // For a blank text the search gives npos, with which substr would throw; min turns it into the
  // length and the comparison simply fails.
  const size_t start = std::min(sql.find_first_not_of(" \t\r\n"), sql.size());
  return Upper(sql.substr(start, 6)) == "DELETE";
}

// A query text split once and its SQL rewritten once per dialect. Only an optimisation.
struct PreparedText {
  data::QueryText q;
  std::string booksSql;         // the SQL in the books' dialect: the query's, or its numbering part's
  std::string translated[2];    // year-folder file, server: by dialect, not by connection (those come and go)
  bool namesWorkTable = false;  // read on the work tables open at the time

  // Holds a text that depends on the moment, on open work tables or on @@. sqlFor returns a
  // reference to it, so the next call may overwrite what an earlier one returned.
  std::string scratch;
  std::optional<std::unordered_set<std::string>> words;  // of the query's text, upper-cased, once asked
  // the last rewrite naming work tables, kept while the same tables stand under the same names
  std::map<std::string, std::string> scratchNames;
  bool scratchServer = false;

  // written: a statement's, which writes a joined work table's stored rows
  const std::string& sqlFor(data::Database& db, bool written = false) {
    const bool identity = booksSql.find("@@") != std::string::npos;  // @@IDENTITY is this moment's
    if (namesWorkTable) {
      // The names are asked for on each call, because a work table that was closed and opened
      // again may stand under a different stored name.
      std::map<std::string, std::string> names = data::WorkTableNames(db, written);
      // Rewrites when the text uses @@, when nothing is kept yet, or when the names or the dialect
      // differ from those of the kept text.
      if (identity || scratch.empty() || names != scratchNames || db.isServer() != scratchServer) {
        scratch = data::TranslateSql(booksSql, db, names);
        scratchNames = std::move(names);
        scratchServer = db.isServer();
      }
      return scratch;
    }
    if (identity) {
      scratch = data::TranslateSql(booksSql, db);
      return scratch;
    }
    // Without work tables and @@ the text depends on the dialect alone, so it is translated once
    // for files and once for the server, each on first use.
    std::string& text = translated[db.isServer() ? 1 : 0];
    if (text.empty()) text = data::TranslateSql(booksSql, db);
    return text;
  }

  // Whether the text names one of the joined work table's joined columns as a word of its own (any case).
  bool namesJoinedColumn(const TableDef& def) {
    // The set is built on the first question and kept with the prepared text. Splitting into whole
    // words means that a column OPIS is not found in OPIS2; quotes are not heeded, so a word
    // inside a quoted text counts too.
    if (!words) {
      words.emplace();
      const auto part = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
      for (size_t at = 0; at < q.sql.size();) {
        if (!part(q.sql[at])) {
          ++at;
          continue;
        }
        std::string word;
        for (; at < q.sql.size() && part(q.sql[at]); ++at)
          word += static_cast<char>(std::toupper(static_cast<unsigned char>(q.sql[at])));
        words->insert(std::move(word));
      }
    }
    // Reads def.join without a test, so the table must have one; JoinedTables returns no others.
    return std::any_of(def.join->columns.begin(), def.join->columns.end(),
                       [&](const std::string& c) { return words->count(Upper(c)) > 0; });
  }
};

// Returns the prepared form of a text, making it on first use. The key is the exact text, so a
// different blank makes another entry; values therefore belong in parameters, not in the text.
std::shared_ptr<PreparedText> Prepare(std::string_view text) {
  static std::unordered_map<std::string, std::shared_ptr<PreparedText>> cache;
  std::string key(text);
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  auto p = std::make_shared<PreparedText>();
  p->q = data::ParseQuery(text);
  p->booksSql = p->q.aggregate.empty() ? p->q.sql : AggregateSql(p->q);
  for (const std::string& table : p->q.tables) {
    // Settled once here, so that sqlFor need not go to the dictionary on each run.
    const TableDef* def = DataDictionary::instance().table(table);
    p->namesWorkTable = p->namesWorkTable || (def && def->work);
  }
  // Bounds the cache by emptying it whole. Callers hold a shared_ptr, so a query that is running
  // keeps its entry even when this drops it.
  if (cache.size() > 4000) cache.clear();
  cache.emplace(std::move(key), p);
  return p;
}

// Gives one cursor for the query, whether it runs in one place or over several years.
std::unique_ptr<data::Cursor> Run(const Routed& r, PreparedText& p, const Params& params) {
  if (r.years.empty()) return r.loc.db->query(p.sqlFor(*r.loc.db), params);
  std::vector<std::unique_ptr<data::Cursor>> parts;
  for (int y : r.years) {
    data::Location loc = data::Locate(*r.loc.def, r.loc.root, y, false);
    // A year for which Locate finds no database is passed over rather than treated as an error.
    if (loc.db) parts.push_back(loc.db->query(p.sqlFor(*loc.db), params));
  }
  // With no year found the query still runs once at the routed place, which gives the caller a
  // cursor with the right columns and keeps YearsCursor from being empty.
  if (parts.empty()) parts.push_back(r.loc.db->query(p.sqlFor(*r.loc.db), params));
  return std::make_unique<YearsCursor>(std::move(parts));
}

Value FirstValue(data::Cursor& c, const TableDef* def) {
  // A query without rows gives a nil value, which Xql and XqlExists turn into false.
  if (!c.next() || c.columnCount() == 0) return Value();
  // Looks up the first result column by name, so that its value is read by the dictionary's type;
  // an expression has no definition and is read without one.
  const ColumnDef* col = def ? def->column(c.columnName(0)) : nullptr;
  return c.get(0, col);
}

// Runs a query of the value kind ("@", a SELECT part): its first value.
Value ValueOf(PreparedText& p, const Params& params) {
  Routed r = Route(p.q, params);
  if (!p.q.aggregate.empty() && r.years.empty()) {
    // A numbering's one row, read whole: one statement, no cursor on the server.
    auto page = r.loc.db->page(p.sqlFor(*r.loc.db), params);
    return page->rowCount() && page->columnCount() ? page->get(0, 0, nullptr) : Value();
  }
  auto cursor = Run(r, p, params);
  // The result of a numbering is computed, not a stored column, so it gets no definition.
  return FirstValue(*cursor, p.q.aggregate.empty() ? r.loc.def : nullptr);
}

// Puts each {n} into the text as a literal made by the given function; the values are not bound as
// query parameters. With params 7 and 9, "A={2}" becomes "A=" followed by the literal of 9.
std::string ReplaceParams(std::string_view text, const Params& params, std::string (*literal)(const Value&)) {
  std::string out;
  out.reserve(text.size() + 16);
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '{') {
      size_t close = text.find('}', i);
      // An opening brace without a closing one, and the empty pair {}, are copied as they stand;
      // so are braces around something other than digits.
      if (close != std::string_view::npos && close > i + 1) {
        std::string_view inner = text.substr(i + 1, close - i - 1);
        bool digits = true;
        for (char c : inner) digits = digits && std::isdigit(static_cast<unsigned char>(c));
        if (digits) {
          // More than four digits count as 0 and so fail the test below; this keeps stoul from
          // overflowing on a long run of digits.
          size_t n = inner.size() > 4 ? 0 : std::stoul(std::string(inner));
          if (n < 1 || n > params.size())
            throw DataError("Brak wartości parametru {" + std::string(inner) +
                            "} w tekście: " + std::string(text));
          out += literal(params[n - 1]);
          // The loop's own step then moves past the closing brace.
          i = close;
          continue;
        }
      }
    }
    out += text[i];
  }
  return out;
}

}  // namespace

// --- work areas ------------------------------------------------------------------------------------------

int OtworzZbior(std::string_view aliasOrPath) {
  // Exceptions do not leave this function: the caller gets -1 and finds the reason in
  // OstatniBladDanych. On success the result is the number of the new area.
  try {
    data::Location loc =
        LooksLikePath(aliasOrPath) ? data::LocatePath(aliasOrPath) : data::LocateAlias(aliasOrPath);
    return data::AddArea(WorkArea::openTable(loc));
  } catch (const std::exception& e) {
    LastError() = "Nie można otworzyć tabeli " + std::string(aliasOrPath) + ": " + e.what();
    Diagnostyka::raportujBlad(LastError());
    return -1;
  }
}

const std::string& OstatniBladDanych() { return LastError(); }

// Number 0 means that no area is selected, and then nothing happens.
void ZamknijZbior() {
  int n = data::SelectedNumber();
  if (n) data::CloseArea(n);
}

int Wybrany() { return data::SelectedNumber(); }
void Wybierz(int area) { data::SelectNumber(area); }
// Gives an empty text when no area is selected.
std::string Alias() { return data::SelectedNumber() ? SelectedArea().alias() : std::string(); }

// The calls from here on act on whichever area is selected at that moment, so code that switches
// areas has to select its own again before moving or reading.
void GoTop() { SelectedArea().goTop(); }
void GoBottom() { SelectedArea().goBottom(); }
void Skip(long long rows) { SelectedArea().skip(rows); }
bool Eof() { return SelectedArea().eof(); }
bool Bof() { return SelectedArea().bof(); }
long long RecNo() { return SelectedArea().recNo(); }
bool GoTo(long long recno) { return SelectedArea().goTo(recno); }
long long LastRec() { return SelectedArea().lastRec(); }
void UstawPorzadek(int indexNumber) { SelectedArea().setOrder(indexNumber); }
int Porzadek() { return SelectedArea().order(); }
bool Seek(const Params& keyValues) { return SelectedArea().seek(keyValues); }
void UstawFiltr(std::string_view filter) { SelectedArea().setFilter(filter); }
void UstawFiltr(CompiledFilter filter) { SelectedArea().setFilter(std::move(filter)); }
void UstawFiltrSql(std::string_view condition) { SelectedArea().setSqlCondition(std::string(condition)); }
long long OrdKeyNo() { return SelectedArea().ordKeyNo(); }
std::vector<Decimal> SumujPola(const std::vector<std::string>& columns) {
  return SelectedArea().sums(columns);
}

// --- fields ------------------------------------------------------------------------------------------------

namespace data {

// A handle's position in an area: the one it keeps while the area has the layout it was found in.
struct ColumnBinding {
  // One number holds the area's layout serial above the low 16 bits and the column's position in
  // them: layout 5 and position 3 are kept as 327683, which gives back 5 and 3. While the layout
  // matches, no search by name is needed. As both parts sit in one atomic value, a reader cannot
  // see a position from one layout with the serial of another.
  static int position(const Column& column, WorkArea& area) {
    const uint64_t layout = area.layoutSerial();
    const uint64_t kept = column.binding_.load(std::memory_order_relaxed);
    if (kept >> 16 == layout) return static_cast<int>(kept & 0xFFFF);
    return bind(column, area, layout);
  }

 private:
  // Kept apart from the reads, which then keep few registers.
  [[gnu::noinline]] static int bind(const Column& column, WorkArea& area, uint64_t layout) {
    // The position 0 of an absent column is kept as well, so asking again does not repeat the
    // search.
    const int pos = area.fieldPos(column.name_);
    // Correct only while positions fit in 16 bits; a larger one would spill into the serial.
    column.binding_.store(layout << 16 | static_cast<uint64_t>(pos), std::memory_order_relaxed);
    return pos;
  }
};

}  // namespace data

namespace {

// An area without an alias is named as a query in the message.
[[noreturn]] void NoColumn(WorkArea& a, std::string_view name) {
  throw DataError("Tabela " + (a.alias().empty() ? std::string("zapytania") : a.alias()) +
                  " nie ma kolumny " + std::string(name));
}

Value Read(WorkArea& a, const Column& column) {
  const int pos = data::ColumnBinding::position(column, a);
  if (!pos) NoColumn(a, column.name());
  return a.get(pos);
}

}  // namespace

// Returns 0 for an absent column, where the value readers throw.
int FieldPos(const Column& column) { return data::ColumnBinding::position(column, SelectedArea()); }
Value FieldGet(const Column& column) { return Read(SelectedArea(), column); }

namespace {

template <typename T>
T ReadAs(const Column& column) {
  // The area is fetched once, so the position and the value come from the same one.
  WorkArea& a = SelectedArea();
  const int pos = data::ColumnBinding::position(column, a);
  if (!pos) NoColumn(a, column.name());
  if constexpr (!std::is_same_v<T, std::string>) {  // a text is made padded: no quicker in place
    T out;
    // When the area cannot give the value in place, the ordinary typed read below does the work.
    if (a.readInPlace(pos, out)) return out;
  }
  return a.read<T>(pos);
}

}  // namespace

std::string FieldC(const Column& column) { return ReadAs<std::string>(column); }
Decimal FieldN(const Column& column) { return ReadAs<Decimal>(column); }
Date FieldD(const Column& column) { return ReadAs<Date>(column); }
// The text in made is handed on to the area, so it must stay alive for as long as the returned
// view is read.
std::string_view FieldCStored(const Column& column, std::string& made) {
  WorkArea& a = SelectedArea();
  const int pos = data::ColumnBinding::position(column, a);
  if (!pos) NoColumn(a, column.name());
  return a.storedText(pos, made);
}
// A nil value counts as false and is not passed to asLogical.
bool FieldL(const Column& column) {
  Value v = FieldGet(column);
  return !v.isNil() && v.asLogical();
}

// A position of 0 is not refused here; it goes to the area's put together with the name.
void FieldPut(const Column& column, const Value& value) {
  WorkArea& a = SelectedArea();
  a.put(data::ColumnBinding::position(column, a), column.name(), value);
}

// Answers false when no area is selected, so it may be asked before one is opened.
bool IsFieldVar(const Column& column) {
  WorkArea* a = data::SelectedAreaOrNull();
  return a && data::ColumnBinding::position(column, *a) > 0;
}

int FieldPos(std::string_view name) { return SelectedArea().fieldPos(name); }

// Positions run from 1 to the column count; 0, which FieldPos gives for an absent column, ends in
// the error here.
Value FieldGetPos(int pos) {
  WorkArea& a = SelectedArea();
  if (pos < 1 || pos > a.columnCount())
    throw DataError("Obszar " + a.alias() + " nie ma pola numer " + std::to_string(pos));
  return a.get(pos);
}

// Returns a reference rather than a copy. As with FieldCStored, made must live as long as the
// result is used.
const Value& FieldStoredPos(int pos, Value& made) {
  WorkArea& a = SelectedArea();
  if (pos < 1 || pos > a.columnCount())
    throw DataError("Obszar " + a.alias() + " nie ma pola numer " + std::to_string(pos));
  return a.stored(pos, made);
}

// Searches by name on each call; the form taking a Column handle remembers the position and suits
// loops better.
Value FieldGet(std::string_view name) {
  WorkArea& a = SelectedArea();
  int pos = a.fieldPos(name);
  if (!pos) NoColumn(a, name);
  return a.get(pos);
}

// The typed forms by name turn nil into the type's empty value: here an empty text, below a zero,
// an empty date and false.
std::string FieldC(std::string_view name) {
  Value v = FieldGet(name);
  return v.isNil() ? std::string() : v.asText();
}
Decimal FieldN(std::string_view name) {
  Value v = FieldGet(name);
  return v.isNil() ? Decimal() : v.asNumber();
}
Date FieldD(std::string_view name) {
  Value v = FieldGet(name);
  return v.isNil() ? Date() : v.asDate();
}
bool FieldL(std::string_view name) {
  Value v = FieldGet(name);
  return !v.isNil() && v.asLogical();
}

void FieldPut(std::string_view name, const Value& value) { SelectedArea().put(name, value); }

bool IsFieldVar(std::string_view name) {
  WorkArea* a = data::SelectedAreaOrNull();
  return a && a->fieldPos(name) > 0;
}

// Takes a picture of the current row for RekordZmieniony to compare with later. The cell of
// position 1 stands at index 0.
OdczytanyRekord OdczytajRekord() {
  WorkArea& a = SelectedArea();
  OdczytanyRekord cells(static_cast<size_t>(a.columnCount()));
  for (int pos = 1; pos <= a.columnCount(); ++pos) {
    // Only the cells the area holds are taken; the rest stay empty, and RekordZmieniony skips
    // them.
    if (a.holds(pos)) cells[static_cast<size_t>(pos - 1)] = a.get(pos);
  }
  return cells;
}

bool RekordZmieniony(const OdczytanyRekord& odczytany) {
  WorkArea& a = SelectedArea();
  // A different number of columns means that the picture belongs to another layout, which counts
  // as changed.
  if (odczytany.size() != static_cast<size_t>(a.columnCount())) return true;
  for (int pos = 1; pos <= a.columnCount(); ++pos) {
    const auto& cell = odczytany[static_cast<size_t>(pos - 1)];
    // Reads the row again through the area and compares just the cells kept in the picture; the
    // first difference settles it.
    if (cell && !(a.get(pos) == *cell)) return true;
  }
  return false;
}

// --- locks and writes --------------------------------------------------------------------------------------

bool RecLock() { return SelectedArea().lock(false); }

void ForceRecLock() {
  WorkArea& a = SelectedArea();
  // Turns a refusal into an exception, so the code after this call may count on the lock.
  if (!a.lock(true)) throw DataError("Brak rekordu do zablokowania w tabeli " + a.alias());
}

bool RecAppend(bool lock) { return SelectedArea().append(lock); }

// Works on the table the alias names, not on the selected area, and answers false when no database
// is found for it.
bool ZablokujTabele(std::string_view alias, bool wylacznie) {
  const data::Location loc = data::LocateAlias(alias);
  return loc.db && loc.db->tryLockTable(loc.table, wylacznie);
}

// Pass the same alias and mode as to ZablokujTabele, since they are what tells the database which
// lock to give up.
void ZwolnijTabele(std::string_view alias, bool wylacznie) {
  const data::Location loc = data::LocateAlias(alias);
  if (loc.db) loc.db->unlockTable(loc.table, wylacznie);
}
void RecUnlock() { SelectedArea().unlock(); }
bool UsunRekord() { return SelectedArea().remove(); }

bool CopyRecord(int sourceArea, int targetArea, const std::vector<std::string>& leftOut) {
  WorkArea* source = data::AreaAt(sourceArea);
  WorkArea* target = data::AreaAt(targetArea);
  // Nothing is appended when either area is missing or the source stands past its last row.
  if (!source || !target || source->eof()) return false;
  auto left = [&](const std::string& name) {
    // The caller may write the names in any case; they are raised to upper case to match the
    // dictionary's.
    return std::any_of(leftOut.begin(), leftOut.end(),
                       [&](const std::string& l) { return Upper(l) == name; });
  };
  // The values are gathered before the append because both numbers may mean the same area: the
  // append moves it to the new row, and a read after that would no longer give the source row.
  std::vector<std::pair<std::string, Value>> values;
  for (int pos = 1; pos <= target->columnCount(); ++pos) {
    const WorkArea::Column& c = target->column(pos);
    // The identity is given to the new row by the data layer, and a column without a definition
    // has no place in the dictionary's table.
    if (c.isId || !c.def || left(c.name)) continue;
    // The year belongs to the table the row lands in; copying ROK from a 2023 row into the 2024
    // table would file it under the wrong year.
    if (c.name == platform::data::kKolumnaRok && target->location().def &&
        target->location().def->home == TableHome::YearFolder)
      continue;
    // Columns are matched by name, so the two tables may differ; one the source lacks keeps what
    // the append gave it.
    int from = source->fieldPos(c.name);
    if (from) values.emplace_back(c.name, source->get(from));
  }
  target->append(true);
  for (const auto& [name, v] : values) target->put(name, v);
  return true;
}

// --- queries
// -------------------------------------------------------------------------------------------------

bool Xql(std::string_view query, const Params& params) {
  // What the result means depends on the kind of query: a value query is true when its value is
  // not nil, a statement is true once it has run, however many rows it touched, and a row query is
  // true when it has a first row.
  auto p = Prepare(query);
  const data::QueryText& q = p->q;
  if (q.kind == data::QueryText::Kind::Value) return !ValueOf(*p, params).isNil();
  Routed r = Route(q, params);
  if (q.kind == data::QueryText::Kind::Statement) {
    data::Database& db = *r.loc.db;
    // Has to come before the statement runs, on either of the two ways below.
    data::BeforeWrite(db);
    const auto joined = p->namesWorkTable ? JoinedTables(q, db, r.loc.root)
                                          : std::vector<std::pair<const TableDef*, data::Location>>();
    // A joined work table's stored rows hold no joined column: a statement naming one runs over its rows
    // made whole.
    for (const auto& [def, loc] : joined) {
      // A statement that leaves the joined columns alone can run on the stored rows directly,
      // which spares making them whole.
      if (!p->namesJoinedColumn(*def)) continue;
      const std::string& name = def->name;
      data::RunOverWholeRows(db, *def, loc.table, [&](const std::string& whole) {
        std::map<std::string, std::string> names = data::WorkTableNames(db, true);
        // Replaces the stored name of this one table by the table of whole rows it was given;
        // other work tables in the statement keep their own.
        names[name] = whole;
        db.execute(data::TranslateSql(p->booksSql, db, names), params);
      });
      // The statement has run in full by now; going on would execute it a second time.
      return true;
    }
    // Passing true asks for the names of the stored tables, as the view that readers use is not
    // what a statement writes to.
    db.execute(p->sqlFor(db, true), params);
    if (IsDelete(q.sql)) {
      // Follows the DELETE, so it works on the rows that are left.
      for (const auto& [def, loc] : joined) data::DeleteOwnOrphans(db, loc.table);
    }
    return true;
  }
  auto cursor = Run(r, *p, params);
  // The first row is fetched before an area is made, so a query without rows opens nothing, leaves
  // the selection as it was, and needs no XqlClose.
  if (!cursor->next()) return false;
  // Read before AddArea, so that PushQuery records the area that was selected when the query
  // began.
  int previous = data::SelectedNumber();
  int area = data::AddArea(
      WorkArea::openQuery(r.loc, std::move(cursor), r.years.empty() ? p->sqlFor(*r.loc.db) : std::string()));
  data::PushQuery(area, previous);
  return true;
}

// Selects the query's area again before stepping, so the body of a loop may select other areas.
// Without an open query it answers false.
bool XqlNext() {
  int n = data::CurrentQuery();
  if (!n) return false;
  data::SelectNumber(n);
  return data::AreaAt(n)->queryNext();
}

void XqlClose() { data::CloseQuery(); }

bool XqlExists(std::string_view query, const Params& params) {
  auto p = Prepare(query);
  if (p->q.kind == data::QueryText::Kind::Value) return !ValueOf(*p, params).isNil();
  if (p->q.kind == data::QueryText::Kind::Statement)
    throw DataError("XqlExists nie wykonuje poleceń: " + std::string(query));
  // Takes one step on the cursor and drops it: no area is opened and the selection does not
  // change.
  return Run(Route(p->q, params), *p, params)->next();
}

Value XqlValue(std::string_view query, const Params& params) {
  auto p = Prepare(query);
  if (p->q.kind == data::QueryText::Kind::Statement)
    throw DataError("XqlValue nie wykonuje poleceń: " + std::string(query));
  // A row query is accepted too and gives the first column of its first row, or nil without rows.
  return ValueOf(*p, params);
}

long long XqlRecNo() { return SelectedArea().recNo(); }
bool XqlDbGoto(long long recno) { return SelectedArea().goTo(recno); }

// Deletes the selected area's current row from the named table, also when the area is a query over
// it. False means that there was no row, that another user holds it, or that it was already gone.
bool XqlDeleteRecord(std::string_view table) {
  WorkArea& a = SelectedArea();
  const TableDef& def = XdlTable(table);
  // Addresses can be compared because the dictionary keeps one definition per table. The area then
  // deletes its own row.
  if (a.location().def == &def) return a.remove();
  // Otherwise the area's record number is taken as the row's ID in the named table.
  long long id = a.recNo();
  if (id <= 0) return false;
  // The root and year come from the area, not from the current settings, which may have changed
  // since it was opened. A table of the whole company has no year and gets 0.
  data::Location loc =
      Reach(def, a.location().root, def.home == TableHome::YearFolder ? a.location().year : 0);
  const bool locks = !def.work;  // no one else sees a work table's rows
  if (locks && !data::AcquireLockForDelete(*loc.db, loc.table, id)) {
    // Records who or what stood in the way before the refusal is returned.
    data::NoteRefusal(*loc.db, loc.table, id);
    return false;
  }
  bool deleted = false;
  try {
    data::BeforeWrite(*loc.db, loc.table);
    deleted = data::DeleteStoredRow(*loc.db, def, loc.table, id);
  } catch (...) {
    // The lock was taken just for this delete, so it is given back on failure too, before the
    // error goes on.
    if (locks) data::ReleaseLock(*loc.db, loc.table, id);
    throw;
  }
  if (locks) data::ReleaseLock(*loc.db, loc.table, id);
  if (!deleted) data::NoteGone();  // another user deleted it first
  return deleted;
}

// Writes the literals in the dialect of the current company's database, so the text suits that one
// and should not be kept for another company.
std::string XqlParse(std::string_view text, const Params& params) {
  return ReplaceParams(text, params,
                       IsSql() ? &data::PostgresDatabase::literalOf : &data::SqliteDatabase::literalOf);
}

// For a text meant for another place: the caller chooses how a value is written.
std::string XqlParse(std::string_view text, const Params& params, std::string (*literal)(const Value&)) {
  return ReplaceParams(text, params, literal);
}

// --- dictionary and backend
// -----------------------------------------------------------------------------------

bool IsSql() { return data::CompanyIsSql(data::CurrentRoot()); }

// Needs both a table not marked LOCAL and a company on the server; an unknown alias gives false,
// not an error.
bool XdlIsSqlTable(std::string_view alias) {
  const TableDef* def = DataDictionary::instance().table(alias);
  return def && def->sql && IsSql();
}

// For callers that cannot go on without the table, so the result needs no null test.
const TableDef& XdlTable(std::string_view alias) {
  const TableDef* def = DataDictionary::instance().table(alias);
  if (!def) throw DataError("Nieznana tabela " + std::string(alias) + " (brak jej w słowniku danych)");
  return *def;
}

// The width is the one addText stored: for C and N the declared one, for D, L and M the fixed 8, 1
// and 10.
int XdlLength(std::string_view table, std::string_view field) {
  const ColumnDef* c = XdlTable(table).column(field);
  if (!c) throw DataError("Tabela " + std::string(table) + " nie ma kolumny " + std::string(field));
  return c->width;
}

int XdlLength(std::string_view table, const Column& column) { return XdlLength(table, column.name()); }

// Fits a value to the width of the column it is meant for, so that it has the length of the stored
// text.
std::string XdlFill(std::string_view table, std::string_view field, std::string_view value) {
  return data::PadText(std::string(value), XdlLength(table, field));
}

// Returns copies of the default rows, empty when the table has none. Names are checked here
// because a DATA block may be read before the file that declares its table.
std::vector<std::vector<std::pair<std::string, Value>>> XdlData(std::string_view table) {
  const TableDef& def = XdlTable(table);
  std::vector<std::vector<std::pair<std::string, Value>>> rows;
  for (const DataDictionary::DataRow* row : DataDictionary::instance().rows(table)) {
    for (const auto& [name, value] : row->values) {
      // The first unknown name stops the whole call, and the message gives the file and line kept
      // with the row.
      if (!def.column(name))
        throw DataError("Błąd w słowniku danych " + row->source + ": tabela " + def.name +
                        " nie ma kolumny " + name);
    }
    rows.push_back(row->values);
  }
  return rows;
}

// --- filters
// -----------------------------------------------------------------------------------------------------

std::function<CompiledFilter(std::string_view)> UstawKompilatorFiltrow(
    std::function<CompiledFilter(std::string_view)> compiler) {
  // Gives back the compiler that was installed before, so a caller can restore it afterwards.
  return std::exchange(FilterCompiler(), std::move(compiler));
}

void UstawGraniceFiltrow(std::function<std::vector<FilterBound>(std::string_view)> finder) {
  FilterBoundFinder() = std::move(finder);
}

std::vector<FilterBound> GraniceFiltru(std::string_view expression) {
  // Bounds are an extra, so a missing finder just means that none are known.
  return FilterBoundFinder() ? FilterBoundFinder()(expression) : std::vector<FilterBound>();
}

CompiledFilter KompilujFiltr(std::string_view expression) {
  // A filter cannot be left out quietly as bounds can, because rows it should hide would then
  // show.
  if (!FilterCompiler())
    throw DataError("Filtr \"" + std::string(expression) +
                    "\" wymaga modułu wyrażeń, który nie jest załadowany");
  return FilterCompiler()(expression);
}

}  // namespace platform
