// One SQLite database file: the tables of a year folder (or of the root folder) of a company kept in
// year folders, and the local tables of a company kept on the server.
#pragma once

#include <limits>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/data/Database.h"
#include "platform/data/StatementCounts.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform::data {

class SqliteCursor;

// Policies: WAL journal with full sync (a committed transaction survives a crash of the program or the
// machine); texts stored without trailing blanks and compared with RTRIM collation, as the stored
// tables compare them; dates as "YYYYMMDD" ("" empty); numbers as integers or reals, read back to the
// column's decimals; logicals 0/1. SUM adds exact decimals and LIKE ignores case (Polish letters
// included), as on the server. Record locks are OFD byte locks on "<file>-locks": the kernel drops them
// when their holder dies.
class SqliteDatabase : public Database {
 public:
  explicit SqliteDatabase(std::string path);
  ~SqliteDatabase() override;

  bool isServer() const override { return false; }
  std::string describe() const override { return path_; }
  std::unique_ptr<Cursor> query(const std::string& sql, const Params& params) override;
  std::shared_ptr<const RowPage> page(const std::string& sql, const Params& params, bool inIndexOrder = false,
                                      const std::vector<bool>* kept = nullptr) override;
  // Only an optimisation: each row handed to the page by a function of the statement's (ksiegi_row), which
  // reads the cells as its arguments, where a result's every cell costs a call into SQLite.
  std::shared_ptr<const RowPage> columnsPage(const std::vector<std::string>& columns, const std::string& rest,
                                             const Params& params, bool inIndexOrder = false,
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
  void beforeWrite() override;
  std::string placeholder(int n) const override { return "?" + std::to_string(n); }
  std::string quoteIdent(std::string_view name) const override;
  std::string literal(const Value& value) const override { return literalOf(value); }
  static std::string literalOf(const Value& value);  // of XqlParse
  static std::string storedDate(const Date& date);   // "YYYYMMDD", "" for the empty date
  // The same written into out; answers its length (8, or 0 for the empty date).
  static size_t storedDate(const Date& date, char (&out)[8]);
  std::string textPrefixTest(const std::string& column, const std::string& param) const override;
  bool textsInByteOrder() const override { return true; }  // RTRIM: bytes, trailing blanks aside
  void abandon() override;

  // A statement text's prepared statements not in use, and its counts.
  struct Statement {
    explicit Statement(const std::string& sql) : counter(sql) {}
    std::vector<sqlite3_stmt*> idle;
    StatementCounter counter;
    const std::string* text = nullptr;                      // its key in statements_
    std::shared_ptr<const std::vector<std::string>> names;  // its columns' names, upper case, once read
    bool sorts = false;    // a page's statement found sorting more rows than a page: read plain
    unsigned heldFor = 0;  // the stored columns it names held since lacksMade_ was that (holdNamed)
    // Only an optimisation: the rows and text bytes of its last page, the room the next is given (a walk's
    // pages of one text are alike).
    int pageRows = 0;
    size_t pageText = 0;
  };
  // For the cursors: statements are kept by text and lent out; taking one counts it as sent.
  sqlite3_stmt* take(const std::string& sql, Statement*& from);
  sqlite3_stmt* take(Statement& from, bool counted = true);
  void giveBack(Statement& from, sqlite3_stmt* stmt);
  void forget(SqliteCursor* cursor) { live_.erase(cursor); }
  sqlite3* handle() const { return db_; }
  // The engine's last failure: what was being done, and the statement when there was one.
  [[noreturn]] void fail(const std::string& what, std::string_view sql = {}) const;

 protected:
  long long insertRow(const std::string& table, InsertStatement& insert, const Fields& fields) override;
  void insertBatch(AppendBatch& batch) override;
  // A batch's statement takes its cells from ksiegi_batch, not from parameters (insertBatch).
  size_t batchParams() const override { return std::numeric_limits<size_t>::max(); }
  bool keepsCells() const override { return true; }
  bool keepCell(const Value& v, char type, AppendBatch& b, StoredCell& cell) const override;
  void createWorkIndex(const TableDef& table, const std::string& name, const IndexDef& index) override;

 private:
  struct Lent;
  void run(const std::string& sql);  // a statement without parameters or rows
  std::string createTableSql(const TableDef& table, const std::string& name, bool temporary) const;
  void createTable(const TableDef& table, const std::string& name, bool temporary);
  void createIndexes(const TableDef& table, const std::string& name);
  void createIndex(const std::string& name, const IndexDef& index);
  // kept: where the texts made for numbers and dates live while the statement runs, for a statement run
  // to its end before params and kept go (SQLite then reads them in place); null: SQLite copies them.
  // columnNumbers: the values of a row's columns, checked when put (texts are UTF-8, each number goes
  // to a number column): a number is bound as the REAL it stands for, not as text.
  void bind(sqlite3_stmt* stmt, const Params& params, std::vector<std::string>* kept = nullptr,
            bool columnNumbers = false);
  // The same of count values, the ith given by valueAt(i).
  template <typename ValueAt>
  void bindEach(sqlite3_stmt* stmt, size_t count, const ValueAt& valueAt, std::vector<std::string>* kept,
                bool columnNumbers);
  // One value as parameter i (from 1), as bindEach binds each; kept: as there, with room for every text
  // made for the statement's parameters (never moved while bound).
  void bindValue(sqlite3_stmt* stmt, int i, const Value& v, std::vector<std::string>* kept,
                 bool columnNumbers);
  Statement& statement(const std::string& sql);  // kept by its text, made when first asked for
  // Runs a statement that writes, its parameters bound by bindAll; answers the rows changed.
  // counted: the run counts as one of the statement's (a batch's pieces count as the batch, once).
  template <typename BindAll>
  long long write(Statement& from, const BindAll& bindAll, bool counted = true);
  bool setLock(short type, const std::string& table, long long id);  // F_OFD_SETLK; false when refused

  std::string path_;
  sqlite3* db_ = nullptr;
  int lockFd_ = -1;
  // The table's byte (record 0) of the lock file: read-locked while this process holds the table shared
  // or a row of it, write-locked while it holds the table exclusively. A byte's lock is one per process,
  // so this process's holders are counted here.
  struct TableHold {
    int shared = 0;  // rows locked, plus one for the table held shared
    bool exclusive = false;
  };
  std::unordered_map<std::string, TableHold> tableHolds_;
  std::set<std::string> tableSharedHeld_;  // tables held shared as a whole (one count of their hold)
  bool holdTableShared(const std::string& table);
  void releaseTableShared(const std::string& table);
  std::unordered_map<std::string, Statement> statements_;  // by text
  std::set<std::string> ensured_;
  std::set<std::string> ensuredInTransaction_;  // made by the transaction under way: a rollback unmakes them
  std::set<SqliteCursor*> live_;
  // Only an optimisation: a closed work table kept emptied for the next open of its name and layout, as
  // SQLite prepares every statement of the connection again after any change of the temporary tables.
  struct KeptWorkTable {
    bool open = false;   // else put aside, emptied
    std::string layout;  // the statements making its tables (and a joined one's view) whole: its identity
    std::string aside;   // the statements emptying it
    std::string drop;    // the statements dropping it
    // Only an optimisation, a joined one's: its stored table holds only the stored columns its rows were
    // given, as SQLite writes every column into every row it inserts (one left out at the cost of its
    // DEFAULT, about 60 instructions). lacks[position - 1]: a stored column the stored table does not
    // hold, which the view gives as its DEFAULT; added when a batch gives it, an index has it or a
    // statement names the stored table with it (or with "*"), and kept while the table is put aside.
    const TableDef* table = nullptr;
    std::vector<bool> lacks;
    bool fresh = false;  // empty and named by no statement since made or emptied: made again, not altered
  };
  KeptWorkTable keptWorkTable(const TableDef& table, const std::string& name) const;
  void keepWorkTable(const std::string& name, KeptWorkTable kept);
  // The statements making a joined work table's stored table of the columns it holds, and its view.
  std::string storedLayout(const KeptWorkTable& kept, const std::string& name) const;
  std::string joinedView(const KeptWorkTable& kept, const std::string& name) const;
  // The stored table given the columns at those positions (from 1) it lacks.
  void holdColumns(const std::string& name, KeptWorkTable& kept, const std::vector<int>& positions);
  // Before a statement of that text: the stored columns it names, of the stored tables it names.
  void holdNamed(std::string_view sql, Statement& statement);
  std::unordered_map<std::string, KeptWorkTable> keptWork_;
  std::set<std::string> workChangedInTransaction_;  // kept, put aside or taken by the transaction under way
  // The stored columns lacking before the transaction under way added some (a rollback takes them back).
  std::unordered_map<std::string, std::vector<bool>> lackedAtBegin_;
  // Counts the stored tables made anew, emptied or given back lacked columns: holdNamed looks again at a
  // statement it looked at before.
  unsigned lacksMade_ = 1;
  // The texts made for the parameters of the statement run last (page, execute): a run never nests.
  std::vector<std::string> boundTexts_;
  RowPage* filling_ = nullptr;  // the page ksiegi_row fills while columnsPage steps its statement
  struct SentBatch;
  SentBatch* sent_ = nullptr;  // the batch ksiegi_batch reads while insertBatch sends it
};

}  // namespace platform::data
