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
  std::map<std::string, long long> rowsFetched;                            // by table

  // The statements of a table ("" every table) of a kind (none: every kind).
  long long sent(std::string_view table = {}) const;
  long long sent(std::string_view table, StatementKind kind) const;
  long long fetched(std::string_view table = {}) const;
  // What this holds beyond an earlier snapshot.
  StatementCounts since(const StatementCounts& earlier) const;
};

// The counts since the process started (or since ResetStatementCounts).
const StatementCounts& CountedStatements();
void ResetStatementCounts();

// For the engines: a statement of that text sent once more, rows of that text fetched.
void CountStatement(const std::string& sql);
void CountStatement(const std::string& sql, StatementKind kind);  // the kind not read from the text
void CountRows(const std::string& sql, long long rows);

}  // namespace platform::data
