// What both storage engines share: the INSERT statements of work areas, SQL literals, record-lock keys,
// the last inserted identity and the stored forms of column values.
#include "platform/data/Database.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>

#include "platform/core/Hash.h"
#include "platform/core/Text.h"
#include "platform/data/CellCopy.h"
#include "platform/data/DataLayer.h"
#include "platform/data/JoinedWorkTable.h"
#include "platform/data/KolumnySystemowe.h"

namespace platform::data {

namespace {
bool SameColumns(const std::vector<int>& columns, const std::pair<int, Value>* fields, size_t count) {
  if (columns.size() != count) return false;
  for (size_t i = 0; i < count; ++i) {
    if (columns[i] != fields[i].first) return false;
  }
  return true;
}

constexpr size_t kBatchRows = 1000;
// On the server a batch is one COPY, whose start the server pays per statement: 120,000 rows shaped as the
// VAT register's cost it 0.89 s of CPU in COPYs of 1,000 and 0.78 s in COPYs of 3,448 (18 columns within
// batchParams()). SQLite takes a whole batch in one INSERT ... SELECT of its rows
// (SqliteDatabase::SentBatch).
constexpr size_t kServerBatchRows = 8000;

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Whether the statement's text holds the work table's name (a "#" in it), whatever its case: a false
// answer only for a text that cannot name it.
bool Names(std::string_view sql, std::string_view name) {
  const size_t hash = name.find('#');
  if (hash == std::string_view::npos || sql.size() < name.size()) return false;
  for (size_t at = sql.find('#', hash); at != std::string_view::npos && at - hash + name.size() <= sql.size();
       at = sql.find('#', at + 1)) {
    const std::string_view there = sql.substr(at - hash, name.size());
    if (std::equal(there.begin(), there.end(), name.begin(),
                   [](char a, char b) { return LowerAscii(a) == LowerAscii(b); }))
      return true;
  }
  return false;
}

bool IsWordChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
         static_cast<unsigned char>(c) >= 0x80;
}

// Where the word stands alone in the text (any case), from `from` on; npos when nowhere.
size_t FindWord(std::string_view text, std::string_view word, size_t from = 0) {
  if (word.empty()) return std::string_view::npos;
  // Candidates found by their first letter in either case (memchr), each case's next one kept: a
  // statement of many rows' parameters is long, and a letter-by-letter walk of it for each column it
  // might name cost more than running it.
  const char lower = LowerAscii(word[0]);
  const char upper = lower >= 'a' && lower <= 'z' ? static_cast<char>(lower - 'a' + 'A') : lower;
  // A word led by no letter has the one case.
  size_t nextLower = text.find(lower, from);
  size_t nextUpper = upper == lower ? std::string_view::npos : text.find(upper, from);
  for (;;) {
    const size_t at = std::min(nextLower, nextUpper);
    if (at == std::string_view::npos || at + word.size() > text.size()) return std::string_view::npos;
    if (nextLower == at) nextLower = text.find(lower, at + 1);
    if (nextUpper == at) nextUpper = text.find(upper, at + 1);
    if (at > 0 && IsWordChar(text[at - 1])) continue;
    const std::string_view there = text.substr(at, word.size());
    if (!std::equal(there.begin(), there.end(), word.begin(),
                    [](char a, char b) { return LowerAscii(a) == LowerAscii(b); }))
      continue;
    if (at + word.size() < text.size() && IsWordChar(text[at + word.size()])) continue;
    return at;
  }
}

// The part of a statement's text that chooses its rows and their order: all of it but a plain list of
// the columns it gives (SELECT a, b FROM), sets (UPDATE t SET a = ?, b = ? WHERE) or inserts (INSERT INTO
// t (a, b) VALUES (...)) and the columns a table or trigger is made of. Such a list holding a parenthesis
// (a subquery, a function) counts too.
std::string_view ChoosingPart(std::string_view sql) {
  const size_t start = std::min(sql.find_first_not_of(" \t\r\n("), sql.size());
  const auto leads = [&](std::string_view word) { return FindWord(sql, word, start) == start; };
  const auto plain = [&](size_t from, size_t to) {
    return to != std::string_view::npos && sql.substr(from, to - from).find('(') == std::string_view::npos;
  };
  if (leads("SELECT")) {
    const size_t from = FindWord(sql, "FROM", start);
    return plain(start, from) ? sql.substr(from) : sql;
  }
  if (leads("UPDATE")) {
    const size_t set = FindWord(sql, "SET", start);
    if (set == std::string_view::npos) return sql;
    // the rows an UPDATE ... FROM sets are chosen by its FROM and its WHERE, not by the columns it sets
    const size_t chosen = std::min({FindWord(sql, "FROM", set), FindWord(sql, "WHERE", set), sql.size()});
    return plain(set, chosen) ? sql.substr(chosen) : sql;
  }
  if (leads("DELETE") || leads("WITH")) return sql;
  // an INSERT, a table's making, a trigger's: only a query inside reads rows
  return sql.substr(std::min(FindWord(sql, "SELECT", start), sql.size()));
}

// Whether an index on those columns could answer a statement whose choosing part that is: it names the
// first of them (an index orders its rows by that one first). The year does not count: a work table holds
// rows of its year only, which a condition on the year (every read of a year's table on the server)
// chooses all of.
bool CouldUse(std::string_view choosing, const std::vector<std::string>& columns) {
  auto first = std::find_if(columns.begin(), columns.end(),
                            [](const std::string& c) { return c != platform::data::kKolumnaRok; });
  return first != columns.end() && FindWord(choosing, *first) != std::string_view::npos;
}

// The layer's own statements (rows sent, numbering moved on, an index made) run without the hook that
// would send rows or make indexes before them; the flag is given back as it was, on every path.
class OwnStatements {
 public:
  explicit OwnStatements(bool& sending) : sending_(sending), was_(sending) { sending = true; }
  ~OwnStatements() { sending_ = was_; }
  OwnStatements(const OwnStatements&) = delete;
  OwnStatements& operator=(const OwnStatements&) = delete;

 private:
  bool& sending_;
  bool was_;
};
}  // namespace

Database::InsertStatement& Database::insertStatement(const TableDef& table, const std::string& name,
                                                     const std::pair<int, Value>* fields, size_t count,
                                                     bool withId) {
  std::vector<std::unique_ptr<InsertStatement>>& ofTable = inserts_[name];
  InsertStatement* found = nullptr;
  for (const auto& s : ofTable) {
    if (s->withId == withId && SameColumns(s->columns, fields, count)) {
      found = s.get();
      break;
    }
  }
  if (!found) {
    auto made = std::make_unique<InsertStatement>();
    made->table = name;
    made->withId = withId;
    std::string sql = "INSERT INTO " + quoteIdent(name);
    if (count == 0 && !withId) {
      sql += " DEFAULT VALUES";
    } else {
      std::string names, marks;
      int n = 0;
      auto add = [&](const std::string& column) {
        if (n) {
          names += ", ";
          marks += ", ";
        }
        names += quoteIdent(column);
        marks += placeholder(++n);
      };
      if (withId) add(std::string(platform::data::kKolumnaId));
      for (size_t i = 0; i < count; ++i) {
        add(table.columns[static_cast<size_t>(fields[i].first - 1)].name);
        made->columns.push_back(fields[i].first);
      }
      sql += " (" + names + ") VALUES (" + marks + ")";
    }
    std::string suffix = withId ? std::string() : insertSuffix();
    if (!suffix.empty()) sql += " " + suffix;
    made->sql = std::move(sql);
    found = ofTable.emplace_back(std::move(made)).get();
  }
  return *found;
}

std::shared_ptr<const RowPage> Database::columnsPage(const std::vector<std::string>& columns,
                                                     const std::string& rest, const Params& params,
                                                     bool inIndexOrder, const std::vector<bool>* kept) {
  std::string sql = "SELECT ";
  for (size_t i = 0; i < columns.size(); ++i) sql += (i ? ", " : "") + quoteIdent(columns[i]);
  return page(sql + " " + rest, params, inIndexOrder, kept);
}

long long Database::insert(const TableDef& table, const std::string& name, const Fields& fields) {
  if (!batches_.empty() && name.find('#') != std::string::npos) {
    for (const auto& b : batches_) {
      if (b->name == name) otherInsert(*b);
    }
  }
  long long id = insertRow(name, insertStatement(table, name, fields.data(), fields.size()), fields);
  SetLastInsertedId(id);
  return id;
}

long long Database::appendWorkRow(const TableDef& table, const std::string& name, const Fields& fields,
                                  const StoredCells* stored) {
  if (stored && stored->cells.empty()) stored = nullptr;
  if (stored && !keepsCells()) {  // a batch of values: the cells made values, a field put winning
    Fields all(fields);
    for (const StoredCell& c : stored->cells) {
      if (std::none_of(fields.begin(), fields.end(), [&](const auto& f) { return f.first == c.to; }))
        all.emplace_back(c.to, CellValue(c, table.columns[static_cast<size_t>(c.to - 1)], false));
    }
    return appendWorkRow(table, name, all);
  }
  AppendBatch* b = nullptr;
  for (const auto& kept : batches_) {
    if (kept->name == name) b = kept.get();
  }
  if (!b) {
    b = batches_.emplace_back(std::make_unique<AppendBatch>()).get();
    b->name = name;
  }
  if (b->table != &table) {
    if (b->keptRows()) send(*b);
    b->table = &table;
    b->target = WrittenTable(table, name);
    b->used.assign(table.columns.size(), 0);
    b->counter.emplace("INSERT INTO " + quoteIdent(b->target), StatementKind::Insert);
    b->own.reset();
    b->joinedAt.clear();
    b->keyAt = 0;
    if (table.join) {
      b->own = std::make_unique<AppendBatch>();
      b->own->table = &table;
      b->own->name = b->own->target = OwnJoinedTable(name);
      b->own->used.assign(table.columns.size(), 0);
      b->own->counter.emplace("INSERT INTO " + quoteIdent(b->own->target), StatementKind::Insert);
      for (size_t c = 0; c < table.columns.size(); ++c) {
        b->joinedAt.push_back(IsJoinedColumn(table, table.columns[c].name) ? 1 : 0);
        if (table.columns[c].name == table.join->key) b->keyAt = static_cast<int>(c) + 1;
      }
    }
  }
  if (b->lastId < 0) {
    // A table this connection did not make new: its IDs go on from its highest.
    const auto highest =
        page("SELECT MAX(" + quoteIdent(platform::data::kKolumnaId) + ") FROM " + quoteIdent(name), {});
    b->lastId = highest->rowCount() && !highest->isNull(0, 0) ? highest->get(0, 0, nullptr).toInt() : 0;
  }
  const long long id = ++b->lastId;
  if (!b->own) {
    keepRow(*b, table, fields, stored, id, [](int) { return true; });
  } else {
    // A row that reads its source row keeps none of the joined columns; one that does not, its own.
    const std::vector<unsigned char>& joined = b->joinedAt;
    keepRow(*b, table, fields, stored, id,
            [&](int column) { return !joined[static_cast<size_t>(column - 1)]; });
    const auto fieldAt = [&](int column) {
      return std::find_if(fields.begin(), fields.end(), [&](const auto& f) { return f.first == column; });
    };
    const auto key = fieldAt(b->keyAt);
    const bool readsSource =
        key != fields.end() ? !IsEmptyOfType('N', key->second)
                            : stored && std::any_of(stored->cells.begin(), stored->cells.end(),
                                                    [&](const StoredCell& c) { return c.to == b->keyAt; });
    const bool ownJoined =
        !readsSource &&
        (std::any_of(fields.begin(), fields.end(),
                     [&](const auto& f) {
                       const auto column = static_cast<size_t>(f.first - 1);
                       return joined[column] && !IsEmptyOfType(table.columns[column].type, f.second);
                     }) ||
         (stored && std::any_of(stored->cells.begin(), stored->cells.end(), [&](const StoredCell& c) {
            return joined[static_cast<size_t>(c.to - 1)] && fieldAt(c.to) == fields.end();
          })));
    if (ownJoined)
      keepRow(*b->own, table, fields, stored, id,
              [&](int column) { return joined[static_cast<size_t>(column - 1)] != 0; });
  }
  SetLastInsertedId(id);
  return id;
}

template <typename Take>
void Database::keepRow(AppendBatch& b, const TableDef& table, const Fields& fields, const StoredCells* stored,
                       long long id, Take take) {
  if (keepsCells()) {
    keepCells(b, table, fields, stored, id, take);
    return;
  }
  // A cell of its type's empty value is left to the column's DEFAULT, which stores the same: a column no
  // row gives is not named in the statement. Each field's emptiness is decided once. (No cell is stored:
  // appendWorkRow made them values.)
  std::vector<unsigned char>& given = b.given;
  given.resize(fields.size());
  bool sorted = true;
  size_t count = 0;  // the fields given
  size_t added = 0;  // the columns the row adds to those the batch uses
  int last = 0;
  for (size_t i = 0; i < fields.size(); ++i) {
    const auto column = static_cast<size_t>(fields[i].first - 1);
    if (fields[i].first < last) sorted = false;
    last = fields[i].first;
    const bool filled = take(fields[i].first) && !IsEmptyOfType(table.columns[column].type, fields[i].second);
    given[i] = filled;
    count += filled;
    added += filled && !b.used[column];
  }
  const size_t most = isServer() ? kServerBatchRows : kBatchRows;
  if (b.rows() && (b.rows() >= most || (b.rows() + 1) * (b.usedCount + added + 1) > batchParams())) {
    b.full = true;
    send(b);
    added = count;
  }
  b.ids.push_back(id);
  auto keep = [&](size_t i) {
    if (!given[i]) return;
    b.cells.push_back(fields[i]);
    b.used[static_cast<size_t>(fields[i].first - 1)] = 1;
  };
  if (sorted) {
    for (size_t i = 0; i < fields.size(); ++i) keep(i);
  } else {
    // In the columns' order, not moved about (the fields' positions are distinct).
    b.noteOrder(table, fields);
    b.takeInOrder([&](size_t, unsigned i) { keep(i); });
  }
  b.ends.push_back(b.cells.size());
  b.storedEnds.push_back(b.stored.size());
  b.usedCount += added;
  ++keptRows_;
}

template <typename Take>
void Database::keepCells(AppendBatch& b, const TableDef& table, const Fields& fields,
                         const StoredCells* stored, long long id, Take take) {
  if (b.rows() >= kBatchRows) {
    b.full = true;
    send(b);
  }
  // The fields in their columns' order, not moved about.
  b.noteOrder(table, fields);
  b.ids.push_back(id);
  const auto use = [&](int to) {
    unsigned char& used = b.used[static_cast<size_t>(to - 1)];
    b.usedCount += !used;
    used = 1;
  };
  // The stored cells merged in, in their columns' order too: a value put in a cell's place wins, even an
  // empty one.
  const StoredCell* cell = stored ? stored->cells.data() : nullptr;
  const StoredCell* const cellsEnd = stored ? cell + stored->cells.size() : nullptr;
  bool fromPage = false;
  const auto keepStored = [&](int before) {
    for (; cell != cellsEnd && cell->to < before; ++cell) {
      if (!take(cell->to)) continue;
      b.stored.push_back(*cell);
      use(cell->to);
      fromPage = true;
    }
  };
  b.takeInOrder([&](size_t column, unsigned i) {
    const int to = fields[i].first;
    keepStored(to);
    if (cell != cellsEnd && cell->to == to) ++cell;
    if (!take(to)) return;
    // a cell of its type's empty value is left to the column's DEFAULT, which stores the same (a column no
    // row gives is not named in the statement)
    StoredCell& made = b.stored.emplace_back();
    made.to = to;
    if (keepCell(fields[i].second, table.columns[column].type, b, made))
      use(to);
    else
      b.stored.pop_back();
  });
  keepStored(std::numeric_limits<int>::max());
  if (fromPage && (b.pages.empty() || b.pages.back() != stored->page)) b.pages.push_back(stored->page);
  b.storedEnds.push_back(b.stored.size());
  ++keptRows_;
}

void Database::AppendBatch::noteOrder(const TableDef& table, const Fields& fields) {
  if (orderAt.size() < table.columns.size()) {
    orderAt.resize(table.columns.size());
    orderBits.assign((table.columns.size() + 63) / 64, 0);
  }
  for (size_t i = 0; i < fields.size(); ++i) {
    const auto column = static_cast<size_t>(fields[i].first - 1);
    if (fields[i].second.isArray() || fields[i].second.isObject()) {
      std::fill(orderBits.begin(), orderBits.end(), 0);
      throw DataError("Wartość kolumny " + table.columns[column].name + " nie jest wartością prostą");
    }
    orderBits[column / 64] |= uint64_t{1} << (column % 64);
    orderAt[column] = static_cast<unsigned>(i);
  }
}

std::vector<int> Database::AppendBatch::usedColumns() const {
  std::vector<int> columns;
  for (size_t c = 0; c < used.size(); ++c) {
    if (used[c]) columns.push_back(static_cast<int>(c) + 1);
  }
  return columns;
}

const char* Database::AppendBatch::keepText(std::string_view text) {
  constexpr size_t kBlock = size_t{64} * 1024;
  if (texts.empty() || texts.back().capacity() - texts.back().size() < text.size()) {
    texts.emplace_back().reserve(std::max(kBlock, text.size()));
  }
  std::string& block = texts.back();
  const size_t at = block.size();
  block.append(text);
  return block.data() + at;
}

void Database::AppendBatch::clearRows() {
  ids.clear();
  ends.clear();
  cells.clear();
  stored.clear();
  storedEnds.clear();
  pages.clear();
  if (!texts.empty()) {  // the first block's room kept for the next rows
    texts.resize(1);
    texts.front().clear();
  }
  used.assign(used.size(), 0);
  usedCount = 0;
  full = false;
}

void Database::send(AppendBatch& b) {
  if (b.rows()) {
    const OwnStatements own(sending_);
    auto done = [&](AppendBatch& sent) {
      keptRows_ -= static_cast<long long>(sent.rows());
      sent.clearRows();
    };
    try {
      b.counter->sent();
      insertBatch(b);
    } catch (...) {
      // the rows the engine refused are reported with its failure, never sent again: their own joined
      // columns go with them
      if (b.own) done(*b.own);
      done(b);
      throw;
    }
    done(b);
  }
  if (b.own) send(*b.own);
}

void Database::otherInsert(AppendBatch& b) {
  send(b);
  if (b.lastId > 0) {
    const OwnStatements own(sending_);
    numberingFollows(b);
  }
  b.lastId = -1;  // that insert's rows are the table's: the next ID is asked of it
}

void Database::sendAppends() {
  if (!keptRows_ || sending_) return;
  for (const auto& b : batches_) send(*b);
}

void Database::keepOrSend(std::string_view sql, StatementKind kind) {
  const bool names = sql.find('#') != std::string_view::npos;
  if (kind == StatementKind::Insert && names) {
    for (const auto& b : batches_) {
      if (Names(sql, b->name)) otherInsert(*b);
    }
  }
  if (keptRows_) {
    if (kind != StatementKind::Select && kind != StatementKind::Fetch) {
      sendAppends();
    } else if (names) {
      for (const auto& b : batches_) {
        if (b->rows() && Names(sql, b->name)) send(*b);
      }
    }
  }
  // after the rows are sent: an index made over them costs less than its upkeep row by row
  if (unindexed_ && names) makeIndexesFor(sql);
}

void Database::makeIndexesFor(std::string_view sql) {
  std::optional<std::string_view> choosing;
  for (WorkIndexes& w : workIndexes_) {
    if (std::find(w.made.begin(), w.made.end(), false) == w.made.end() || !Names(sql, w.name)) continue;
    if (!choosing) choosing = ChoosingPart(sql);
    for (size_t i = 0; i < w.made.size(); ++i) {
      const IndexDef& index = w.table->indexes[i];
      if (w.made[i] || !CouldUse(*choosing, index.columns)) continue;
      {
        // not made when it throws: asked for again by the next statement that could use it
        const OwnStatements own(sending_);
        createWorkIndex(*w.table, w.name, index);
      }
      w.made[i] = true;
    }
  }
  countUnindexed();
}

bool Database::TextNames(std::string_view sql, std::string_view table) { return Names(sql, table); }

bool Database::TextNamesWord(std::string_view sql, std::string_view word) {
  for (size_t at = FindWord(sql, word); at != std::string_view::npos; at = FindWord(sql, word, at + 1)) {
    if (at + word.size() == sql.size() || sql[at + word.size()] != '#')
      return true;  // not a work table's name
  }
  return false;
}

void Database::workTableMade(const TableDef& table, const std::string& name) {
  auto it = std::find_if(workIndexes_.begin(), workIndexes_.end(),
                         [&](const WorkIndexes& w) { return w.name == name; });
  if (it == workIndexes_.end()) it = workIndexes_.insert(workIndexes_.end(), WorkIndexes{name, &table, {}});
  it->table = &table;
  it->made.assign(table.indexes.size(), false);
  countUnindexed();
}

bool Database::isWorkTable(std::string_view name) const {
  const std::string lower = Lower(name);
  return std::any_of(workIndexes_.begin(), workIndexes_.end(), [&](const WorkIndexes& w) {
    if (Lower(w.name) == lower) return true;
    // a joined work table's rows are stored in tables of their own
    return w.table->join &&
           (Lower(StoredWorkTable(w.name)) == lower || Lower(OwnJoinedTable(w.name)) == lower);
  });
}

std::vector<std::string> Database::joinedStoredKeys(std::string_view name) const {
  const std::string lower = Lower(name);
  for (const WorkIndexes& w : workIndexes_) {
    if (!w.table->join) continue;
    const std::string id(kKolumnaId);
    if (Lower(OwnJoinedTable(w.name)) == lower) return {id};
    if (Lower(StoredWorkTable(w.name)) == lower) {
      if (w.table->column(kKolumnaRok)) return {id, std::string(kKolumnaRok)};
      return {id};
    }
  }
  return {};
}

void Database::countUnindexed() {
  unindexed_ =
      static_cast<size_t>(std::count_if(workIndexes_.begin(), workIndexes_.end(), [](const WorkIndexes& w) {
        return std::find(w.made.begin(), w.made.end(), false) != w.made.end();
      }));
}

void Database::workTableDropped(const std::string& name) {
  std::erase_if(workIndexes_, [&](const WorkIndexes& w) { return w.name == name; });
  countUnindexed();
  for (const auto& b : batches_) {
    if (b->name != name) continue;
    keptRows_ -= static_cast<long long>(b->keptRows());
    b->clearRows();
    if (b->own) b->own->clearRows();
    b->table = nullptr;
    b->lastId = 0;  // made new when made again
    return;
  }
  auto& b = batches_.emplace_back(std::make_unique<AppendBatch>());
  b->name = name;
  b->lastId = 0;
}

void Database::dropAppends() {
  for (const auto& b : batches_) {
    b->clearRows();
    if (b->own) b->own->clearRows();
    b->lastId = -1;  // the rollback may have brought back a table dropped in it: asked of the table
  }
  keptRows_ = 0;
  // Those made before the transaction are still there and made again at no cost (IF NOT EXISTS).
  for (WorkIndexes& w : workIndexes_) w.made.assign(w.made.size(), false);
  countUnindexed();
}

void Database::forgetEngineStatements() {
  for (auto& [name, statements] : inserts_) {
    for (auto& s : statements) s->engine = nullptr;
  }
}

std::string SqlLiteral(const Value& v, const std::string& storedDate) {
  switch (v.type()) {
    case Value::Type::Nil:
      return "NULL";
    case Value::Type::Logical:
      return v.asLogical() ? "1" : "0";
    case Value::Type::Number: {
      std::string text = v.asNumber().toString();
      return v.asNumber().sign() < 0 ? "(" + text + ")" : text;
    }
    case Value::Type::Date:
      return "'" + storedDate + "'";
    case Value::Type::Text:
      return "'" + Replace(v.asText(), "'", "''") + "'";
    default:
      throw DataError("Wartość " + v.debugString() + " nie ma postaci w zapytaniu");
  }
}

DataError NotUtf8(const std::string& where, std::string_view text) {
  return DataError(
      "Tekst dla " + where +
      " nie jest zapisany w UTF-8 (dane z innego programu trzeba przekodować): " + Shortened(text));
}

uint64_t RecordLockKey(std::string_view name, long long id) {
  return ((Fnv1a(name) & 0x3FFFFF) << 40) | (static_cast<uint64_t>(id) & ((1ULL << 40) - 1));
}

namespace {
long long& LastId() {
  static long long id = 0;
  return id;
}
}  // namespace

long long LastInsertedId() { return LastId(); }
void SetLastInsertedId(long long id) { LastId() = id; }

Value EmptyOf(const ColumnDef& c) {
  switch (c.type) {
    case 'C':
      return Value(PadText({}, c.width));
    case 'N':
      return Value(Decimal());
    case 'D':
      return Value(Date());
    case 'L':
      return Value(false);
    default:
      return Value(std::string());
  }
}

bool Cursor::isEmpty(int i, const ColumnDef* def) const {
  return def && IsEmptyOfType(def->type, get(i, def));
}

bool RowPage::isEmpty(int row, int col, const ColumnDef* def) const {
  return def && IsEmptyOfType(def->type, get(row, col, def));
}

bool IsBlank(std::string_view text) {
  // eight bytes at a time: an empty text column is as wide as its padding
  constexpr uint64_t kBlanks = 0x2020202020202020ULL;
  size_t i = 0;
  for (; i + 8 <= text.size(); i += 8) {
    uint64_t word = 0;
    std::memcpy(&word, text.data() + i, 8);
    if (word != kBlanks) return false;
  }
  for (; i < text.size(); ++i)
    if (text[i] != ' ') return false;
  return true;
}

std::string PadText(std::string text, int width) {
  size_t length = Utf8Length(text);
  const auto wanted = static_cast<size_t>(std::max(width, 0));
  if (length < wanted) {
    text.append(wanted - length, ' ');
  } else if (length > wanted) {
    // A column narrowed since the text was stored (a server pads its char(n) to the earlier width): the
    // blanks past the width go, never a character.
    size_t end = text.size();
    while (length > wanted && end > 0 && text[end - 1] == ' ') {
      --end;
      --length;
    }
    text.resize(end);
  }
  return text;
}

}  // namespace platform::data
