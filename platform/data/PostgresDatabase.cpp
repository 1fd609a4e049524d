// The PostgreSQL provider over libpq: prepared statements kept by text, results read whole, advisory
// record locks.
#include "platform/data/PostgresDatabase.h"

#include <libpq-fe.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <limits>
#include <map>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Codepage.h"
#include "platform/core/Text.h"
#include "platform/data/CellCopy.h"
#include "platform/data/DataLayer.h"
#include "platform/data/EngineFailure.h"
#include "platform/data/FreeHeap.h"
#include "platform/data/JoinedWorkTable.h"
#include "platform/data/KolumnySystemowe.h"
#include "platform/data/QueryText.h"
#include "platform/data/StatementCounts.h"

namespace platform::data {
namespace {

constexpr Oid kBool = 16, kInt8 = 20, kInt2 = 21, kInt4 = 23, kFloat4 = 700, kFloat8 = 701, kDate = 1082,
              kNumeric = 1700;

Decimal ParseNumber(const char* text) {
  // Only an optimisation: the server's plain "-123.45", up to 18 digits, without the general parse.
  const char* p = text;
  const bool negative = *p == '-';
  if (negative) ++p;
  long long units = 0;
  int digits = 0, scale = -1;
  for (;; ++p) {
    if (*p >= '0' && *p <= '9') {
      if (digits == 18) break;  // a 19th would overflow: the general parse
      units = units * 10 + (*p - '0');
      ++digits;
      if (scale >= 0) ++scale;
    } else if (*p == '.' && scale < 0) {
      scale = 0;
    } else {
      break;
    }
  }
  if (*p == '\0' && digits > 0) {
    // the fraction's trailing zeros dropped here, in 64 bits, not by the Decimal's 128-bit divisions
    for (; scale > 0 && units % 10 == 0; --scale) units /= 10;
    return Decimal::fromUnits(negative ? -units : units, scale < 0 ? 0 : scale);
  }
  if (auto d = Decimal::tryParse(text)) return *d;
  return Decimal();
}

Date ParseIsoDate(const char* text) {
  // "YYYY-MM-DD"; the year 1 is the empty date
  if (std::strlen(text) < 10 || std::strncmp(text, "0001-01-01", 10) == 0) return Date();
  const char dtos[8] = {text[0], text[1], text[2], text[3], text[5], text[6], text[8], text[9]};
  return Date::fromDtos(std::string_view(dtos, sizeof dtos));
}

// The advisory lock of a record: the schema is part of the name, as one server holds many companies.
Value AdvisoryKey(const std::string& schema, const std::string& table, long long id) {
  return Value(static_cast<long long>(RecordLockKey(schema + "." + table, id)));
}

// The column's type on the server; widened in place when the dictionary widens the column.
std::string PgBaseType(const ColumnDef& c) {
  switch (c.type) {
    case 'C':
      return "char(" + std::to_string(c.width) + ")";
    case 'N': {
      if (c.name == platform::data::kKolumnaRok && c.decimals == 0) return "integer";
      int precision = c.width - (c.decimals > 0 ? 1 : 0);
      if (precision < c.decimals + 1) precision = c.decimals + 1;
      return "numeric(" + std::to_string(precision) + "," + std::to_string(c.decimals) + ")";
    }
    case 'D':
      return "date";
    case 'L':
      return "smallint";
    default:
      return "text";
  }
}

// A work table's columns take no NOT NULL, as on SQLite (Database::createWorkTable).
std::string PgType(const ColumnDef& c, bool work = false) {
  const std::string type = PgBaseType(c) + (work ? "" : " NOT NULL");
  switch (c.type) {
    case 'N':
    case 'L':
      return type + " DEFAULT 0";
    case 'D':
      return type + " DEFAULT '0001-01-01'";
    default:
      return type + " DEFAULT ''";
  }
}

// The sizes in a type as format_type writes it: "character(40)" -> {40}, "numeric(11,2)" -> {11, 2}.
std::vector<int> TypeSizes(const std::string& type) {
  std::vector<int> sizes;
  size_t open = type.find('(');
  if (open == std::string::npos) return sizes;
  for (const std::string& part : Split(type.substr(open + 1, type.find(')') - open - 1), ","))
    sizes.push_back(std::atoi(part.c_str()));
  return sizes;
}

// The wider of the server's type and the dictionary's, when the dictionary's is wider ("" otherwise).
std::string WiderType(const ColumnDef& c, const std::string& present) {
  std::vector<int> has = TypeSizes(present);
  std::vector<int> wants = TypeSizes(PgBaseType(c));
  if (c.type == 'C' && has.size() == 1 && wants.size() == 1 && has[0] < wants[0]) return PgBaseType(c);
  if (c.type == 'N' && has.size() == 2 && wants.size() == 2 && (has[0] < wants[0] || has[1] < wants[1])) {
    int scale = std::max(has[1], wants[1]);
    int whole = std::max(has[0] - has[1], wants[0] - wants[1]);
    return "numeric(" + std::to_string(whole + scale) + "," + std::to_string(scale) + ")";
  }
  return {};
}

}  // namespace

// The rows of one server result, converted when read.
class PgPage : public RowPage {
 public:
  explicit PgPage(PGresult* res) : res_(res), rows_(PQntuples(res)) {
    int n = PQnfields(res);
    for (int i = 0; i < n; ++i) types_.push_back(PQftype(res, i));
  }
  ~PgPage() override { PQclear(res_); }
  PgPage(const PgPage&) = delete;
  PgPage& operator=(const PgPage&) = delete;

  int rowCount() const override { return rows_; }
  int columnCount() const override { return static_cast<int>(types_.size()); }
  std::string columnName(int col) const override { return Upper(PQfname(res_, col)); }
  bool isNull(int row, int col) const override { return PQgetisnull(res_, row, col); }
  // The common cells answered from the result's text; the rest as get converts them.
  bool isEmpty(int row, int col, const ColumnDef* def) const override {
    if (!def) return false;
    if (const std::optional<bool> empty = emptyAsSent(row, col, def->type)) return *empty;
    return IsEmptyOfType(def->type, get(row, col, def));
  }
  // The common cells told empty, and made values, from the result's text; the rest as get converts them.
  bool filled(int row, const CellCopy* cells, size_t count, Fields& out) const override {
    for (const CellCopy* c = cells; c != cells + count; ++c) {
      if (c->sameType) {
        const std::optional<bool> empty = emptyAsSent(row, c->from, c->type);
        if (empty == true) continue;
        if (empty == false && (c->type == 'C' || c->type == 'M' || c->type == 'L')) {
          const std::string_view text = sent(row, c->from);
          out.emplace_back(c->to, c->type == 'C'   ? StoredText(text)
                                  : c->type == 'M' ? Value(text)
                                                   : Value(true));
          continue;
        }
      }
      KeepFilled(*c, get(row, c->from, c->fromDef), out);
    }
    return true;
  }
  Value get(int row, int col, const ColumnDef* def) const override {
    if (PQgetisnull(res_, row, col)) return def ? EmptyOf(*def) : Value();
    const char* text = PQgetvalue(res_, row, col);
    Oid type = types_[static_cast<size_t>(col)];
    if (def) {
      switch (def->type) {
        case 'C':
          return Value(PadText(text, def->width));
        case 'N':
          return Value(ParseNumber(text));
        case 'D':
          return Value(type == kDate ? ParseIsoDate(text) : Date::fromDtos(text));
        case 'L':
          return Value(text[0] == '1' || text[0] == 't');
        default:
          return Value(std::string(text));
      }
    }
    switch (type) {
      case kBool:
        return Value(text[0] == 't');
      case kInt2:
      case kInt4:
      case kInt8:
      case kNumeric:
      case kFloat4:
      case kFloat8:
        return Value(ParseNumber(text));
      case kDate:
        return Value(ParseIsoDate(text));
      default:
        return Value(std::string(text));
    }
  }

 private:
  std::string_view sent(int row, int col) const {
    return {PQgetvalue(res_, row, col), static_cast<size_t>(PQgetlength(res_, row, col))};
  }
  // Whether a cell of a column of that type is empty, told from the server's text (a NULL's is ""):
  // nothing where only its conversion can tell. Only a text's length is asked of the result: the others
  // are read to their end.
  std::optional<bool> emptyAsSent(int row, int col, char type) const {
    if (type == 'C') return IsBlank(sent(row, col));
    const char* text = PQgetvalue(res_, row, col);
    switch (type) {
      case 'M':
        return *text == '\0';
      case 'N': {
        // zeros, signs and points only: 0 whether or not it reads as a number
        const char* c = text;
        while (*c == '0' || *c == '.' || *c == '+' || *c == '-') ++c;
        if (*c == '\0') return true;
        break;
      }
      case 'D':
        if (types_[static_cast<size_t>(col)] == kDate) {
          // shorter than a day's ten characters, or the year 1
          int n = 0;
          while (n < 10 && text[n] != '\0') ++n;
          if (n < 10 || std::strncmp(text, "0001-01-01", 10) == 0) return true;
        } else if (std::strlen(text) != 8) {
          return true;
        }
        break;
      case 'L':
        return *text != '1' && *text != 't';
      default:
        break;
    }
    return std::nullopt;
  }
  PGresult* res_;
  int rows_;
  std::vector<Oid> types_;
};

// A query's rows through a server cursor declared WITH HOLD: the server keeps the result, the client
// holds a batch at a time, and the cursor outlives the transactions around it. Batches grow from a
// small first one (most queries answer a row or a few) to kBatch rows.
class PostgresCursor : public Cursor {
 public:
  static constexpr int kFirstBatch = 64;
  static constexpr int kBatch = 1024;

  // inTransaction: declared inside a transaction block of the caller's, so the server drops it when that
  // rolls back.
  PostgresCursor(PostgresDatabase& db, int slot, StatementCounter& fetches, bool inTransaction)
      : declaredInTransaction(inTransaction), db_(&db), slot_(slot), fetches_(&fetches) {}
  ~PostgresCursor() override { finish(); }
  PostgresCursor(const PostgresCursor&) = delete;
  PostgresCursor& operator=(const PostgresCursor&) = delete;

  bool next() override {
    ++row_;
    while (true) {
      if (row_ < batches_.front()->rowCount()) return true;
      if (batches_.size() > 1) {
        batches_.pop_front();
        row_ = 0;
        continue;
      }
      if (!lostWhy_.empty()) throw DataError(lostWhy_);
      if (!open()) {
        row_ = batches_.front()->rowCount();
        return false;
      }
      received(db_->fetchCursor(slot_, *fetches_, kBatch), kBatch);
    }
  }
  int columnCount() const override { return batches_.front()->columnCount(); }
  std::string columnName(int i) const override { return batches_.front()->columnName(i); }
  Value get(int i, const ColumnDef* def) const override {
    return current() ? batches_.front()->get(row_, i, def) : Value();
  }
  bool isNull(int i) const override { return !current() || batches_.front()->isNull(row_, i); }
  void filled(const CellCopy* cells, size_t count, Fields& out) const override {
    if (current()) batches_.front()->filled(row_, cells, count, out);
  }

  // The first batch, which may finish the cursor at once.
  void start(std::shared_ptr<const RowPage> first) { received(std::move(first), kFirstBatch); }
  // The rest of the rows read into memory: the server's cursor is about to go (the transaction that
  // declared it rolls back, the connection closes).
  void drain() {
    if (open()) received(db_->fetchCursor(slot_, *fetches_, 0), 0);
  }
  // The server cursor went with its transaction before its rows could be read: the walk fails, why
  // being what it reports.
  void lose(const std::string& why) {
    if (slot_) db_->forgetCursor(this);
    slot_ = 0;
    lostWhy_ = why;
  }
  bool open() const { return slot_ != 0; }
  int slot() const { return slot_; }
  bool declaredInTransaction = false;

 private:
  bool current() const { return row_ >= 0 && row_ < batches_.front()->rowCount(); }
  void received(std::shared_ptr<const RowPage> batch, int asked) {
    if (asked == 0 || batch->rowCount() < asked) finish();  // all read: the server's cursor may go
    batches_.push_back(std::move(batch));
  }
  void finish() {
    if (!slot_) return;
    db_->closeCursor(this);
    slot_ = 0;
  }

  PostgresDatabase* db_;
  int slot_;
  StatementCounter* fetches_;
  std::deque<std::shared_ptr<const RowPage>> batches_;  // the first is being read
  int row_ = -1;
  std::string lostWhy_;  // "" while the rows are there to read
};

PostgresDatabase::PostgresDatabase(const std::string& conninfo, const std::string& schema) : schema_(schema) {
  // libpq builds a large result from many small blocks; glibc's default of giving freed heap back
  // to the system at once made every later large result fault its pages in anew (an eightfold slower
  // walk of 100,000 rows). Keeping up to 128 MB of free heap avoids it.
  PinHeapTrimming(size_t{128} << 20);
  for (char c : schema) {
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_'))
      throw DataError("Niepoprawna nazwa schematu firmy: " + schema);
  }
  if (schema.empty()) throw DataError("Nie podano schematu firmy na serwerze SQL");
  conn_ = PQconnectdb(conninfo.c_str());
  if (PQstatus(conn_) != CONNECTION_OK) {
    const char* host = conn_ ? PQhost(conn_) : nullptr;
    const char* port = conn_ ? PQport(conn_) : nullptr;
    const char* database = conn_ ? PQdb(conn_) : nullptr;
    std::string target;  // never the connection text itself: it may hold a password
    if (host && *host) target = std::string(host) + (port && *port ? ":" + std::string(port) : "");
    if (database && *database) target += (target.empty() ? "" : ", ") + std::string("baza ") + database;
    const std::string msg = conn_ ? PQerrorMessage(conn_) : "";
    PQfinish(conn_);
    conn_ = nullptr;
    throw ConnectionFailure(msg, target.empty() ? std::string() : "(" + target + ")");
  }
  PQsetClientEncoding(conn_, "UTF8");
  plain("SET client_min_messages TO warning");
  // Two users opening a new company at once would both make its schema, and the later CREATE fails
  // even with IF NOT EXISTS: one makes it while the other waits, then finds it made.
  const Value schemaKey = AdvisoryKey(schema_, "", 0);
  run("SELECT pg_advisory_lock($1::bigint)", {schemaKey});
  try {
    plain("CREATE SCHEMA IF NOT EXISTS " + quoteIdent(schema_));
  } catch (...) {
    run("SELECT pg_advisory_unlock($1::bigint)", {schemaKey});
    throw;
  }
  run("SELECT pg_advisory_unlock($1::bigint)", {schemaKey});
  plain("SET search_path TO " + quoteIdent(schema_));
  // Upper case before lower, a blank before letters, accented letters after z: code-point order, where a
  // language's collation would say otherwise.
  byteOrder_ = page("SELECT 'B' < 'a' AND 'a b' < 'ab' AND 'z' < 'é'", {})->get(0, 0, nullptr).toLogical();
}

PostgresDatabase::~PostgresDatabase() {
  // areas still open keep their rows; their server cursors go with the connection
  for (PostgresCursor* c : std::set<PostgresCursor*>(cursors_)) {
    try {
      c->drain();
    } catch (...) {
    }
  }
  if (conn_) PQfinish(conn_);
}

void PostgresDatabase::plain(const std::string& sql) {
  if (!conn_) throw DataError("Brak połączenia z serwerem SQL");
  if (walk_) endWalk();
  beforeStatement(sql, StatementKind::Other);
  CountStatement(sql);
  PGresult* r = PQexec(conn_, sql.c_str());
  ExecStatusType st = PQresultStatus(r);
  if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK)
    fail(r, "Błąd serwera SQL (schemat " + schema_ + ")", sql);
  PQclear(r);
}

void PostgresDatabase::fail(PGresult* result, const std::string& what, const std::string& sql) const {
  // The state is copied before the result is cleared: it points into the result.
  const char* field = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
  const bool hasState = field != nullptr;
  std::string state = hasState ? field : "";
  std::string engine = result ? PQresultErrorMessage(result) : "";
  if (engine.empty() && conn_) engine = PQerrorMessage(conn_);
  PQclear(result);
  // No state at all: the connection itself went (the server stopped, the network broke).
  if (!hasState && (!conn_ || PQstatus(conn_) == CONNECTION_BAD)) state = "08006";
  throw ServerFailure(state, engine, what, sql);
}

namespace {

// The text the server reads a parameter's value from, by its column; false for NULL. n: its number.
bool ParamText(const Value& v, size_t n, std::string& text) {
  switch (v.type()) {
    case Value::Type::Nil:
      return false;
    case Value::Type::Logical:
      text = v.asLogical() ? "1" : "0";
      break;
    case Value::Type::Number:
      text = v.asNumber().toString();
      break;
    case Value::Type::Text:
      if (!IsValidUtf8(v.asText()))
        throw NotUtf8("parametru {" + std::to_string(n) + "} zapytania", v.asText());
      text = v.asText();
      break;
    case Value::Type::Date:
      text = PostgresDatabase::storedDate(v.asDate());
      break;
    default:
      throw DataError("Parametr {" + std::to_string(n) + "} zapytania nie jest wartością prostą");
  }
  return true;
}

// The text of the value a column's DEFAULT gives (PgType).
const char* DefaultText(const ColumnDef& c) {
  switch (c.type) {
    case 'N':
    case 'L':
      return "0";
    case 'D':
      return "0001-01-01";
    default:
      return "";
  }
}

// A value's text as a field of COPY's text format.
void CopyText(std::string& to, const std::string& text) {
  for (const char c : text) {
    switch (c) {
      case '\\':
        to += "\\\\";
        break;
      case '\t':
        to += "\\t";
        break;
      case '\n':
        to += "\\n";
        break;
      case '\r':
        to += "\\r";
        break;
      default:
        to += c;
    }
  }
}

// A number's text as Decimal::toString gives it, appended: without its 128-bit divisions and inserts at
// the front for a mantissa within 64 bits, as a register's amounts are.
void AppendNumber(std::string& to, const Decimal& d) {
  const __int128 m = d.mantissa();
  const auto magnitude = m < 0 ? -static_cast<unsigned __int128>(m) : static_cast<unsigned __int128>(m);
  if (magnitude > std::numeric_limits<uint64_t>::max()) {
    to += d.toString();
    return;
  }
  auto v = static_cast<uint64_t>(magnitude);
  const int scale = d.scale();
  std::array<char, 48> text{};
  char* const end = text.data() + text.size();
  char* p = end;
  int digits = 0;
  do {
    if (digits == scale && scale > 0) *--p = '.';
    *--p = static_cast<char>('0' + v % 10);
    v /= 10;
    ++digits;
  } while (v != 0 || digits <= scale);
  if (m < 0) *--p = '-';
  to.append(p, end);
}

// A value as a field of COPY's text format: a number, date or logical value written straight in (none
// holds a character COPY escapes); a text checked and escaped. False for NULL.
bool AppendCopyField(std::string& to, const Value& v, size_t n, std::string& text) {
  switch (v.type()) {
    case Value::Type::Number:
      AppendNumber(to, v.asNumber());
      return true;
    case Value::Type::Date: {
      int y = 0, m = 0, d = 0;
      v.asDate().ymd(y, m, d);
      if (y < 1000 || y > 9999) {  // the empty date among them
        to += PostgresDatabase::storedDate(v.asDate());
        return true;
      }
      const auto digit = [](int x) { return static_cast<char>('0' + x % 10); };
      const std::array<char, 10> iso{digit(y / 1000), digit(y / 100), digit(y / 10), digit(y),      '-',
                                     digit(m / 10),   digit(m),       '-',           digit(d / 10), digit(d)};
      to.append(iso.data(), iso.size());
      return true;
    }
    case Value::Type::Logical:
      to += v.asLogical() ? '1' : '0';
      return true;
    default:
      if (!ParamText(v, n, text)) return false;
      CopyText(to, text);
      return true;
  }
}

// The parameters as the texts the server reads by their columns (nullptr for NULL).
struct ParamTexts {
  explicit ParamTexts(const Params& params) : texts(params.size()), values(params.size()) {
    for (size_t i = 0; i < params.size(); ++i)
      values[i] = ParamText(params[i], i + 1, texts[i]) ? texts[i].c_str() : nullptr;
  }
  std::vector<std::string> texts;
  std::vector<const char*> values;
};

bool Succeeded(const PGresult* r) {
  ExecStatusType st = PQresultStatus(r);
  return st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK;
}

}  // namespace

PostgresDatabase::Sent& PostgresDatabase::Sent::operator=(Sent&& o) noexcept {
  std::swap(res, o.res);
  return *this;
}
PostgresDatabase::Sent::~Sent() { PQclear(res); }

PostgresDatabase::Statement& PostgresDatabase::statement(const std::string& sql) {
  auto it = statements_.find(sql);
  if (it == statements_.end()) it = statements_.emplace(sql, Statement(sql)).first;
  return it->second;
}

const std::string& PostgresDatabase::prepare(Statement& statement, const std::string& sql) {
  if (!statement.name.empty()) return statement.name;
  std::string name = "k" + std::to_string(++prepared_);
  PGresult* r = PQprepare(conn_, name.c_str(), sql.c_str(), 0, nullptr);
  if (!Succeeded(r)) fail(r, "Błąd zapytania", sql);
  PQclear(r);
  statement.name = std::move(name);
  return statement.name;
}

std::vector<PostgresDatabase::Sent> PostgresDatabase::exchange(const std::vector<Command>& given) {
  if (!conn_) throw DataError("Brak połączenia z serwerem SQL");
  if (walk_ && !inWalk_) endWalk();
  if (!inWalk_ && watchesWorkTables()) {
    for (const Command& c : given) {
      if (c.once) continue;
      const StatementKind kind = reading_    ? StatementKind::Select
                                 : c.counter ? c.counter->kind()
                                             : statement(*c.sql).counter.kind();
      beforeStatement(*c.sql, kind);
    }
  }
  // Cursors finished since the last exchange are closed in this one, without a round trip of their own;
  // not inside a walk's own transaction, which a close that failed would take down with it.
  std::vector<std::string> closes;
  closes.reserve(closing_.size());
  if (!inWalk_)
    for (const Closing& c : closing_) closes.push_back("CLOSE c" + std::to_string(c.slot));
  std::vector<Command> commands;
  commands.reserve(closes.size() + given.size());
  for (const std::string& c : closes) commands.push_back({&c, nullptr, nullptr});
  commands.insert(commands.end(), given.begin(), given.end());
  const std::vector<Closing> closing = inWalk_ ? std::vector<Closing>() : std::move(closing_);
  if (!inWalk_) closing_.clear();
  static const Params none;
  std::vector<Statement*> prepared;
  for (const Command& c : commands) {
    if (c.once) {
      prepared.push_back(nullptr);  // counted by its sender
      continue;
    }
    Statement& s = statement(*c.sql);
    prepare(s, *c.sql);
    (c.counter ? *c.counter : s.counter).sent();
    prepared.push_back(&s);
  }
  std::vector<Sent> results(commands.size());

  if (commands.size() == 1 && commands[0].once) {
    const std::vector<const char*>& values = *commands[0].once;
    results[0].res = PQexecParams(conn_, commands[0].sql->c_str(), static_cast<int>(values.size()), nullptr,
                                  values.data(), nullptr, nullptr, 0);
    if (!Succeeded(results[0].res))
      fail(std::exchange(results[0].res, nullptr), "Błąd serwera SQL", *commands[0].sql);
    return results;
  }
  if (commands.size() == 1) {
    ParamTexts p(commands[0].params ? *commands[0].params : none);
    results[0].res = PQexecPrepared(conn_, prepared[0]->name.c_str(), static_cast<int>(p.values.size()),
                                    p.values.data(), nullptr, nullptr, 0);
    if (!Succeeded(results[0].res))
      fail(std::exchange(results[0].res, nullptr), "Błąd serwera SQL", *commands[0].sql);
    return results;
  }

  // Several statements in one pipeline: sent together, answered together.
  std::vector<ParamTexts> texts;
  texts.reserve(commands.size());
  for (const Command& c : commands) texts.emplace_back(c.params ? *c.params : none);
  if (!PQenterPipelineMode(conn_)) fail(nullptr, "Błąd serwera SQL", "");
  size_t sent = 0;
  // the first failure: its state (none when the connection failed), the server's words, the statement
  std::optional<std::array<std::string, 3>> error;
  auto connectionFailed = [&](const std::string& sql) {
    if (!error) error = {{PQstatus(conn_) == CONNECTION_BAD ? "08006" : "", PQerrorMessage(conn_), sql}};
  };
  for (; sent < commands.size(); ++sent) {
    const ParamTexts& p = texts[sent];
    const std::vector<const char*>* once = commands[sent].once;
    const bool queued =
        once ? PQsendQueryParams(conn_, commands[sent].sql->c_str(), static_cast<int>(once->size()), nullptr,
                                 once->data(), nullptr, nullptr, 0) != 0
             : PQsendQueryPrepared(conn_, prepared[sent]->name.c_str(), static_cast<int>(p.values.size()),
                                   p.values.data(), nullptr, nullptr, 0) != 0;
    if (!queued) {
      connectionFailed(*commands[sent].sql);
      break;
    }
  }
  if (!PQpipelineSync(conn_)) connectionFailed("");
  // Every result up to the synchronisation point is read, whatever failed on the way.
  for (size_t i = 0; i < sent; ++i) {
    PGresult* r = PQgetResult(conn_);
    if (!r) break;
    results[i].res = r;
    if (!Succeeded(r) && !error) {
      const char* state = PQresultErrorField(r, PG_DIAG_SQLSTATE);
      error = {{state ? state : "", PQresultErrorMessage(r), *commands[i].sql}};
    }
    PQclear(PQgetResult(conn_));  // the end of this statement's results
  }
  for (PGresult* r; (r = PQgetResult(conn_)) != nullptr;) {
    const bool sync = PQresultStatus(r) == PGRES_PIPELINE_SYNC;
    PQclear(r);
    if (sync) break;
  }
  PQexitPipelineMode(conn_);
  for (size_t k = 0; k < closes.size(); ++k) {
    const PGresult* r = results[k].res;
    const char* state = r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
    const bool gone = state && std::strcmp(state, "34000") == 0;         // no such cursor: nothing to close
    if ((!r || !Succeeded(r)) && !gone) closing_.push_back(closing[k]);  // again with the next statement
  }
  if (error) throw ServerFailure((*error)[0], (*error)[1], "Błąd serwera SQL", (*error)[2]);
  results.erase(results.begin(), results.begin() + static_cast<long>(closes.size()));
  return results;
}

PostgresDatabase::Sent PostgresDatabase::run(const std::string& sql, const Params& params) {
  auto sent = exchange({{&sql, &params, nullptr}});
  return std::move(sent.back());
}

std::unique_ptr<Cursor> PostgresDatabase::query(const std::string& sql, const Params& params) {
  if (!conn_) throw DataError("Brak połączenia z serwerem SQL");
  if (walk_) endWalk();
  int slot = 1;
  while (std::any_of(cursors_.begin(), cursors_.end(),
                     [&](const PostgresCursor* c) { return c->slot() == slot; }))
    ++slot;
  Statement& query = statement(sql);
  if (!query.fetches) query.fetches.emplace(sql, StatementKind::Fetch);
  if (query.small) {
    // Most queries answer a row or a few: one statement, not a cursor's three (declare, fetch, close).
    // An answer longer than the first batch is dropped unread and asked again through a cursor.
    if (query.limited.empty())
      query.limited =
          "SELECT * FROM (" + sql + ") AS q LIMIT " + std::to_string(PostgresCursor::kFirstBatch + 1);
    auto sent = exchange({{&query.limited, &params, &query.counter}});
    auto rows = std::make_shared<PgPage>(sent[0].res);
    sent[0].res = nullptr;
    if (rows->rowCount() <= PostgresCursor::kFirstBatch) {
      query.counter.fetched(rows->rowCount());
      auto whole = std::make_unique<PostgresCursor>(*this, 0, *query.fetches, false);
      whole->start(std::move(rows));
      return whole;
    }
    query.small = false;
  }
  const std::string name = "c" + std::to_string(slot);
  const std::string declare = "DECLARE " + name + " NO SCROLL CURSOR WITH HOLD FOR " + sql;
  const std::string fetch = "FETCH " + std::to_string(PostgresCursor::kFirstBatch) + " FROM " + name;
  static const Params none;
  // With no transaction under way the walk gets one of its own. A cursor WITH HOLD declared outside a
  // transaction block has its whole result copied aside by the server before the first row comes; in a
  // block it streams, and only the rows not yet read are copied aside when the block commits. The block
  // ends at the walk's last row or before any other statement of this connection, so a write is
  // committed as it always was; the server's limit on an idle transaction does not apply to it, as the
  // code walking may wait for the user.
  static const std::string begin = "BEGIN", keep = "SET LOCAL idle_in_transaction_session_timeout = 0";
  const bool own = PQtransactionStatus(conn_) == PQTRANS_IDLE;
  std::vector<Command> commands;
  commands.reserve(4);
  if (own) {
    commands.push_back({&begin, &none, nullptr});
    commands.push_back({&keep, &none, nullptr});
  }
  commands.push_back({&declare, &params, &query.counter});
  commands.push_back({&fetch, &none, &*query.fetches});
  std::vector<Sent> sent;
  try {
    reading_ = true;
    sent = exchange(commands);
    reading_ = false;
  } catch (const DataError&) {
    reading_ = false;
    if (own) rollbackQuietly();
    throw;
  }
  auto first = std::make_shared<PgPage>(sent.back().res);
  sent.back().res = nullptr;
  query.fetches->fetched(first->rowCount());
  query.small = first->rowCount() < PostgresCursor::kFirstBatch;
  auto cursor = std::make_unique<PostgresCursor>(*this, slot, *query.fetches, !own);
  cursors_.insert(cursor.get());
  if (own) walk_ = cursor.get();
  cursor->start(std::move(first));  // may finish it at once
  return cursor;
}

std::shared_ptr<const RowPage> PostgresDatabase::fetchCursor(int slot, StatementCounter& fetches, int rows) {
  const std::string fetch =
      (rows ? "FETCH " + std::to_string(rows) : std::string("FETCH ALL")) + " FROM c" + std::to_string(slot);
  static const Params none;
  PostgresCursor* const walk = walk_ && walk_->slot() == slot ? walk_ : nullptr;
  inWalk_ = walk != nullptr;
  std::vector<Sent> sent;
  try {
    sent = exchange({{&fetch, &none, &fetches}});
  } catch (const DataError& e) {
    inWalk_ = false;
    if (walk) {  // its transaction failed: the cursor is gone with it, the connection free again
      walk_ = nullptr;
      rollbackQuietly();
      walk->lose(e.what());
    }
    throw;
  }
  inWalk_ = false;
  auto page = std::make_shared<PgPage>(sent[0].res);
  sent[0].res = nullptr;
  fetches.fetched(page->rowCount());
  return page;
}

void PostgresDatabase::closeCursor(PostgresCursor* cursor) {
  cursors_.erase(cursor);
  if (cursor == walk_) {
    walk_ = nullptr;
    const std::string close = "CLOSE c" + std::to_string(cursor->slot());
    static const std::string commit = "COMMIT";
    static const Params none;
    inWalk_ = true;
    try {
      exchange({{&close, &none, nullptr}, {&commit, &none, nullptr}});
    } catch (const std::exception&) {
      // the connection failed or the transaction did: nothing of the cursor is left either way
    }
    inWalk_ = false;
    if (conn_ && PQtransactionStatus(conn_) != PQTRANS_IDLE) rollbackQuietly();
    return;
  }
  closing_.push_back({cursor->slot(), cursor->declaredInTransaction});
}

void PostgresDatabase::forgetCursor(PostgresCursor* cursor) {
  cursors_.erase(cursor);
  if (cursor == walk_) walk_ = nullptr;
}

void PostgresDatabase::endWalk() {
  PostgresCursor* const walk = std::exchange(walk_, nullptr);
  static const std::string commit = "COMMIT";
  static const Params none;
  inWalk_ = true;
  try {
    exchange({{&commit, &none, nullptr}});
  } catch (const DataError& e) {
    // The rest of the rows could not be kept (the query failed on one of them, the connection went).
    inWalk_ = false;
    rollbackQuietly();
    walk->lose(e.what());
    return;
  }
  inWalk_ = false;
}

void PostgresDatabase::rollbackQuietly() noexcept {
  if (!conn_ || PQtransactionStatus(conn_) == PQTRANS_IDLE) return;
  CountStatement("ROLLBACK");
  PQclear(PQexec(conn_, "ROLLBACK"));
  forgetWorkChanges();
}

std::shared_ptr<const RowPage> PostgresDatabase::page(const std::string& sql, const Params& params,
                                                      bool inIndexOrder, const std::vector<bool>*) {
  Sent sent;
  if (inIndexOrder) {
    // With sorting ruled out the planner has only the index to give the order: no plan that sorts the
    // rest of a table it holds no statistics of yet.
    static const std::string off = "SET enable_sort = off", on = "RESET enable_sort";
    static const Params none;
    std::vector<Sent> all;
    reading_ = true;  // the settings' texts aside, it reads
    try {
      all = exchange({{&off, &none, nullptr}, {&sql, &params, nullptr}, {&on, &none, nullptr}});
    } catch (...) {
      reading_ = false;
      throw;
    }
    reading_ = false;
    sent = std::move(all[1]);
  } else {
    sent = run(sql, params);
  }
  auto page = std::make_shared<PgPage>(sent.res);
  sent.res = nullptr;
  statement(sql).counter.fetched(page->rowCount());
  return page;
}

long long PostgresDatabase::execute(const std::string& sql, const Params& params) {
  Sent r = run(sql, params);
  const char* n = PQcmdTuples(r.res);
  const long long changed = n && *n ? std::atoll(n) : 0;
  if (changed) written(statement(sql).table, changed);
  return changed;
}

long long PostgresDatabase::insertRow(const std::string& table, InsertStatement& insert,
                                      const Fields& fields) {
  Params values;
  values.reserve(fields.size());
  for (const auto& field : fields) values.push_back(field.second);
  Sent r = run(insert.sql, values);
  written(Lower(table), 1);
  return std::atoll(PQgetvalue(r.res, 0, 0));
}

void PostgresDatabase::numberingFollows(const AppendBatch& batch) {
  run("SELECT setval(pg_get_serial_sequence($1, 'id'), $2)",
      {Value(quoteIdent(batch.target)), Value(batch.lastId)});
}

void PostgresDatabase::insertBatch(AppendBatch& batch) {
  // One COPY of the rows, their IDs given; a column a row leaves out gets the value its DEFAULT would
  // give. The server reads COPY's lines far faster than it plans and binds a long VALUES list.
  const std::vector<int> columns = batch.usedColumns();
  std::string sql = "COPY " + quoteIdent(batch.target) + " (\"id\"";
  for (int c : columns)
    sql.append(", ").append(quoteIdent(batch.table->columns[static_cast<size_t>(c - 1)].name));
  sql += ") FROM STDIN";
  std::string rows, text;
  rows.reserve(batch.rows() * (columns.size() + 1) * 8);
  size_t start = 0;
  for (size_t r = 0; r < batch.rows(); ++r) {
    const size_t end = batch.ends[r];
    rows += std::to_string(batch.ids[r]);
    size_t at = start;
    for (int c : columns) {
      rows += '\t';
      if (at < end && batch.cells[at].first == c) {
        if (!AppendCopyField(rows, batch.cells[at].second, static_cast<size_t>(c), text)) rows += "\\N";
        ++at;
      } else {
        rows += DefaultText(batch.table->columns[static_cast<size_t>(c - 1)]);
      }
    }
    rows += '\n';
    start = end;
  }
  copyIn(sql, rows);
  written(Lower(batch.target), static_cast<long long>(batch.rows()));
}

void PostgresDatabase::copyIn(const std::string& sql, const std::string& rows) {
  if (!conn_) throw DataError("Brak połączenia z serwerem SQL");
  if (walk_ && !inWalk_) endWalk();
  PGresult* r = PQexec(conn_, sql.c_str());
  if (PQresultStatus(r) != PGRES_COPY_IN) fail(r, "Błąd serwera SQL", sql);
  PQclear(r);
  const bool put = PQputCopyData(conn_, rows.data(), static_cast<int>(rows.size())) == 1;
  const bool ended = PQputCopyEnd(conn_, put ? nullptr : "przerwane") == 1;
  // The COPY's own answer, then the end of its results: the connection is free again either way.
  r = PQgetResult(conn_);
  for (PGresult* more; (more = PQgetResult(conn_)) != nullptr;) PQclear(more);
  if (!put || !ended || PQresultStatus(r) != PGRES_COMMAND_OK) fail(r, "Błąd serwera SQL", sql);
  PQclear(r);
}

void PostgresDatabase::written(const std::string& table, long long rows) {
  if (table.empty()) return;
  // A work table's pages come in index order whatever the statistics, and refreshing them would read all
  // its rows again at the end of every build. Not so a joined one's view: without its stored tables'
  // keys counted the server joins every row past a page's start and sorts them, each page costing the
  // whole table; their keys alone are refreshed after each build.
  std::vector<std::string> keys = joinedStoredKeys(table);
  if (keys.empty() && isWorkTable(table)) return;
  Writes& w = writes_[table];
  w.since += rows;
  // Many rows, and as many as were written before the last refresh: a few refreshes while a table
  // grows by bulk, none for the odd row.
  if (w.since < (keys.empty() ? std::max(kStaleRows, w.before) : kStaleRows)) return;
  stale_[table] = std::move(keys);
  if (PQtransactionStatus(conn_) == PQTRANS_IDLE) refreshStatistics();
}

void PostgresDatabase::refreshStatistics() {
  std::map<std::string, std::vector<std::string>> tables = std::move(stale_);
  stale_.clear();
  std::string keyed;  // the joined work tables' stored ones, by their keys
  for (const auto& [table, keys] : tables) {
    Writes& w = writes_[table];
    w.before += w.since;
    w.since = 0;
    if (keys.empty()) {
      try {
        plain("ANALYZE " + quoteIdent(table));
      } catch (const DataError&) {
        // only an optimisation: the rows are written, the planner plans as it did
      }
      continue;
    }
    keyed += (keyed.empty() ? "" : ", ") + quoteIdent(table);
    for (size_t i = 0; i < keys.size(); ++i) keyed += (i ? ", " : " (") + quoteIdent(keys[i]);
    keyed += ")";
  }
  if (keyed.empty()) return;
  // The keys' bounds are all a page's plan needs: the smallest sample gives them without reading most of
  // the table's pages (100,000 rows: 5 ms, where the default sample took 173).
  try {
    plain("SET default_statistics_target = 1; ANALYZE " + keyed + "; RESET default_statistics_target");
  } catch (const DataError&) {
    try {
      plain("RESET default_statistics_target");
    } catch (const DataError&) {
      // the connection is gone: so is the setting
    }
  }
}

std::string PostgresDatabase::createTableSql(const TableDef& table, const std::string& name,
                                             bool temporary) const {
  std::string create = std::string("CREATE ") + (temporary ? "TEMP " : "") + "TABLE IF NOT EXISTS " +
                       quoteIdent(name) + " (\"id\" bigint GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY";
  for (const ColumnDef& c : table.columns) create += ", " + quoteIdent(c.name) + " " + PgType(c, temporary);
  return create + ")";
}

void PostgresDatabase::createTable(const TableDef& table, const std::string& name, bool temporary) {
  plain(createTableSql(table, name, temporary));
}

std::string PostgresDatabase::indexSql(const TableDef& table, const std::string& name,
                                       const IndexDef& index) const {
  const bool yearly = table.home == TableHome::YearFolder;
  std::string cols = yearly && table.column(platform::data::kKolumnaRok) &&
                             (index.columns.empty() || index.columns[0] != platform::data::kKolumnaRok)
                         ? "\"rok\", "
                         : "";
  for (const std::string& c : index.columns) cols += quoteIdent(c) + ", ";
  return "CREATE INDEX IF NOT EXISTS " + quoteIdent(name + "_" + index.name) + " ON " + quoteIdent(name) +
         " (" + cols + "\"id\")";
}

void PostgresDatabase::createIndexes(const TableDef& table, const std::string& name,
                                     const std::set<std::string>& present) {
  for (const IndexDef& i : table.indexes) {
    if (!present.count(Lower(name + "_" + i.name))) plain(indexSql(table, name, i));
  }
  if (table.home == TableHome::YearFolder && !present.count(Lower(name + "_ROK")))
    plain("CREATE INDEX IF NOT EXISTS " + quoteIdent(name + "_ROK") + " ON " + quoteIdent(name) +
          " (\"rok\", \"id\")");
}

void PostgresDatabase::ensureTable(const TableDef& table) {
  if (ensured_.count(table.name)) return;
  const auto columns = [&] {
    std::map<std::string, std::string> present;  // column -> type, as the server has them
    auto rows = page(
        "SELECT a.attname, format_type(a.atttypid, a.atttypmod) FROM pg_attribute a JOIN pg_class c ON "
        "c.oid = a.attrelid WHERE c.relnamespace = current_schema()::regnamespace AND c.relname = $1 AND "
        "a.attnum > 0 AND NOT a.attisdropped",
        {Value(Lower(table.name))});
    for (int r = 0; r < rows->rowCount(); ++r)
      present[rows->get(r, 0, nullptr).toText()] = rows->get(r, 1, nullptr).toText();
    return present;
  };
  const auto indexes = [&] {
    std::set<std::string> names;
    auto rows =
        page("SELECT indexname FROM pg_indexes WHERE schemaname = current_schema() AND tablename = $1",
             {Value(Lower(table.name))});
    for (int r = 0; r < rows->rowCount(); ++r) names.insert(rows->get(r, 0, nullptr).toText());
    return names;
  };
  std::map<std::string, std::string> present = columns();
  std::set<std::string> made = present.empty() ? std::set<std::string>{} : indexes();
  if (!present.empty() && tableMatches(table, present, made)) {
    ensured_.insert(table.name);
    return;
  }
  // Two users opening a table the server lacks would both make it, and the later CREATE fails on the
  // catalogue's unique index even with IF NOT EXISTS: one makes it while the other waits, then finds it
  // made. Inside a transaction the lock ends with it (a failed statement could not unlock).
  const Value key = AdvisoryKey(schema_, table.name, 0);
  const bool inTransaction = PQtransactionStatus(conn_) != PQTRANS_IDLE;
  run(inTransaction ? "SELECT pg_advisory_xact_lock($1::bigint)" : "SELECT pg_advisory_lock($1::bigint)",
      {key});
  try {
    present = columns();
    made = present.empty() ? std::set<std::string>{} : indexes();
    alterTable(table, present, made);
  } catch (...) {
    if (!inTransaction) run("SELECT pg_advisory_unlock($1::bigint)", {key});
    throw;
  }
  if (!inTransaction) run("SELECT pg_advisory_unlock($1::bigint)", {key});
  ensured_.insert(table.name);
  if (inTransaction) ensuredInTransaction_.insert(table.name);
}

bool PostgresDatabase::tableMatches(const TableDef& table, const std::map<std::string, std::string>& present,
                                    const std::set<std::string>& indexes) const {
  for (const ColumnDef& c : table.columns) {
    auto it = present.find(Lower(c.name));
    if (it == present.end() || !WiderType(c, it->second).empty()) return false;
  }
  const bool yearly = table.home == TableHome::YearFolder;
  for (const IndexDef& i : table.indexes) {
    if (!indexes.count(Lower(table.name + "_" + i.name))) return false;
  }
  return !yearly || indexes.count(Lower(table.name + "_ROK"));
}

void PostgresDatabase::alterTable(const TableDef& table, const std::map<std::string, std::string>& present,
                                  const std::set<std::string>& indexes) {
  const std::string t = quoteIdent(table.name);
  if (present.empty()) createTable(table, table.name, false);
  for (const ColumnDef& c : table.columns) {
    if (present.empty()) break;
    auto it = present.find(Lower(c.name));
    if (it == present.end()) {
      std::string sql = "ALTER TABLE " + t;
      sql.append(" ADD COLUMN IF NOT EXISTS ").append(quoteIdent(c.name)).append(" ").append(PgType(c));
      plain(sql);
    } else if (std::string wider = WiderType(c, it->second); !wider.empty()) {
      std::string sql = "ALTER TABLE " + t;
      sql.append(" ALTER COLUMN ").append(quoteIdent(c.name)).append(" TYPE ").append(wider);
      plain(sql);
    }
  }
  // Only the missing indexes are made: CREATE INDEX locks the table even when the index is there, and
  // would keep every later user from opening it while another user's transaction writes to it.
  createIndexes(table, table.name, indexes);
}

PostgresDatabase::KeptWorkTable PostgresDatabase::keptWorkTable(const TableDef& table,
                                                                const std::string& name) const {
  KeptWorkTable kept;
  std::string tables, indexes;
  const auto parts =
      table.join ? StoredTables(table, name) : std::vector<std::pair<TableDef, std::string>>{{table, name}};
  for (const auto& [part, partName] : parts) {
    kept.layout += createTableSql(part, partName, true) + "; ";
    tables += (tables.empty() ? "pg_temp." : ", pg_temp.") + quoteIdent(partName);
    for (const IndexDef& i : part.indexes)
      indexes += (indexes.empty() ? "pg_temp." : ", pg_temp.") + quoteIdent(partName + "_" + i.name);
  }
  std::string dropView;
  if (table.join) {
    dropView = "DROP VIEW IF EXISTS pg_temp." + quoteIdent(name) + "; ";
    // over a temporary table the view is temporary too
    kept.view = "CREATE OR REPLACE TEMP VIEW " + quoteIdent(name) + " AS " +
                JoinedViewQuery(*this, table, name,
                                [](const ColumnDef& c, const std::string& source, const std::string& own) {
                                  const char* empty = c.type == 'N' || c.type == 'L' ? "0"
                                                      : c.type == 'D'                ? "DATE '0001-01-01'"
                                                                                     : "''";
                                  return "COALESCE(" + source + ", " + own + ", " + empty + ")";
                                });
  }
  // The view is made at every open and dropped at every close all the same: kept, it would hold the
  // source table's joined columns from being widened by another connection, for 10 ms a build.
  kept.aside = dropView + "TRUNCATE " + tables + " RESTART IDENTITY" +
               (indexes.empty() ? "" : "; DROP INDEX IF EXISTS " + indexes);
  kept.drop = dropView + "DROP TABLE IF EXISTS " + tables;
  return kept;
}

void PostgresDatabase::keepWorkTable(const std::string& name, KeptWorkTable kept) {
  keptWork_[name] = std::move(kept);
  if (PQtransactionStatus(conn_) != PQTRANS_IDLE) workChangedInTransaction_.insert(name);
}

void PostgresDatabase::forgetWorkChanges() {
  for (const std::string& name : workChangedInTransaction_) keptWork_.erase(name);
  workChangedInTransaction_.clear();
}

void PostgresDatabase::createWorkTable(const TableDef& table, const std::string& name) {
  using State = KeptWorkTable::State;
  KeptWorkTable made = keptWorkTable(table, name);
  const auto it = keptWork_.find(name);
  // Open and untouched by a rollback that asks for it again: as it is, rows and all.
  if (it != keptWork_.end() && it->second.state == State::Open) return workTableMade(table, name);
  const bool aside =
      it != keptWork_.end() && it->second.state == State::Aside && it->second.layout == made.layout;
  std::string sql;
  if (!aside) {
    // Whatever is there under the name (a kept table of another layout, one a rollback brought back) goes.
    if (it == keptWork_.end() || it->second.state != State::Absent)
      sql = (it == keptWork_.end() ? made.drop : it->second.drop) + "; ";
    sql += made.layout;
  }
  if (it != keptWork_.end()) keptWork_.erase(it);  // not known should the statement fail
  if (table.join) {
    ensureTable(XdlTable(table.join->table));
    sql += made.view;
  }
  if (!sql.empty()) plain(sql);
  made.state = State::Open;
  keepWorkTable(name, std::move(made));
  // Its indexes when first needed; none of the year alone: its rows are all of its year.
  workTableMade(table, name);
}

void PostgresDatabase::createWorkIndex(const TableDef& table, const std::string& name,
                                       const IndexDef& index) {
  // The server refuses an index on a table a cursor of the transaction under way still reads: their rows
  // are read first; the closes of finished cursors go before it in its exchange.
  for (PostgresCursor* c : std::set<PostgresCursor*>(cursors_)) {
    if (c->declaredInTransaction) c->drain();
  }
  // an index of a temporary table is temporary too
  const std::string sql = indexSql(table, WrittenTable(table, name), index);
  static const std::vector<const char*> none;
  CountStatement(sql);
  exchange({{&sql, nullptr, nullptr, &none}});
}

void PostgresDatabase::dropWorkTable(const TableDef& table, const std::string& name) {
  using State = KeptWorkTable::State;
  workTableDropped(name);
  const auto it = keptWork_.find(name);
  if (it != keptWork_.end() && it->second.state != State::Open) return;  // gone or put aside already
  KeptWorkTable kept = it != keptWork_.end() ? std::move(it->second) : keptWorkTable(table, name);
  if (it != keptWork_.end()) keptWork_.erase(it);  // not known should the statement fail
  const bool open = kept.state == State::Open;
  plain(open ? kept.aside : kept.drop);
  kept.state = open ? State::Aside : State::Absent;
  keepWorkTable(name, std::move(kept));
}

bool PostgresDatabase::tryLock(const std::string& table, long long id) {
  // The record's advisory lock, and the row's own lock as a test: a transaction keeps the row lock of a
  // row it locked (or wrote) to its end in place of the advisory lock, and another user's row lock
  // refuses this one. A row no one else sees (gone, or not yet committed) is locked by its key alone.
  // The table's own key (record 0) is held shared with it, in the same statement: no other session
  // holds the whole table meanwhile.
  const std::string t = quoteIdent(table), key = quoteIdent(platform::data::kKolumnaId);
  const Value advisory = AdvisoryKey(schema_, table, id);
  const Value whole = AdvisoryKey(schema_, table, 0);
  Sent r = run("SELECT tab, got, got AND (NOT EXISTS (SELECT 1 FROM " + t + " WHERE " + key +
                   " = $2) OR EXISTS (SELECT 1 FROM " + t + " WHERE " + key +
                   " = $2 FOR UPDATE SKIP LOCKED)) FROM (SELECT tab, CASE WHEN tab THEN "
                   "pg_try_advisory_lock($1::bigint) ELSE false END AS got FROM (SELECT "
                   "pg_try_advisory_lock_shared($3::bigint) AS tab OFFSET 0) whole OFFSET 0) lock",
               {advisory, Value(id), whole});
  if (PQgetvalue(r.res, 0, 2)[0] == 't') return true;
  if (PQgetvalue(r.res, 0, 1)[0] == 't') run("SELECT pg_advisory_unlock($1::bigint)", {advisory});
  if (PQgetvalue(r.res, 0, 0)[0] == 't') run("SELECT pg_advisory_unlock_shared($1::bigint)", {whole});
  return false;
}

void PostgresDatabase::unlock(const std::string& table, long long id) {
  if (!conn_) return;
  // Inside a transaction the row's own lock goes on standing in for the record's to its end, and so
  // must the table's shared hold: taken for the transaction before the session's is let go (no one
  // holds the table whole meanwhile, so it is granted at once).
  if (PQtransactionStatus(conn_) == PQTRANS_INTRANS) {
    run("SELECT pg_advisory_unlock($1::bigint), pg_advisory_unlock_shared($2::bigint) FROM (SELECT "
        "pg_try_advisory_xact_lock_shared($2::bigint) OFFSET 0) transaction_hold",
        {AdvisoryKey(schema_, table, id), AdvisoryKey(schema_, table, 0)});
    return;
  }
  run("SELECT pg_advisory_unlock($1::bigint), pg_advisory_unlock_shared($2::bigint)",
      {AdvisoryKey(schema_, table, id), AdvisoryKey(schema_, table, 0)});
}

bool PostgresDatabase::tryLockTable(const std::string& table, bool exclusive) {
  // A session's advisory locks stack: a kind held already is not taken twice.
  auto& held = exclusive ? tablesExclusive_ : tablesShared_;
  if (held.count(table)) return true;
  Sent r = run(exclusive ? "SELECT pg_try_advisory_lock($1::bigint)"
                         : "SELECT pg_try_advisory_lock_shared($1::bigint)",
               {AdvisoryKey(schema_, table, 0)});
  if (PQgetvalue(r.res, 0, 0)[0] != 't') return false;
  held.insert(table);
  return true;
}

void PostgresDatabase::unlockTable(const std::string& table, bool exclusive) {
  auto& held = exclusive ? tablesExclusive_ : tablesShared_;
  if (!held.erase(table) || !conn_) return;
  run(exclusive ? "SELECT pg_advisory_unlock($1::bigint)" : "SELECT pg_advisory_unlock_shared($1::bigint)",
      {AdvisoryKey(schema_, table, 0)});
}

void PostgresDatabase::begin() { plain("BEGIN"); }
void PostgresDatabase::rollback() {
  // a walk's own transaction is none of the caller's
  if (!conn_ || walk_ || PQtransactionStatus(conn_) == PQTRANS_IDLE) return;
  dropAppends();  // the transaction's
  // Cursors the transaction declared go with it: their rows are read first, while they still can be.
  for (PostgresCursor* c : std::set<PostgresCursor*>(cursors_)) {
    if (!c->declaredInTransaction) continue;
    try {
      c->drain();
    } catch (const DataError&) {
      // a failed transaction answers nothing more: the walk reports it
      c->lose("Wiersze zapytania przepadły z wycofaną transakcją, w której je otwarto");
    }
  }
  plain("ROLLBACK");
  forgetWorkChanges();
  for (const auto& [table, keys] : stale_) writes_[table].since = 0;  // those rows are gone
  stale_.clear();
  std::erase_if(closing_, [](const Closing& c) { return c.declaredInTransaction; });  // gone with it
  for (const std::string& name : ensuredInTransaction_) ensured_.erase(name);
  ensuredInTransaction_.clear();
}

void PostgresDatabase::commit() {
  // After a statement that failed the server only rolls the transaction back, whatever COMMIT says.
  if (conn_ && !walk_ && PQtransactionStatus(conn_) == PQTRANS_INERROR) {
    rollback();
    throw DataError("Transakcja została wycofana na serwerze SQL po błędzie jednego z jej poleceń");
  }
  try {
    plain("COMMIT");
  } catch (const DataError&) {
    forgetWorkChanges();
    throw;
  }
  workChangedInTransaction_.clear();
  refreshStatistics();
  ensuredInTransaction_.clear();
  // held past the commit
  for (PostgresCursor* c : cursors_) c->declaredInTransaction = false;
  for (Closing& c : closing_) c.declaredInTransaction = false;
}

std::string PostgresDatabase::quoteIdent(std::string_view name) const {
  std::string out = "\"";
  for (char c : name) {
    if (c == '"')
      out += "\"\"";
    else
      out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  out += '"';
  return out;
}

std::string PostgresDatabase::storedDate(const Date& date) {
  return date.isEmpty() ? std::string("0001-01-01") : date.toIso();
}

std::string PostgresDatabase::literalOf(const Value& v) {
  return SqlLiteral(v, v.isDate() ? storedDate(v.asDate()) : std::string());
}

std::string PostgresDatabase::textPrefixTest(const std::string& column, const std::string& param) const {
  return "starts_with(" + column + "::text, " + param + "::text)";
}

}  // namespace platform::data
