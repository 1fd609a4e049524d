// The counts of statements and fetched rows, kept per statement text's table and kind.
#include "platform/data/StatementCounts.h"

#include <unordered_map>

#include "platform/core/Text.h"
#include "platform/data/QueryText.h"

namespace platform::data {
namespace {

// Tallies statements and fetched rows in one process-wide set of maps, which counters add to and
// callers read as copies. A counter works out its table and kind once, then keeps the address of
// its statement count. A reset empties the maps and raises a generation number, which a counter
// compares with its own before using that address again.
StatementKind KindOf(std::string_view sql) {
  size_t start = sql.find_first_not_of(" \t\r\n(");
  // Seven characters cover the longest word tested; a blank text gives an empty word and so Other.
  std::string word = Upper(sql.substr(start == std::string_view::npos ? sql.size() : start, 7));
  auto is = [&](const char* w) { return word.rfind(w, 0) == 0; };
  if (is("SELECT") || is("WITH")) return StatementKind::Select;
  if (is("FETCH")) return StatementKind::Fetch;
  if (is("INSERT")) return StatementKind::Insert;
  if (is("UPDATE")) return StatementKind::Update;
  if (is("DELETE")) return StatementKind::Delete;
  return StatementKind::Other;
}

unsigned& Generation() {  // grows with every reset, which invalidates the counters' places
  // Starts above a new counter's 0, so its first sent() has to look its place up.
  static unsigned generation = 1;
  return generation;
}

StatementCounts& Counts() {
  static StatementCounts counts;
  return counts;
}

}  // namespace

long long StatementCounts::sent(std::string_view table) const {
  long long n = 0;
  for (const auto& [key, count] : statements) {
    // An empty name matches every key, so statements counted under no table cannot be asked for
    // alone.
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
  // 5 now and 3 earlier leave 2; a key found only in the earlier snapshot, as after a reset, comes
  // out negative.
  for (const auto& [key, count] : earlier.statements) out.statements[key] -= count;
  for (const auto& [name, count] : earlier.rowsFetched) out.rowsFetched[name] -= count;
  std::erase_if(out.statements, [](const auto& e) { return e.second == 0; });
  std::erase_if(out.rowsFetched, [](const auto& e) { return e.second == 0; });
  return out;
}

StatementCounts CountedStatements() { return Counts(); }

void ResetStatementCounts() {
  Counts() = {};
  ++Generation();
}

StatementCounter::StatementCounter(const std::string& sql) : StatementCounter(sql, KindOf(sql)) {}

StatementCounter::StatementCounter(const std::string& sql, StatementKind kind)
    : table_(StatementTable(sql)), kind_(kind) {}

void StatementCounter::sent() {
  if (generation_ != Generation()) {
    // A std::map entry stays put while others are added, so the address holds until a reset.
    slot_ = &Counts().statements[{table_, kind_}];
    generation_ = Generation();
  }
  ++*slot_;
}

void StatementCounter::fetched(long long rows) {
  if (rows) Counts().rowsFetched[table_] += rows;
}

void CountStatement(const std::string& sql) {
  static std::unordered_map<std::string, StatementCounter> known;
  auto it = known.find(sql);
  if (it == known.end()) {
    // Drops only the parsed counters; their totals live in Counts().
    if (known.size() > 20000) known.clear();
    it = known.emplace(sql, StatementCounter(sql)).first;
  }
  it->second.sent();
}

}  // namespace platform::data
