// What the data layer asks of its engines: the statements it sends, by table and kind, and the rows it
// fetches, counted as they go. Benchmarks and tests assert on them ("no query per row" is a count
// that does not grow with the rows).
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace platform::data {

enum class StatementKind { Select, Fetch, Insert, Update, Delete, Other };

struct StatementCounts {
  std::map<std::pair<std::string, StatementKind>, long long> statements;  // by (table, kind); "" no table
  std::map<std::string, long long> rowsFetched;                           // by table

  // The statements of a table ("" every table) of a kind (none: every kind).
  long long sent(std::string_view table = {}) const;
  long long sent(std::string_view table, StatementKind kind) const;
  long long fetched(std::string_view table = {}) const;
  // What this holds beyond an earlier snapshot.
  StatementCounts since(const StatementCounts& earlier) const;
};

// The counts since the process started (or since ResetStatementCounts): a copy, so that a snapshot
// kept for a later since() is never the live counts themselves.
StatementCounts CountedStatements();
void ResetStatementCounts();

// For the engines: the counts of one statement text, its table and kind worked out once (an engine
// keeps one beside each statement it prepares).
class StatementCounter {
 public:
  explicit StatementCounter(const std::string& sql);
  StatementCounter(const std::string& sql, StatementKind kind);  // the kind not read from the text
  void sent();                                                   // once more
  void fetched(long long rows);
  StatementKind kind() const { return kind_; }

 private:
  std::string table_;
  StatementKind kind_;
  long long* slot_ = nullptr;  // its place in the counts, while they are not reset
  unsigned generation_ = 0;
};

// The same for a text sent now and then (a BEGIN, a table's making).
void CountStatement(const std::string& sql);

}  // namespace platform::data
