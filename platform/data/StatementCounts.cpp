// The counts of statements and fetched rows, kept per statement text's table and kind.
#include "platform/data/StatementCounts.h"

#include <unordered_map>

#include "platform/core/Text.h"
#include "platform/data/QueryText.h"

namespace platform::data {
namespace {

struct Counted {
  std::string table;
  StatementKind kind;
};

StatementKind KindOf(std::string_view sql) {
  size_t start = sql.find_first_not_of(" \t\r\n(");
  std::string word = Upper(sql.substr(start == std::string_view::npos ? sql.size() : start, 7));
  auto is = [&](const char* w) { return word.rfind(w, 0) == 0; };
  if (is("SELECT") || is("WITH")) return StatementKind::Select;
  if (is("FETCH")) return StatementKind::Fetch;
  if (is("INSERT")) return StatementKind::Insert;
  if (is("UPDATE")) return StatementKind::Update;
  if (is("DELETE")) return StatementKind::Delete;
  return StatementKind::Other;
}

// Only an optimisation: the table and kind of a text worked out once.
const Counted& Classify(const std::string& sql) {
  static std::unordered_map<std::string, Counted> known;
  auto it = known.find(sql);
  if (it != known.end()) return it->second;
  if (known.size() > 20000) known.clear();
  return known.emplace(sql, Counted{StatementTable(sql), KindOf(sql)}).first->second;
}

StatementCounts& Counts() {
  static StatementCounts counts;
  return counts;
}

}  // namespace

long long StatementCounts::sent(std::string_view table) const {
  long long n = 0;
  for (const auto& [key, count] : statements) {
    if (table.empty() || key.first == table) n += count;
  }
  return n;
}

long long StatementCounts::sent(std::string_view table, StatementKind kind) const {
  long long n = 0;
  for (const auto& [key, count] : statements) {
    if ((table.empty() || key.first == table) && key.second == kind) n += count;
  }
  return n;
}

long long StatementCounts::fetched(std::string_view table) const {
  long long n = 0;
  for (const auto& [name, count] : rowsFetched) {
    if (table.empty() || name == table) n += count;
  }
  return n;
}

StatementCounts StatementCounts::since(const StatementCounts& earlier) const {
  StatementCounts out = *this;
  for (const auto& [key, count] : earlier.statements) out.statements[key] -= count;
  for (const auto& [name, count] : earlier.rowsFetched) out.rowsFetched[name] -= count;
  std::erase_if(out.statements, [](const auto& e) { return e.second == 0; });
  std::erase_if(out.rowsFetched, [](const auto& e) { return e.second == 0; });
  return out;
}

const StatementCounts& CountedStatements() { return Counts(); }
void ResetStatementCounts() { Counts() = {}; }

void CountStatement(const std::string& sql) {
  const Counted& c = Classify(sql);
  ++Counts().statements[{c.table, c.kind}];
}

void CountStatement(const std::string& sql, StatementKind kind) { ++Counts().statements[{Classify(sql).table, kind}]; }

void CountRows(const std::string& sql, long long rows) {
  if (rows) Counts().rowsFetched[Classify(sql).table] += rows;
}

}  // namespace platform::data
