// The PostgreSQL provider over libpq: prepared statements kept by text, results read whole, advisory
// record locks.
#include "platform/data/PostgresDatabase.h"

#include <libpq-fe.h>
#include <malloc.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"

namespace platform::data {
namespace {

constexpr Oid kBool = 16, kInt8 = 20, kInt2 = 21, kInt4 = 23, kFloat4 = 700, kFloat8 = 701, kDate = 1082,
              kNumeric = 1700;

Decimal ParseNumber(const char* text) {
  if (auto d = Decimal::tryParse(text)) return *d;
  return Decimal();
}

Date ParseIsoDate(const char* text) {
  // "YYYY-MM-DD"; the year 1 is the empty date
  if (std::strlen(text) < 10 || std::strncmp(text, "0001-01-01", 10) == 0) return Date();
  std::string dtos = std::string(text, 4) + std::string(text + 5, 2) + std::string(text + 8, 2);
  return Date::fromDtos(dtos);
}

// The advisory lock of a record: the schema is part of the name, as one server holds many companies.
Value AdvisoryKey(const std::string& schema, const std::string& table, long long id) {
  return Value(static_cast<long long>(RecordLockKey(schema + "." + table, id)));
}

// The column's type on the server; widened in place when the dictionary widens the column.
std::string PgBaseType(const ColumnDef& c) {
  switch (c.type) {
    case 'C': return "char(" + std::to_string(c.width) + ")";
    case 'N': {
      if (c.name == "ROK" && c.decimals == 0) return "integer";
      int precision = c.width - (c.decimals > 0 ? 1 : 0);
      if (precision < c.decimals + 1) precision = c.decimals + 1;
      return "numeric(" + std::to_string(precision) + "," + std::to_string(c.decimals) + ")";
    }
    case 'D': return "date";
    case 'L': return "smallint";
    default: return "text";
  }
}

std::string PgType(const ColumnDef& c) {
  switch (c.type) {
    case 'N': return PgBaseType(c) + " NOT NULL DEFAULT 0";
    case 'D': return PgBaseType(c) + " NOT NULL DEFAULT '0001-01-01'";
    case 'L': return PgBaseType(c) + " NOT NULL DEFAULT 0";
    default: return PgBaseType(c) + " NOT NULL DEFAULT ''";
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

struct PostgresDatabase::Result {
  PGresult* res = nullptr;
  ~Result() { PQclear(res); }
};

class PostgresCursor : public Cursor {
 public:
  explicit PostgresCursor(PGresult* res) : res_(res), rows_(PQntuples(res)) {
    int n = PQnfields(res);
    for (int i = 0; i < n; ++i) {
      names_.push_back(Upper(PQfname(res, i)));
      types_.push_back(PQftype(res, i));
    }
  }
  ~PostgresCursor() override { PQclear(res_); }
  bool next() override {
    if (row_ < rows_) ++row_;
    return row_ < rows_;
  }
  int columnCount() const override { return static_cast<int>(names_.size()); }
  std::string columnName(int i) const override { return names_[static_cast<size_t>(i)]; }
  bool isNull(int i) const override { return row_ < 0 || row_ >= rows_ || PQgetisnull(res_, row_, i); }
  Value get(int i, const ColumnDef* def) const override {
    if (row_ < 0 || row_ >= rows_) return Value();
    if (PQgetisnull(res_, row_, i)) return def ? EmptyOf(*def) : Value();
    const char* text = PQgetvalue(res_, row_, i);
    Oid type = types_[static_cast<size_t>(i)];
    if (def) {
      switch (def->type) {
        case 'C': return Value(PadText(text, def->width));
        case 'N': return Value(ParseNumber(text));
        case 'D': return Value(type == kDate ? ParseIsoDate(text) : Date::fromDtos(text));
        case 'L': return Value(text[0] == '1' || text[0] == 't');
        default: return Value(std::string(text));
      }
    }
    switch (type) {
      case kBool: return Value(text[0] == 't');
      case kInt2:
      case kInt4:
      case kInt8:
      case kNumeric:
      case kFloat4:
      case kFloat8: return Value(ParseNumber(text));
      case kDate: return Value(ParseIsoDate(text));
      default: return Value(std::string(text));
    }
  }

 private:
  PGresult* res_;
  int rows_;
  int row_ = -1;
  std::vector<std::string> names_;
  std::vector<Oid> types_;
};

PostgresDatabase::PostgresDatabase(const std::string& conninfo, const std::string& schema) : schema_(schema) {
  // libpq builds a large result from many small blocks; glibc's default of giving freed heap back
  // to the system at once made every later large result fault its pages in anew (an eightfold slower
  // walk of 100,000 rows). Keeping up to 128 MB of free heap avoids it.
  static const bool tuned = mallopt(M_TRIM_THRESHOLD, 128 * 1024 * 1024) != 0;
  (void)tuned;
  for (char c : schema) {
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_'))
      throw DataError("Niepoprawna nazwa schematu firmy: " + schema);
  }
  if (schema.empty()) throw DataError("Nie podano schematu firmy na serwerze SQL");
  conn_ = PQconnectdb(conninfo.c_str());
  if (PQstatus(conn_) != CONNECTION_OK) {
    std::string msg = PQerrorMessage(conn_);
    PQfinish(conn_);
    conn_ = nullptr;
    throw DataError("Nie można połączyć się z serwerem SQL: " + msg);
  }
  PQsetClientEncoding(conn_, "UTF8");
  plain("SET client_min_messages TO warning");
  plain("CREATE SCHEMA IF NOT EXISTS " + quoteIdent(schema_));
  plain("SET search_path TO " + quoteIdent(schema_));
}

PostgresDatabase::~PostgresDatabase() {
  if (conn_) PQfinish(conn_);
}

void PostgresDatabase::plain(const std::string& sql) {
  PGresult* r = PQexec(conn_, sql.c_str());
  ExecStatusType st = PQresultStatus(r);
  std::string msg = PQresultErrorMessage(r);
  PQclear(r);
  if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK)
    throw DataError("Błąd serwera SQL (" + schema_ + "): " + msg + " [" + sql + "]");
}

std::unique_ptr<PostgresDatabase::Result> PostgresDatabase::run(const std::string& sql, const Params& params,
                                                                bool rows) {
  if (!conn_) throw DataError("Brak połączenia z serwerem SQL");
  auto it = prepared_.find(sql);
  if (it == prepared_.end()) {
    std::string name = "k" + std::to_string(prepared_.size() + 1);
    PGresult* r = PQprepare(conn_, name.c_str(), sql.c_str(), 0, nullptr);
    ExecStatusType st = PQresultStatus(r);
    std::string msg = PQresultErrorMessage(r);
    PQclear(r);
    if (st != PGRES_COMMAND_OK) throw DataError("Błąd zapytania: " + msg + " [" + sql + "]");
    it = prepared_.emplace(sql, name).first;
  }
  std::vector<std::string> texts(params.size());
  std::vector<const char*> values(params.size());
  for (size_t i = 0; i < params.size(); ++i) {
    const Value& v = params[i];
    switch (v.type()) {
      case Value::Type::Nil: values[i] = nullptr; continue;
      case Value::Type::Logical: texts[i] = v.asLogical() ? "1" : "0"; break;
      case Value::Type::Number: texts[i] = v.asNumber().toString(); break;
      case Value::Type::Text: texts[i] = v.asText(); break;
      case Value::Type::Date: texts[i] = storedDate(v.asDate()); break;
      default: throw DataError("Parametr {" + std::to_string(i + 1) + "} zapytania nie jest wartością prostą");
    }
    values[i] = texts[i].c_str();
  }
  auto result = std::make_unique<Result>();
  result->res = PQexecPrepared(conn_, it->second.c_str(), static_cast<int>(params.size()), values.data(), nullptr,
                               nullptr, 0);
  ExecStatusType st = PQresultStatus(result->res);
  if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK) {
    throw DataError("Błąd serwera SQL: " + std::string(PQresultErrorMessage(result->res)) + " [" + sql + "]");
  }
  (void)rows;
  return result;
}

std::unique_ptr<Cursor> PostgresDatabase::query(const std::string& sql, const Params& params) {
  auto r = run(sql, params, true);
  auto cursor = std::make_unique<PostgresCursor>(r->res);
  r->res = nullptr;
  return cursor;
}

long long PostgresDatabase::execute(const std::string& sql, const Params& params) {
  auto r = run(sql, params, false);
  const char* n = PQcmdTuples(r->res);
  return n && *n ? std::atoll(n) : 0;
}

long long PostgresDatabase::insertRow(const std::string& sql, const Params& values) {
  auto r = run(sql, values, true);
  return std::atoll(PQgetvalue(r->res, 0, 0));
}

void PostgresDatabase::createTable(const TableDef& table, const std::string& name, bool temporary) {
  std::string create = std::string("CREATE ") + (temporary ? "TEMP " : "") + "TABLE IF NOT EXISTS " +
                       quoteIdent(name) + " (\"id\" bigint GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY";
  for (const ColumnDef& c : table.columns) create += ", " + quoteIdent(c.name) + " " + PgType(c);
  plain(create + ")");
}

void PostgresDatabase::createIndexes(const TableDef& table, const std::string& name,
                                     const std::set<std::string>& present) {
  const std::string t = quoteIdent(name);
  auto makeIndex = [&](const std::string& index, const std::string& columns) {
    if (!present.count(Lower(index)))
      plain("CREATE INDEX IF NOT EXISTS " + quoteIdent(index) + " ON " + t + " (" + columns + "\"id\")");
  };
  bool yearly = table.home == TableHome::YearFolder;
  for (const IndexDef& i : table.indexes) {
    std::string cols = yearly && table.column("ROK") && (i.columns.empty() || i.columns[0] != "ROK") ? "\"rok\", " : "";
    for (const std::string& c : i.columns) cols += quoteIdent(c) + ", ";
    makeIndex(name + "_" + i.name, cols);
  }
  if (yearly) makeIndex(name + "_ROK", "\"rok\", ");
}

void PostgresDatabase::ensureTable(const TableDef& table) {
  if (ensured_.count(table.name)) return;
  std::string t = quoteIdent(table.name);
  std::map<std::string, std::string> present;  // column -> type, as the server has them
  {
    auto columns = query(
        "SELECT a.attname, format_type(a.atttypid, a.atttypmod) FROM pg_attribute a JOIN pg_class c ON "
        "c.oid = a.attrelid WHERE c.relnamespace = current_schema()::regnamespace AND c.relname = $1 AND "
        "a.attnum > 0 AND NOT a.attisdropped",
        {Value(Lower(table.name))});
    while (columns->next()) present[columns->get(0, nullptr).toText()] = columns->get(1, nullptr).toText();
  }
  if (present.empty()) createTable(table, table.name, false);
  for (const ColumnDef& c : table.columns) {
    if (present.empty()) break;
    auto it = present.find(Lower(c.name));
    if (it == present.end()) {
      plain("ALTER TABLE " + t + " ADD COLUMN IF NOT EXISTS " + quoteIdent(c.name) + " " + PgType(c));
    } else if (std::string wider = WiderType(c, it->second); !wider.empty()) {
      plain("ALTER TABLE " + t + " ALTER COLUMN " + quoteIdent(c.name) + " TYPE " + wider);
    }
  }
  // Only the missing indexes are made: CREATE INDEX locks the table even when the index is there, and
  // would keep every later user from opening it while another user's transaction writes to it.
  std::set<std::string> indexes;
  if (!present.empty()) {
    auto names = query("SELECT indexname FROM pg_indexes WHERE schemaname = current_schema() AND tablename = $1",
                       {Value(Lower(table.name))});
    while (names->next()) indexes.insert(names->get(0, nullptr).toText());
  }
  createIndexes(table, table.name, indexes);
  ensured_.insert(table.name);
}

void PostgresDatabase::createWorkTable(const TableDef& table, const std::string& name) {
  createTable(table, name, true);
  createIndexes(table, name);  // an index of a temporary table is temporary too
}

void PostgresDatabase::dropWorkTable(const std::string& name) { plain("DROP TABLE IF EXISTS pg_temp." + quoteIdent(name)); }

bool PostgresDatabase::tryLock(const std::string& table, long long id) {
  auto r = run("SELECT pg_try_advisory_lock($1::bigint)", {AdvisoryKey(schema_, table, id)}, true);
  return PQgetvalue(r->res, 0, 0)[0] == 't';
}

void PostgresDatabase::unlock(const std::string& table, long long id) {
  if (!conn_) return;
  run("SELECT pg_advisory_unlock($1::bigint)", {AdvisoryKey(schema_, table, id)}, true);
}

void PostgresDatabase::begin() { plain("BEGIN"); }
void PostgresDatabase::commit() { plain("COMMIT"); }
void PostgresDatabase::rollback() {
  if (conn_ && PQtransactionStatus(conn_) != PQTRANS_IDLE) plain("ROLLBACK");
}

std::string PostgresDatabase::quoteIdent(std::string_view name) const {
  std::string out = "\"";
  for (char c : name) {
    if (c == '"') out += "\"\"";
    else out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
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
