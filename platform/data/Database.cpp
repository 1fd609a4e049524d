// What both storage engines share: the INSERT statements of work areas, SQL literals, record-lock keys,
// the last inserted identity and the stored forms of column values.
#include "platform/data/Database.h"

#include "platform/core/Hash.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"

namespace platform::data {

long long Database::insert(const TableDef& table, const std::string& name, const Fields& fields) {
  // all columns, or a few: kept under the table's name only when all
  std::string& key = insertKey_;
  key.assign(name);
  if (fields.size() != table.columns.size()) {
    for (const auto& field : fields) {
      key += ',';
      key += std::to_string(field.first - 1);
    }
  }
  auto it = insertSql_.find(key);
  if (it == insertSql_.end()) {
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
      }
      sql += " (" + names + ") VALUES (" + marks + ")";
    }
    std::string suffix = insertSuffix();
    if (!suffix.empty()) sql += " " + suffix;
    it = insertSql_.emplace(key, std::move(sql)).first;
  }
  long long id = insertRow(name, it->second, fields);
  SetLastInsertedId(id);
  return id;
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
