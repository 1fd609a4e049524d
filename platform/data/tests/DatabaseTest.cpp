// The storage engines under the work areas: what the dictionary changes in a table that already exists.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/core/Text.h"
#include "platform/data/PostgresDatabase.h"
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
  db.insert(wide, wide.name, {{1, Value("abcdefghijkl")}, {2, Value(Decimal::parse("1234567.1234"))}, {3, Value("x")}});
  auto rows = db.query("SELECT \"nazwa\", \"kwota\" FROM \"tszeroka\" ORDER BY \"id\"", {});
  ASSERT_TRUE(rows->next());
  EXPECT_EQ(rows->get(1, nullptr), Value(Decimal::parse("999.99")));
  ASSERT_TRUE(rows->next());
  EXPECT_EQ(rows->get(0, nullptr), Value("abcdefghijkl"));
  EXPECT_EQ(rows->get(1, nullptr), Value(Decimal::parse("1234567.1234")));
  rows.reset();
  db.execute("DROP SCHEMA \"" + schema + "\" CASCADE", {});
}

}  // namespace
}  // namespace platform::data::tests
