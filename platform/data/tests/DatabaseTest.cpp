// The storage engines under the work areas: what the dictionary changes in a table that already exists.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/core/Text.h"
#include "platform/data/CellCopy.h"
#include "platform/data/DatabaseFile.h"
#include "platform/data/PostgresDatabase.h"
#include "platform/data/SqliteDatabase.h"
#include "platform/testing/TempFolder.h"
#include "platform/testing/TestCompany.h"

namespace platform::data::tests {
namespace {

TableDef Narrow() {
  TableDef t;
  t.name = "TSZEROKA";
  t.home = TableHome::Root;
  t.columns = {{"NAZWA", 'C', 5, 0}, {"KWOTA", 'N', 6, 2}};
  return t;
}

// Whether a statement names a column: the word alone, in any case, and not a work table's name (which
// ends in '#'); a long statement of parameters is searched as a short one.
struct SlowaZapytania : Database {
  using Database::TextNamesWord;
};

TEST(Database, AStatementNamesAColumnWhereTheWordStandsAlone) {
  std::string parametry;
  for (int i = 1; i <= 1500; ++i) parametry += (i > 1 ? ", {" : "{") + std::to_string(i) + "}";
  const struct {
    std::string sql;
    const char* slowo;
    bool nazywa;
  } przypadki[] = {
      {"UPDATE T SET NARAST = 1", "NARAST", true},
      {"update t set narast = 1", "NARAST", true},
      {"UPDATE T SET Narast=1", "narast", true},
      {"UPDATE T SET NARAST_EUR = 1", "NARAST", false},
      {"UPDATE T SET XNARAST = 1", "NARAST", false},
      {"SELECT * FROM NARAST# WHERE 1", "NARAST", false},
      {"SELECT NARAST# .NR, NARAST FROM NARAST#", "NARAST", true},
      {"NR", "NR", true},
      {"N", "NR", false},
      {"", "NR", false},
      {"UPDATE T SET a = nowe.column2 FROM (VALUES " + parametry + ") nowe WHERE T.NR = 1", "NR", true},
      {"UPDATE T SET a = nowe.column2 FROM (VALUES " + parametry + ") nowe WHERE T.ID = 1", "NR", false},
      {"SELECT _NR, NR_ FROM T", "NR", false},
      {"SELECT 1NR FROM T", "NR", false},
      {"SELECT nx, Nz, nR_, NRX FROM T WHERE x = nr", "NR", true},
      {"SELECT nx, Nz, nR_, NRX FROM T WHERE x = Nr", "NR", true},
      {"SELECT nx, Nz, nR_, NRX FROM T", "NR", false},
  };
  for (const auto& p : przypadki)
    EXPECT_EQ(SlowaZapytania::TextNamesWord(p.sql, p.slowo), p.nazywa)
        << p.slowo << " in " << p.sql.substr(0, 60);
}

TEST(PostgresDatabase, ColumnsAreWidenedWhenTheDictionaryWidensThem) {
  const char* pg = platform::testing::TestCompany::pgConninfo();
  if (!pg) FAIL() << platform::testing::TestCompany::pgMissing();
  const std::string schema = "t_szeroka_" + std::to_string(::getpid());
  {
    PostgresDatabase db(pg, schema);
    db.ensureTable(Narrow());
    db.insert(Narrow(), "TSZEROKA", {{1, Value("abcde")}, {2, Value(Decimal::parse("999.99"))}});
  }
  TableDef wide = Narrow();
  wide.columns = {{"NAZWA", 'C', 12, 0}, {"KWOTA", 'N', 12, 4}, {"OPIS", 'C', 3, 0}};
  PostgresDatabase db(pg, schema);
  db.ensureTable(wide);  // a later dictionary, on the table the earlier one made
  db.insert(wide, wide.name,
            {{1, Value("abcdefghijkl")}, {2, Value(Decimal::parse("1234567.1234"))}, {3, Value("x")}});
  auto rows = db.query("SELECT \"nazwa\", \"kwota\" FROM \"tszeroka\" ORDER BY \"id\"", {});
  ASSERT_TRUE(rows->next());
  EXPECT_EQ(rows->get(1, nullptr), Value(Decimal::parse("999.99")));
  ASSERT_TRUE(rows->next());
  EXPECT_EQ(rows->get(0, nullptr), Value("abcdefghijkl"));
  EXPECT_EQ(rows->get(1, nullptr), Value(Decimal::parse("1234567.1234")));
  rows.reset();
  db.execute("DROP SCHEMA \"" + schema + "\" CASCADE", {});
}

// A page or a cursor gives each cell as the engine gives it, whichever way the rows were made: several
// arms of a compound query, every type (a blob kept as a count of zeros, the extreme whole numbers), empty
// and long texts, and rows of a wide table walked a page at a time.
TEST(SqliteDatabase, PagesKeepEveryCellOfTheirRows) {
  const TempFolder folder;
  const std::string path = folder.file("strony.db");
  MakeDatabaseFile(path);
  {
    SqliteDatabase db(path);
    auto page = db.page(
        "SELECT 1, '', 'abc', 2.5, NULL, x'00ff', -7, zeroblob(2) UNION ALL "
        "SELECT 'x', 0, NULL, '', -12345.75, 3, 'zażółć', -9223372036854775807 - 1 UNION ALL "
        "SELECT * FROM (SELECT 9223372036854775807, ' ', 0.0, x'', 'długi tekst', NULL, 0, 'ą')",
        {});
    ASSERT_EQ(page->rowCount(), 3);
    const std::vector<std::vector<Value>> expected = {
        {Value(1), Value(""), Value("abc"), Value(Decimal::parse("2.5")), Value(),
         Value(std::string("\0\xff", 2)), Value(-7), Value(std::string(2, '\0'))},
        {Value("x"), Value(0), Value(), Value(""), Value(Decimal::parse("-12345.75")), Value(3),
         Value("zażółć"), Value(-9223372036854775807LL - 1)},
        {Value(9223372036854775807LL), Value(" "), Value(Decimal()), Value(""), Value("długi tekst"), Value(),
         Value(0), Value("ą")},
    };
    for (int r = 0; r < 3; ++r) {
      for (int c = 0; c < 8; ++c) {
        const Value& want = expected[static_cast<size_t>(r)][static_cast<size_t>(c)];
        EXPECT_EQ(page->isNull(r, c), want.isNil()) << r << ", " << c;
        if (!want.isNil()) {
          EXPECT_EQ(page->get(r, c, nullptr), want) << r << ", " << c;
        }
      }
    }

    // The same rows through a cursor, read in any order, before and after a write keeps the rest of them.
    auto cursor = db.query(
        "SELECT 1, '', 'abc', 2.5, NULL, x'00ff', -7, zeroblob(2) UNION ALL "
        "SELECT 'x', 0, NULL, '', -12345.75, 3, 'zażółć', -9223372036854775807 - 1 UNION ALL "
        "SELECT * FROM (SELECT 9223372036854775807, ' ', 0.0, x'', 'długi tekst', NULL, 0, 'ą')",
        {});
    for (int r = 0; r < 3; ++r) {
      if (r == 1) db.execute("CREATE TABLE zapis (a)", {});  // the write keeps the rows not read yet
      ASSERT_TRUE(cursor->next());
      for (int c = 7; c >= 0; --c) {
        const Value& want = expected[static_cast<size_t>(r)][static_cast<size_t>(c)];
        EXPECT_EQ(cursor->isNull(c), want.isNil()) << r << ", " << c;
        if (!want.isNil()) {
          EXPECT_EQ(cursor->get(c, nullptr), want) << r << ", " << c;
        }
      }
    }
    EXPECT_FALSE(cursor->next());
    cursor.reset();

    std::string create = "CREATE TABLE w (id INTEGER PRIMARY KEY";
    for (int c = 0; c < 60; ++c) create += ", c" + std::to_string(c);
    db.execute(create + ")", {});
    db.begin();
    for (int r = 1; r <= 500; ++r) {
      std::string insert = "INSERT INTO w VALUES (" + std::to_string(r);
      for (int c = 0; c < 60; ++c) {
        const int kind = (r + c) % 4;
        insert += kind == 0   ? ", NULL"
                  : kind == 1 ? ", " + std::to_string(r * c)
                  : kind == 2 ? ", ''"
                              : ", 't" + std::to_string(r) + "'";
      }
      db.execute(insert + ")", {});
    }
    db.commit();
    int seen = 0;
    for (long long after = 0;;) {
      auto rows = db.page("SELECT * FROM w WHERE id > ?1 ORDER BY id LIMIT 64", {Value(after)});
      if (rows->rowCount() == 0) break;
      for (int i = 0; i < rows->rowCount(); ++i) {
        const long long r = rows->get(i, 0, nullptr).toInt();
        ASSERT_EQ(r, ++seen);
        for (int c = 0; c < 60; ++c) {
          const int kind = static_cast<int>((r + c) % 4);
          const Value want = kind == 0   ? Value()
                             : kind == 1 ? Value(r * c)
                             : kind == 2 ? Value("")
                                         : Value("t" + std::to_string(r));
          EXPECT_EQ(rows->isNull(i, c + 1), kind == 0) << r << ", " << c;
          EXPECT_EQ(rows->get(i, c + 1, nullptr), want) << r << ", " << c;
        }
        after = r;
      }
    }
    EXPECT_EQ(seen, 500);
  }
}

// A page of named columns holds the cells a page of the same statement holds, in its rows' order, however
// many columns the rows have (more than one call of SQLite's function takes), whether the statement sorts
// its rows (and leaves some of those sorted out) or walks them in order, and whichever columns it keeps.
TEST(SqliteDatabase, AColumnsPageHoldsWhatAPageOfItsStatementHolds) {
  const TempFolder folder;
  const std::string path = folder.file("kolumny.db");
  MakeDatabaseFile(path);
  SqliteDatabase db(path);
  constexpr int kColumns = 300;
  std::string create = "CREATE TABLE w (ID INTEGER PRIMARY KEY";
  std::vector<std::string> columns{"ID"};
  for (int c = 0; c < kColumns; ++c) {
    create += ", C" + std::to_string(c);
    columns.push_back("C" + std::to_string(c));
  }
  db.execute(create + ")", {});
  db.begin();
  for (int r = 1; r <= 200; ++r) {
    std::string insert = "INSERT INTO w VALUES (" + std::to_string(r);
    for (int c = 0; c < kColumns; ++c) {
      const int kind = (r * 7 + c) % 5;
      insert += kind == 0   ? ", NULL"
                : kind == 1 ? ", " + std::to_string((r * 31 + c) % 97 - 40)
                : kind == 2 ? ", ''"
                : kind == 3 ? ", 't" + std::to_string(r % 13) + "'"
                            : ", " + std::to_string(r) + ".25";
    }
    db.execute(insert + ")", {});
  }
  db.commit();

  std::vector<bool> some(columns.size(), false);
  for (size_t c = 0; c < columns.size(); c += 3) some[c] = true;
  const struct {
    const char* rest;
    Params params;
    const std::vector<bool>* kept;
  } cases[] = {
      {"FROM w WHERE ID > ?1 ORDER BY ID LIMIT 64", {Value(100)}, nullptr},
      {"FROM w ORDER BY C4 DESC, ID LIMIT 37", {}, nullptr},  // sorted: rows stored beyond those shown
      {"FROM w WHERE ID > ?1 ORDER BY C1, ID DESC LIMIT 50", {Value(20)}, &some},
      {"FROM w WHERE ID = ?1", {Value(57)}, &some},
      {"FROM w WHERE ID > ?1 ORDER BY ID", {Value(1000)}, nullptr},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.rest);
    std::string list;
    std::vector<std::string> named;
    for (size_t c = 0; c < columns.size(); ++c) {
      if (k.kept && !(*k.kept)[c]) continue;
      list += (list.empty() ? "" : ", ") + columns[c];
      named.push_back(columns[c]);
    }
    const auto want = db.page("SELECT " + list + " " + k.rest, k.params, false, k.kept);
    const auto got = db.columnsPage(named, k.rest, k.params, false, k.kept);
    // Every column read: what a page keeping some must give for those it keeps.
    std::string all;
    for (const std::string& c : columns) all += (all.empty() ? "" : ", ") + c;
    const auto whole = db.page("SELECT " + all + " " + k.rest, k.params);
    ASSERT_EQ(got->rowCount(), want->rowCount());
    ASSERT_EQ(whole->rowCount(), want->rowCount());
    ASSERT_EQ(got->columnCount(), want->columnCount());
    for (int r = 0; r < want->rowCount(); ++r) {
      for (int c = 0; c < want->columnCount(); ++c) {
        ASSERT_EQ(want->has(r, c), !k.kept || (*k.kept)[static_cast<size_t>(c)]) << r << ", " << c;
        ASSERT_EQ(got->has(r, c), want->has(r, c)) << r << ", " << c;
        if (!want->has(r, c)) continue;
        EXPECT_EQ(got->isNull(r, c), whole->isNull(r, c)) << r << ", " << c;
        EXPECT_EQ(want->isNull(r, c), whole->isNull(r, c)) << r << ", " << c;
        EXPECT_EQ(got->get(r, c, nullptr), whole->get(r, c, nullptr)) << r << ", " << c;
        EXPECT_EQ(want->get(r, c, nullptr), whole->get(r, c, nullptr)) << r << ", " << c;
      }
    }
  }
  // Its function fills only the page it is given: called by another statement, it fails.
  EXPECT_THROW(db.page("SELECT ksiegi_row(-1, 0, ID) FROM w", {}), DataError);
}

// A page whose statement sorts more rows than a page shows would keep every one of them (here each row
// comes before those already read, so each enters the sort): it is read as
// the plain statement, whose sort keeps only the page, and gives the same rows the first time and after.
TEST(SqliteDatabase, AColumnsPageSortingMoreRowsThanAPageGivesThePlainPagesRows) {
  const TempFolder folder;
  const std::string path = folder.file("sortowanie.db");
  MakeDatabaseFile(path);
  SqliteDatabase db(path);
  db.execute("CREATE TABLE w (ID INTEGER PRIMARY KEY, K, T)", {});
  db.begin();
  for (int r = 1; r <= 6000; ++r)
    db.execute("INSERT INTO w VALUES (?1, ?2, ?3)", {Value(r), Value(r / 2), Value("t" + std::to_string(r))});
  db.commit();
  const std::string rest = "FROM w WHERE ID > ?1 ORDER BY K DESC, ID LIMIT 20";
  const auto want = db.page("SELECT ID, K, T " + rest, {Value(3)});
  for (int turn = 0; turn < 2; ++turn) {
    SCOPED_TRACE(turn);
    const auto got = db.columnsPage({"ID", "K", "T"}, rest, {Value(3)}, false, nullptr);
    ASSERT_EQ(got->rowCount(), want->rowCount());
    for (int r = 0; r < want->rowCount(); ++r)
      for (int c = 0; c < 3; ++c)
        EXPECT_EQ(got->get(r, c, nullptr), want->get(r, c, nullptr)) << r << ", " << c;
  }
}

// A copy reads the same filled cells of a page's rows however it asks for them (again, with a C column
// holding an integer beside them, through a numbered copy): every kind of stored cell, a column no copy asks
// for, a copy of another type, a copy changed in place, a column the page left out.
TEST(SqliteDatabase, APagesFilledCellsAreTheSameWhicheverWayTheyAreFound) {
  const TempFolder folder;
  const std::string path = folder.file("kopie.db");
  MakeDatabaseFile(path);
  SqliteDatabase db(path);
  const ColumnDef n{"N", 'N', 8, 2}, c{"C", 'C', 6, 0}, d{"D", 'D', 8, 0}, l{"L", 'L', 1, 0},
      m{"M", 'M', 10, 0};
  // 0 N, 1 C, 2 D, 3 L, 4 M, 5 N no copy asks for, 6 C whose last cell is the integer 0
  const std::string sql =
      "SELECT 0, '', '', 0, '', 7, 'a' UNION ALL "
      "SELECT 5, 'abc', '20240105', 1, 'memo', 0, 'b' UNION ALL "
      "SELECT 2.5, '   ', NULL, NULL, NULL, NULL, 'c' UNION ALL "
      "SELECT 0.0, NULL, '2024', 0, x'00', 3, 0";
  const auto page = db.page(sql, {});
  ASSERT_EQ(page->rowCount(), 4);
  auto filled = [&](const std::vector<CellCopy>& cells, int row) {
    Fields out;
    EXPECT_TRUE(page->filled(row, cells.data(), cells.size(), out)) << row;
    return out;
  };
  // The same copy with column 6 as well, whose integer 0 is no empty text: each cell is passed over.
  auto cellByCell = [&](std::vector<CellCopy> cells, int row) {
    cells.push_back({6, &c, 99, 'C', true});
    Fields out = filled(cells, row);
    EXPECT_EQ(std::count_if(out.begin(), out.end(), [](const auto& f) { return f.first == 99; }), 1) << row;
    std::erase_if(out, [](const auto& f) { return f.first == 99; });
    return out;
  };
  const std::vector<std::vector<CellCopy>> copies = {
      {{0, &n, 1, 'N', true},
       {1, &c, 2, 'C', true},
       {2, &d, 3, 'D', true},
       {3, &l, 4, 'L', true},
       {4, &m, 5, 'M', true}},
      {{0, &n, 1, 'C', false}, {2, &d, 3, 'D', true}, {5, &n, 6, 'N', true}},
  };
  for (size_t k = 0; k < copies.size(); ++k) {
    for (int row = 0; row < 4; ++row) {
      const Fields planned = filled(copies[k], row);
      EXPECT_EQ(planned, filled(copies[k], row)) << k << ", " << row << ": asked again";
      EXPECT_EQ(planned, cellByCell(copies[k], row)) << k << ", " << row;
    }
  }
  EXPECT_TRUE(filled(copies[0], 0).empty());
  EXPECT_EQ(filled(copies[0], 1).size(), 5U);
  EXPECT_EQ(filled(copies[0], 2).size(), 1U) << "2.5 alone: a blank text is empty";
  EXPECT_EQ(filled(copies[0], 3).size(), 1U) << "the blob alone: a date of four digits is none";

  std::vector<CellCopy> changed = copies[0];
  EXPECT_TRUE(filled(changed, 0).empty());
  changed[4] = {5, &n, 5, 'N', true};  // in place: the same array, a copy of another column and type
  const Fields read = filled(changed, 0);
  EXPECT_EQ(read.size(), 1U) << "column 5's 7";
  EXPECT_EQ(read, cellByCell(changed, 0));

  // A numbered copy, and the same renumbered after a change in place.
  CellCopies copy;
  copy.cells = copies[0];
  copy.renumber();
  const std::vector<Fields> expected{filled(copies[0], 0), filled(copies[0], 1), filled(copies[0], 2),
                                     filled(copies[0], 3)};
  auto bySerial = [&](int row) {
    Fields found;
    EXPECT_TRUE(page->filled(row, copy.cells.data(), copy.cells.size(), found)) << row;
    return found;
  };
  for (int pass = 0; pass < 2; ++pass) {
    for (int row = 0; row < 4; ++row) EXPECT_EQ(bySerial(row), expected[static_cast<size_t>(row)]) << row;
  }
  copy.cells[4] = {5, &n, 5, 'N', true};
  copy.renumber();
  EXPECT_EQ(bySerial(0), read) << "renumbered";

  // A page leaving column 2 out, of a statement naming the others in order: each cell in its place.
  const std::vector<bool> kept = {true, true, false, true, true, true, true};
  const std::string narrowerSql =
      "SELECT 0, '', 0, '', 7, 'a' UNION ALL "
      "SELECT 5, 'abc', 1, 'memo', 0, 'b' UNION ALL "
      "SELECT 2.5, '   ', NULL, NULL, NULL, 'c' UNION ALL "
      "SELECT 0.0, NULL, 0, x'00', 3, 0";
  const auto narrower = db.page(narrowerSql, {}, false, &kept);
  Fields out;
  EXPECT_FALSE(narrower->filled(1, copies[0].data(), copies[0].size(), out)) << "column 2 was left out";
  EXPECT_FALSE(narrower->has(1, 2));
  EXPECT_TRUE(narrower->filled(1, copies[1].data() + 2, 1, out));
  for (int row = 0; row < 4; ++row) {
    for (int col : {0, 1, 3, 4, 5, 6}) {
      const ColumnDef* def = col == 0 || col == 5 ? &n : col == 3 ? &l : col == 4 ? &m : &c;
      EXPECT_EQ(narrower->get(row, col, def), page->get(row, col, def)) << row << ", " << col;
    }
  }
  // A statement naming the left-out column as well would put every cell after it in the wrong place.
  EXPECT_THROW(db.page(sql, {}, false, &kept), DataError);
}

}  // namespace
}  // namespace platform::data::tests
