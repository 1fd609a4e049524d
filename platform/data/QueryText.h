// Query texts as the books write them: the short form "FROM T WHERE ... [ORDER BY ...] [SELECT
// NEXT_FREE(C)]", plain "SELECT ...", and on the server "#" (a statement), "@" (one value) and "!" (a
// join), with the SQL Server idioms the books use ([X], TOP n, ISNULL, @@IDENTITY). This file splits
// such a text and rewrites it for one database; the parameters stay placeholders and are bound.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::data {

class Database;

struct QueryText {
  enum class Kind { Rows, Value, Statement };
  char prefix = 0;  // '#', '@', '!' or 0
  Kind kind = Kind::Rows;
  std::string table;                // the first table after FROM, upper case ("" when there is none)
  std::vector<std::string> tables;  // every table named after FROM, JOIN, UPDATE or INTO, upper case
  std::string sql;                  // the text as SQL still in the books' dialect ({n}, [X], TOP n ...)
  std::string aggregate;            // "NEXT_FREE" / "FIRST_FREE" of the short form's SELECT part
  std::string aggregateColumn;
  std::string where;  // the short form's condition ("" when none)
  // The accounting year named by a top-level "ROK={n}" (parameter n) or "ROK=2024"; a range
  // "ROK>={a} AND ROK<={b}" gives both ends.
  int yearParam = 0;
  std::optional<int> yearLiteral;
  int yearFromParam = 0, yearToParam = 0;
};

// Splits a query text; throws DataError on a short form it cannot read.
QueryText ParseQuery(std::string_view text);

// The books' SQL rewritten for the database: placeholders, quoted identifiers, TOP n as LIMIT n,
// ISNULL/LEN/GETDATE, @@IDENTITY, + next to a text literal as ||, LIKE without regard to case.
// engineNames: tables whose name in the engine differs (work tables), by dictionary name; the text
// keeps naming them by the dictionary name, which becomes their alias.
std::string TranslateSql(std::string_view sql, const Database& db,
                         const std::map<std::string, std::string>& engineNames = {});

// The first table a statement names (after FROM, UPDATE or INTO), upper case, as the dictionary names it
// (a work table's number dropped), or as the engine does; "" when it names none.
std::string StatementTable(std::string_view sql, bool engineName = false);

// The condition of a "SELECT ... FROM ... WHERE cond [ORDER BY ...]" text ("" when none), for walks that
// apply a prepared query's condition table by table.
std::string WhereOf(std::string_view sql);

}  // namespace platform::data
