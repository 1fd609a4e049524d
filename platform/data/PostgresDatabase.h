// A company's schema on the PostgreSQL server: all years of a table in one table with ROK, rows
// numbered by the identity ID.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Text.h"
#include "platform/data/Database.h"
#include "platform/data/QueryText.h"
#include "platform/data/StatementCounts.h"

struct pg_conn;
struct pg_result;

namespace platform::data {

class PostgresCursor;

// Policies: one connection per company and process, its search_path the company's schema; statements
// prepared once per text with untyped parameters, so that the server reads each by its column (a
// text compared with a char(n) column ignores trailing blanks, as the stored tables do). Columns:
// C char(n), N numeric, D date (0001-01-01 for the empty date, so that it sorts first and keys stay
// NOT NULL), L smallint 0/1, M text. Record locks are session advisory locks: the server drops them
// when the holder's connection ends. Inside a transaction a row's own lock (taken by tryLock) keeps it
// from others to the transaction's end in place of the advisory lock, and tryLock is refused by another
// transaction's row lock.
class PostgresDatabase : public Database {
 public:
  PostgresDatabase(const std::string& conninfo, const std::string& schema);
  ~PostgresDatabase() override;

  bool isServer() const override { return true; }
  std::string describe() const override { return "schemat " + schema_; }
  std::unique_ptr<Cursor> query(const std::string& sql, const Params& params) override;
  std::shared_ptr<const RowPage> page(const std::string& sql, const Params& params, bool inIndexOrder = false,
                                      const std::vector<bool>* kept = nullptr) override;
  long long execute(const std::string& sql, const Params& params) override;
  void ensureTable(const TableDef& table) override;
  void createWorkTable(const TableDef& table, const std::string& name) override;
  void dropWorkTable(const TableDef& table, const std::string& name) override;
  bool tryLock(const std::string& table, long long id) override;
  void unlock(const std::string& table, long long id) override;
  bool tryLockTable(const std::string& table, bool exclusive) override;
  void unlockTable(const std::string& table, bool exclusive) override;
  void begin() override;
  void commit() override;
  void rollback() override;
  std::string placeholder(int n) const override { return "$" + std::to_string(n); }
  std::string quoteIdent(std::string_view name) const override;
  std::string literal(const Value& value) const override { return literalOf(value); }
  static std::string literalOf(const Value& value);  // of XqlParse
  static std::string storedDate(const Date& date);   // "YYYY-MM-DD", "0001-01-01" for the empty date
  std::string textPrefixTest(const std::string& column, const std::string& param) const override;
  bool textsInByteOrder() const override { return byteOrder_; }
  void abandon() override {
    conn_ = nullptr;
    abandonAppends();
    tablesExclusive_.clear();
    tablesShared_.clear();
  }

  // For the cursors of query(): the next rows of the server cursor of that slot (0: all that are left),
  // counted as its query's fetches; the cursor finished (its server cursor closed with the next
  // statement sent); the cursor gone on the server with a transaction that failed (nothing to close).
  std::shared_ptr<const RowPage> fetchCursor(int slot, StatementCounter& fetches, int rows);
  void closeCursor(PostgresCursor* cursor);
  void forgetCursor(PostgresCursor* cursor);

 protected:
  long long insertRow(const std::string& table, InsertStatement& insert, const Fields& fields) override;
  std::string insertSuffix() const override { return "RETURNING \"id\""; }
  void insertBatch(AppendBatch& batch) override;
  size_t batchParams() const override { return 65535; }  // the protocol's count of a statement's parameters
  void numberingFollows(const AppendBatch& batch) override;
  void createWorkIndex(const TableDef& table, const std::string& name, const IndexDef& index) override;

 private:
  // A statement's result, cleared with it.
  struct Sent {
    pg_result* res = nullptr;
    Sent() = default;
    Sent(Sent&& o) noexcept : res(o.res) { o.res = nullptr; }
    Sent& operator=(Sent&& o) noexcept;
    ~Sent();
  };
  // A statement text, prepared on the server once it is first sent, and its counts.
  struct Statement {
    explicit Statement(const std::string& sql) : counter(sql), table(Lower(StatementTable(sql, true))) {}
    std::string name;  // "" until prepared
    StatementCounter counter;
    std::string table;                        // the engine's name of the table it names first
    std::optional<StatementCounter> fetches;  // a query's: the fetches of its cursors
    // A query's answers so far (one at least) were all within a first batch: it is asked without a
    // cursor, for one row more than that batch ("SELECT * FROM (...) LIMIT n"); a longer answer turns
    // it back to cursors.
    bool small = false;
    std::string limited;  // that statement's text
  };
  struct Command {
    const std::string* sql;
    const Params* params;       // nullptr: none
    StatementCounter* counter;  // what it counts as (a cursor's query and fetches); nullptr: its text's
    // A text sent once and never prepared (an index made), its parameters' texts given.
    const std::vector<const char*>* once = nullptr;
  };
  Statement& statement(const std::string& sql);
  const std::string& prepare(Statement& statement, const std::string& sql);  // its name, prepared
  // The statements sent in one round trip (and the closes of finished cursors before them); throws
  // DataError with the first failure once every answer is read.
  std::vector<Sent> exchange(const std::vector<Command>& commands);
  Sent run(const std::string& sql, const Params& params);
  // A COPY FROM STDIN of the rows given as its text format's lines; throws DataError when it fails.
  void copyIn(const std::string& sql, const std::string& rows);
  void plain(const std::string& sql);
  // The walk's own transaction committed before another statement: the server keeps the rest of its
  // cursor's rows aside. A commit that fails takes the cursor with it, and its walk reports why.
  void endWalk();
  // The walk's cursor finished: closed and its transaction committed at once, so that the connection
  // holds no transaction (nor the tables' locks) while the program waits. Never throws.
  void closeWalk();
  void rollbackQuietly() noexcept;
  // Rows written to a table: its statistics are refreshed after many (at once, or when the transaction
  // under way commits), so that the planner knows the table it plans for; a work table's never, but those
  // of a joined one's keys (joinedStoredKeys).
  void written(const std::string& table, long long rows);
  void refreshStatistics();
  static constexpr long long kStaleRows = 1000;
  // The failed result's error (taking the result), as a Polish DataError.
  [[noreturn]] void fail(pg_result* result, const std::string& what, const std::string& sql) const;
  void createTable(const TableDef& table, const std::string& name, bool temporary);
  std::string createTableSql(const TableDef& table, const std::string& name, bool temporary) const;
  // Whether the server's table has every column, as wide, and every index the dictionary gives it.
  bool tableMatches(const TableDef& table, const std::map<std::string, std::string>& present,
                    const std::set<std::string>& indexes) const;
  void alterTable(const TableDef& table, const std::map<std::string, std::string>& present,
                  const std::set<std::string>& indexes);
  // The table's indexes but those present (lower-case names, as the server keeps them).
  void createIndexes(const TableDef& table, const std::string& name,
                     const std::set<std::string>& present = {});
  // The CREATE INDEX of one of them (of a year's table: after its year).
  std::string indexSql(const TableDef& table, const std::string& name, const IndexDef& index) const;

  pg_conn* conn_ = nullptr;
  std::string schema_;
  bool byteOrder_ = false;  // the database's collation orders texts by code point (C, C.UTF-8)
  std::unordered_map<std::string, Statement> statements_;  // by text
  long long prepared_ = 0;                                 // statements prepared so far
  struct Writes {
    long long since = 0;   // rows written since the table's statistics were last refreshed
    long long before = 0;  // rows written before that
  };
  std::unordered_map<std::string, Writes> writes_;  // by the engine's table name
  std::set<std::string> tablesExclusive_;           // whole tables held, by kind (tryLockTable)
  std::set<std::string> tablesShared_;
  // tables to refresh when the transaction commits, with the columns to refresh (none: all of them)
  std::map<std::string, std::vector<std::string>> stale_;
  std::set<PostgresCursor*> cursors_;  // open: their server cursors exist
  // A walk begun with no transaction under way reads its cursor in a transaction of its own, ended at its
  // last row or before any other statement (see query()).
  PostgresCursor* walk_ = nullptr;
  bool inWalk_ = false;   // the statements being sent are that walk's own
  bool reading_ = false;  // the statements being sent only read (a query's cursor, whatever their texts)
  struct Closing {
    int slot;
    bool declaredInTransaction;  // the transaction under way declared it: a rollback takes it away
  };
  std::vector<Closing> closing_;  // finished cursors whose server cursors are closed with the next statement
  std::set<std::string> ensured_;
  // The work tables of this connection, by the names the layer gives them: a closed one is put aside
  // emptied (its rows, numbering, indexes and view gone) and taken again by the next open of that name and
  // layout, as making and dropping a register's stored tables cost the server about 25 ms a build. A table
  // the layer does not find here may be on the server in any state (a rollback undid what was done to it):
  // it is dropped and made anew.
  struct KeptWorkTable {
    enum class State { Absent, Open, Aside } state = State::Absent;
    std::string layout;  // the statements making its tables
    std::string view;    // a joined one's: the statement making its view
    std::string aside;   // the statement putting it aside
    std::string drop;    // the statement dropping it
  };
  KeptWorkTable keptWorkTable(const TableDef& table, const std::string& name) const;
  void keepWorkTable(const std::string& name, KeptWorkTable kept);
  void forgetWorkChanges();  // the transaction that changed them rolled back
  std::unordered_map<std::string, KeptWorkTable> keptWork_;
  std::set<std::string> workChangedInTransaction_;
  std::set<std::string> ensuredInTransaction_;  // made by the transaction under way: a rollback unmakes them
};

}  // namespace platform::data
