// What both storage engines share: the INSERT statements of work areas, SQL literals, record-lock keys,
// the last inserted identity and the stored forms of column values.
#include "platform/data/Database.h"

#include <algorithm>

#include "platform/core/Hash.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"

namespace platform::data {

namespace {
bool SameColumns(const std::vector<int>& columns, const Fields& fields) {
  if (columns.size() != fields.size()) return false;
  for (size_t i = 0; i < fields.size(); ++i) {
    if (columns[i] != fields[i].first) return false;
  }
  return true;
}
}  // namespace

Database::InsertStatement& Database::insertStatement(const TableDef& table, const std::string& name,
                                                     const Fields& fields) {
  for (size_t i = 0; i < recentInserts_.size() && recentInserts_[i]; ++i) {
    InsertStatement* s = recentInserts_[i];
    if (s->table != name || !SameColumns(s->columns, fields)) continue;
    std::rotate(recentInserts_.begin(), recentInserts_.begin() + static_cast<long>(i),
                recentInserts_.begin() + static_cast<long>(i) + 1);
    return *s;
  }
  std::vector<std::unique_ptr<InsertStatement>>& ofTable = inserts_[name];
  InsertStatement* found = nullptr;
  for (const auto& s : ofTable) {
    if (SameColumns(s->columns, fields)) {
      found = s.get();
      break;
    }
  }
  if (!found) {
    auto made = std::make_unique<InsertStatement>();
    made->table = name;
    std::string sql = "INSERT INTO " + quoteIdent(name);
    if (fields.empty()) {
      sql += " DEFAULT VALUES";
    } else {
      std::string names, marks;
      for (size_t i = 0; i < fields.size(); ++i) {
        if (i) {
          names += ", ";
          marks += ", ";
        }
        names += quoteIdent(table.columns[static_cast<size_t>(fields[i].first - 1)].name);
        marks += placeholder(static_cast<int>(i) + 1);
        made->columns.push_back(fields[i].first);
      }
      sql += " (" + names + ") VALUES (" + marks + ")";
    }
    std::string suffix = insertSuffix();
    if (!suffix.empty()) sql += " " + suffix;
    made->sql = std::move(sql);
    found = ofTable.emplace_back(std::move(made)).get();
  }
  std::rotate(recentInserts_.begin(), recentInserts_.end() - 1, recentInserts_.end());
  recentInserts_[0] = found;
  return *found;
}

long long Database::insert(const TableDef& table, const std::string& name, const Fields& fields) {
  long long id = insertRow(name, insertStatement(table, name, fields), fields);
  SetLastInsertedId(id);
  return id;
}

void Database::forgetEngineStatements() {
  for (auto& [name, statements] : inserts_) {
    for (auto& s : statements) s->engine = nullptr;
  }
}

std::string SqlLiteral(const Value& v, const std::string& storedDate) {
  switch (v.type()) {
    case Value::Type::Nil: return "NULL";
    case Value::Type::Logical: return v.asLogical() ? "1" : "0";
    case Value::Type::Number: {
      std::string text = v.asNumber().toString();
      return v.asNumber().sign() < 0 ? "(" + text + ")" : text;
    }
    case Value::Type::Date: return "'" + storedDate + "'";
    case Value::Type::Text: return "'" + Replace(v.asText(), "'", "''") + "'";
    default: throw DataError("Wartość " + v.debugString() + " nie ma postaci w zapytaniu");
  }
}

DataError NotUtf8(const std::string& where, std::string_view text) {
  return DataError("Tekst dla " + where + " nie jest zapisany w UTF-8 (dane z innego programu trzeba przekodować): " +
                   Shortened(text));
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
    case 'C': return Value(PadText({}, c.width));
    case 'N': return Value(Decimal());
    case 'D': return Value(Date());
    case 'L': return Value(false);
    default: return Value(std::string());
  }
}

std::string PadText(std::string text, int width) {
  size_t length = Utf8Length(text);
  if (static_cast<int>(length) < width) text.append(static_cast<size_t>(width) - length, ' ');
  return text;
}

}  // namespace platform::data
