// Queries on both backends: bound parameters, the short form and its numbering part, nesting, the
// server prefixes and the walk of a query that rewrites what it reads.
#include <gtest/gtest.h>

#include "TestTables.h"
#include "platform/core/Text.h"

namespace platform::data::tests {
namespace {

// Parameterized tests write small tables through the record calls, then read them back through
// queries and compare exact values. Xql selects a result area already standing on its first row,
// XqlNext steps through it, and XqlClose returns to the area selected before. XqlValue yields a
// single value without leaving an area open, while XqlParse pastes its values into the text as
// literals. Because the first XqlNext keeps the first row, a while loop sees a row once but a
// do-while handles the first row twice, and the expected counts depend on this.
class QueryTest : public DaneTest {
 protected:
  // Appends one row and leaves the caller's selected area as it was, so it can be called between
  // other steps. A failed ASSERT here ends only this helper, so the calling test would carry on
  // without the row.
  void klient(const std::string& skr, const std::string& nazwa) {
    KontekstZbioru keep;
    ASSERT_GT(OtworzZbior("TKLIENT"), 0);
    ASSERT_TRUE(RecAppend());
    FieldPut("NAZWA_SKR", skr);
    FieldPut("NAZWA", nazwa);
    RecUnlock();
    ZamknijZbior();
  }
  void nota(int rok, int miesiac, int numer) {
    KontekstZbioru keep;
    // The year is given by the folder in the path and is not put as a field. Queries with ROK={1}
    // still find the row by that year.
    ASSERT_GT(OtworzZbior(root() + std::to_string(rok) + "/TNKS"), 0);
    ASSERT_TRUE(RecAppend());
    FieldPut("MIESIAC", miesiac);
    FieldPut("NUMER", numer);
    RecUnlock();
    ZamknijZbior();
  }
};

TEST_P(QueryTest, BindsParametersHoldingQuotesAndNeverPastesThem) {
  // Values that would break or change a query if pasted raw: a single quote, double quotes, a
  // backslash, a condition that is true for any row, and letters outside ASCII.
  const std::vector<std::string> names = {"O'Brien", "\"Cudzysłów\"", "a\\b", "x' OR '1'='1", "Zażółć"};
  for (size_t i = 0; i < names.size(); ++i) klient("K" + std::to_string(i), names[i]);
  for (size_t i = 0; i < names.size(); ++i) {
    ASSERT_TRUE(Xql("FROM TKLIENT WHERE NAZWA={1}", {names[i]})) << names[i];
    EXPECT_EQ(AllTrim(FieldC("NAZWA_SKR")), "K" + std::to_string(i));
    EXPECT_TRUE(XqlNext());  // its first call keeps the first row
    EXPECT_FALSE(XqlNext());
    XqlClose();
    // the same value through a literal made by XqlParse
    EXPECT_EQ(XqlValue(XqlParse("@SELECT COUNT(*) FROM TKLIENT WHERE NAZWA={1}", {names[i]})).toInt(), 1)
        << names[i];
  }
  // The stored text x' OR '1'='1 begins with x, yet equality compares the whole text, so nothing
  // is found.
  EXPECT_FALSE(XqlExists("FROM TKLIENT WHERE NAZWA={1}", {"x"}));
  // a padded parameter finds the unpadded text, as the stored tables compare
  EXPECT_TRUE(XqlExists("FROM TKLIENT WHERE NAZWA_SKR={1}", {"K1        "}));
  // One value of each kind: a quote inside text is doubled, a negative number gets brackets, true
  // becomes 1 and an empty Value becomes NULL.
  EXPECT_EQ(XqlParse("A={1} AND B={2} AND C={3} AND D={4}", {"O'B", Decimal::parse("-1.5"), true, Value()}),
            "A='O''B' AND B=(-1.5) AND C=1 AND D=NULL");
  EXPECT_THROW(XqlParse("A={2}", {1}), DataError);
}

TEST_P(QueryTest, ANegativeNumberPastedAfterAMinusIsNotReadAsAComment) {
  // Without the brackets the text would be 10--5, where the two dashes open an SQL comment and
  // leave 10. With them it is 10-(-5), which is 15.
  EXPECT_EQ(XqlValue(XqlParse("@SELECT 10-{1}", {Decimal(-5)})).toNumber(), Decimal(15));
}

TEST_P(QueryTest, SumOfManySmallAmountsIsExactNotASumOfDoubles) {
  {
    Transakcja t;
    ASSERT_GT(OtworzZbior("TDZIENNIK"), 0);
    // The totals are 300 * 0.01 = 3 and 300 * 0.0049 = 1.47. MIES_KS alternates between 1 and 2,
    // giving 150 rows to either month.
    for (int i = 0; i < 300; ++i) {
      ASSERT_TRUE(RecAppend());
      FieldPut("KWOTA", Decimal::parse("0.01"));
      FieldPut("KURS", Decimal::parse("0.0049"));  // places past the second count
      FieldPut("MIES_KS", 1 + i % 2);
      RecUnlock();
    }
    ZamknijZbior();
    t.commit();
  }
  EXPECT_EQ(XqlValue("@SELECT SUM(KWOTA) FROM TDZIENNIK WHERE ROK={1}", {2024}).toNumber(), Decimal(3));
  EXPECT_EQ(XqlValue("@SELECT SUM(KURS) FROM TDZIENNIK").toNumber(), Decimal::parse("1.47"));
  ASSERT_TRUE(Xql("SELECT MIES_KS, SUM(KWOTA) AS SUMA FROM TDZIENNIK GROUP BY MIES_KS ORDER BY MIES_KS"));
  // Read from the first row, which ORDER BY makes month 1: 150 * 0.01 = 1.5.
  EXPECT_EQ(FieldN("SUMA"), Decimal::parse("1.5"));
  XqlClose();
  // No row has month 12, and a sum over no rows is nil, not zero.
  EXPECT_TRUE(XqlValue("@SELECT SUM(KWOTA) FROM TDZIENNIK WHERE MIES_KS={1}", {12}).isNil());
  // numbers a double prints with an exponent read back as themselves, not as 0
  EXPECT_EQ(XqlValue("@SELECT 0.00005").toNumber(), Decimal::parse("0.00005"));
  // The value is past the range of a 64-bit integer, so it must not pass through one on its way to
  // Decimal.
  EXPECT_EQ(XqlValue("@SELECT 100000000000000000000.0").toNumber(), Decimal::parse("100000000000000000000"));
  // In doubles 0.1*3 is 0.30000000000000004; the result must come back as 0.3.
  EXPECT_EQ(XqlValue("@SELECT 0.1*3").toNumber(), Decimal::parse("0.3"));
  // numbers of many whole digits and of many places beside amounts, in any order, summed exactly
  EXPECT_EQ(
      XqlValue(
          "@SELECT SUM(V) FROM (SELECT 0.1 AS V UNION ALL SELECT 0.2 UNION ALL SELECT "
          "100000000000000000000.0 "
          "UNION ALL SELECT 0.000001 UNION ALL SELECT -100000000000000000000.0 UNION ALL SELECT 0.05) AS T")
          .toNumber(),
      Decimal::parse("0.350001"));
  EXPECT_EQ(
      XqlValue(
          "@SELECT SUM(V) FROM (SELECT 12345678901234.5 AS V UNION ALL SELECT -0.5 UNION ALL SELECT 7) AS T")
          .toNumber(),
      Decimal::parse("12345678901241"));
}

// An amount is written as the number its text stands for: read back, compared with its text, and
// summed, it is itself (whole amounts, the edges of a column's digits, amounts a double holds inexactly).
TEST_P(QueryTest, AmountsWrittenAreTheNumbersTheirTextsStandFor) {
  const char* const amounts[] = {"0.01",  "-0.05", "123.45",       "100.00",       "0.07", "1.10",
                                 "-1.01", "0.29",  "999999999.99", "-99999999.99", "12.3", "8.55"};
  Decimal total;
  {
    Transakcja t;
    ASSERT_GT(OtworzZbior("TDZIENNIK"), 0);
    for (const char* text : amounts) {
      ASSERT_TRUE(RecAppend());
      // The text doubles as the row's key for the lookups below, so the texts in amounts must stay
      // distinct.
      FieldPut("NUMER_DOK", text);
      FieldPut("KWOTA", Decimal::parse(text));
      // Dividing by 100 moves the value two places: 123.45 is stored as 1.2345.
      FieldPut("KURS", Decimal::parse(text) / Decimal(100));  // four places
      RecUnlock();
      total += Decimal::parse(text);
    }
    ZamknijZbior();
    t.commit();
  }
  for (const char* text : amounts) {
    ASSERT_TRUE(Xql("FROM TDZIENNIK WHERE NUMER_DOK={1}", {text})) << text;
    EXPECT_EQ(FieldN("KWOTA"), Decimal::parse(text)) << text;
    EXPECT_EQ(FieldN("KURS"), Decimal::parse(text) / Decimal(100)) << text;
    XqlClose();
    // Here the database does the comparing: a stored number that differed even slightly from the
    // bound decimal would give a count of 0.
    EXPECT_EQ(XqlValue("@SELECT COUNT(*) FROM TDZIENNIK WHERE NUMER_DOK={1} AND KWOTA={2}",
                       {text, Decimal::parse(text)})
                  .toInt(),
              1)
        << text;
  }
  // The total was added up in Decimal while writing and comes to 900000244.71, so a sum that
  // drifts in the last place fails.
  EXPECT_EQ(XqlValue("@SELECT SUM(KWOTA) FROM TDZIENNIK WHERE ROK={1}", {2024}).toNumber(), total);
}

// The list filters' text searches, as the books write them for the server: " AND [NAZWA] LIKE '%'+{8}+'%'".
TEST_P(QueryTest, TextSearchesJoinTextsWithPlusAndIgnoreCaseOnBothBackends) {
  klient("A", "Faktura Żółta");
  klient("B", "faktura 100%");
  struct Search {
    const char* query;
    Value value;
    long long rows;
  };
  // In the patterns _ stands for one character and % for any run, so F_KTURA Ż% finds only row A.
  // With ESCAPE '!' the pair !% means a real percent sign, which only row B ends with. In the last
  // case 1+2=3 holds for both rows; joining the operands as text would give 12 and find none.
  const Search cases[] = {
      {"@SELECT COUNT(*) FROM TKLIENT WHERE NAZWA LIKE '%'+{1}+'%'", Value("żółta"), 1},
      {"@SELECT COUNT(*) FROM TKLIENT WHERE NAZWA LIKE '%'+{1}+'%'", Value("FAKTURA"), 2},
      {"@SELECT COUNT(*) FROM TKLIENT WHERE NAZWA LIKE '%'+{1}+'%'", Value("xyz"), 0},
      {"@SELECT COUNT(*) FROM TKLIENT WHERE NAZWA LIKE N'%'+{1}", Value("ŻÓŁTA"), 1},
      {"@SELECT COUNT(*) FROM TKLIENT WHERE NAZWA LIKE {1}", Value("F_KTURA Ż%"), 1},
      {"@SELECT COUNT(*) FROM TKLIENT WHERE NAZWA NOT LIKE {1}", Value("%Żółta"), 1},
      {"@SELECT COUNT(*) FROM TKLIENT WHERE NAZWA LIKE {1} ESCAPE '!'", Value("%100!%"), 1},
      {"@SELECT COUNT(*) FROM TKLIENT WHERE 1+{1}=3", Value(2), 2},  // numbers still add
  };
  for (const Search& c : cases)
    EXPECT_EQ(XqlValue(c.query, {c.value}).toInt(), c.rows) << c.query << " " << c.value;
  // a table filter of the server is such a condition, its value pasted by XqlParse
  if (XdlIsSqlTable("TKLIENT")) {
    ASSERT_GT(OtworzZbior("TKLIENT"), 0);
    // The filter also moves to the first matching row, so the field can be read at once. The Skip
    // that follows must reach the end, because row B is hidden.
    UstawFiltr(XqlParse("NAZWA LIKE '%'+{1}+'%'", {"ŻÓŁ"}));
    EXPECT_EQ(AllTrim(FieldC("NAZWA_SKR")), "A");
    Skip();
    EXPECT_TRUE(Eof());
  }
}

TEST_P(QueryTest, NumbersWithNextFreeAndFirstFree) {
  // With no rows for the month, both functions start numbering at 1.
  EXPECT_EQ(XqlValue("FROM TNKS WHERE ROK={1} AND MIESIAC={2} SELECT NEXT_FREE(NUMER)", {2024, 3}).toInt(),
            1);
  EXPECT_EQ(XqlValue("FROM TNKS WHERE ROK={1} AND MIESIAC={2} SELECT FIRST_FREE(NUMER)", {2024, 3}).toInt(),
            1);
  // The gap at 4 tells the functions apart: NEXT_FREE gives the highest number plus one, 7, and
  // FIRST_FREE gives the lowest unused, 4. The notes in month 4 and in 2023 must not affect this,
  // though one of them carries the number 4.
  for (int n : {1, 2, 3, 5, 6}) nota(2024, 3, n);
  nota(2024, 4, 4);
  nota(2023, 3, 9);
  EXPECT_EQ(XqlValue("FROM TNKS WHERE ROK={1} AND MIESIAC={2} SELECT NEXT_FREE(NUMER)", {2024, 3}).toInt(),
            7);
  EXPECT_EQ(XqlValue("FROM TNKS WHERE ROK={1} AND MIESIAC={2} SELECT FIRST_FREE(NUMER)", {2024, 3}).toInt(),
            4);
  EXPECT_EQ(XqlValue("FROM TNKS WHERE ROK={1} AND MIESIAC={2} SELECT FIRST_FREE(NUMER)", {2024, 4}).toInt(),
            1);
  EXPECT_EQ(XqlValue("FROM TNKS WHERE ROK={1} AND MIESIAC={2} SELECT NEXT_FREE(NUMER)", {2023, 3}).toInt(),
            10);
  EXPECT_TRUE(Xql("FROM TNKS WHERE ROK={1} AND MIESIAC={2} SELECT NEXT_FREE(NUMER)", {2024, 3}));
  EXPECT_EQ(Wybrany(), 0);  // a value query opens no area
}

TEST_P(QueryTest, NestsQueriesAndRestoresTheAreas) {
  klient("A", "Alfa");
  klient("B", "Beta");
  for (int n : {1, 2}) nota(2024, 1, n);
  int table = OtworzZbior("TKLIENT");
  ASSERT_TRUE(Xql("FROM TKLIENT WHERE NAZWA_SKR>={1} ORDER BY NAZWA_SKR DESC", {"A"}));
  int outer = Wybrany();
  EXPECT_NE(outer, table);
  std::vector<std::string> seen;
  while (XqlNext()) {
    std::string skr = AllTrim(FieldC("NAZWA_SKR"));
    // The inner query opens over the outer one, and its XqlClose must reselect the outer area, or
    // the next XqlNext would step the wrong rows.
    ASSERT_TRUE(Xql("FROM TNKS WHERE ROK={1} ORDER BY NUMER", {2024}));
    int count = 0;
    while (XqlNext()) ++count;
    XqlClose();
    EXPECT_EQ(Wybrany(), outer);
    seen.push_back(skr + std::to_string(count));
  }
  XqlClose();
  EXPECT_EQ(Wybrany(), table);
  // Descending order brings B first. The inner query does not depend on the client, so both count
  // the same two notes.
  EXPECT_EQ(seen, (std::vector<std::string>{"B2", "A2"}));
  XqlClose();  // nothing open: no harm
  EXPECT_EQ(Wybrany(), table);
}

TEST_P(QueryTest, YearParameterChoosesTheYearAndRangesWalkYears) {
  for (int rok : {2022, 2023, 2024}) nota(rok, 1, rok - 2000);
  ASSERT_TRUE(Xql("FROM TNKS WHERE ROK={1}", {2023}));
  EXPECT_EQ(FieldN("NUMER"), Decimal(23));
  EXPECT_EQ(FieldN("ROK"), Decimal(2023));
  XqlClose();
  // A query that finds no row returns false, and no XqlClose follows it.
  EXPECT_FALSE(Xql("FROM TNKS WHERE ROK={1}", {2021}));
  ASSERT_TRUE(Xql("SELECT * FROM [TNKS] WHERE ROK>={1} AND ROK<={2} ORDER BY [ROK], [NUMER]", {2022, 2024}));
  std::vector<long long> numbers;
  // The limit of 10 ends the loop if the walk never reports its end.
  do numbers.push_back(FieldN("NUMER").toLongLong());
  while (XqlNext() && numbers.size() < 10);
  XqlClose();
  // the first XqlNext keeps the first row: it comes twice in this do-while
  EXPECT_EQ(numbers, (std::vector<long long>{22, 22, 23, 24}));
}

TEST_P(QueryTest, ServerFormsAndRecordNumbers) {
  klient("A", "Alfa");
  klient("B", "Beta");
  EXPECT_EQ(XqlValue("@SELECT COUNT(*) FROM TKLIENT").toInt(), 2);
  // LEN leaves out the padding: Alfa counts as 4 although the column reads back 40 characters
  // wide.
  EXPECT_EQ(XqlValue("@SELECT ISNULL(MAX(LEN(NAZWA)), 0) FROM TKLIENT WHERE NAZWA_SKR={1}", {"A"}).toInt(),
            4);
  ASSERT_TRUE(Xql("#SELECT TOP 1 NAZWA, ID FROM TKLIENT WHERE NAZWA_SKR<>{1} ORDER BY [ID] DESC", {"x"}));
  EXPECT_EQ(AllTrim(FieldC("NAZWA")), "Beta");
  // The record number taken from the query result is the one XqlDbGoto uses to find the same row
  // in the opened table.
  long long id = XqlRecNo();
  EXPECT_GT(id, 0);
  EXPECT_TRUE(XqlNext());
  EXPECT_FALSE(XqlNext());
  XqlClose();
  ASSERT_GT(OtworzZbior("TKLIENT"), 0);
  ASSERT_TRUE(XqlDbGoto(id));
  EXPECT_EQ(AllTrim(FieldC("NAZWA_SKR")), "B");
  // A number that no row has returns false and leaves the table at its end, not on the previous
  // row.
  EXPECT_FALSE(XqlDbGoto(id + 1000));
  EXPECT_TRUE(Eof());
  ASSERT_TRUE(RecAppend());
  FieldPut("NAZWA_SKR", "C");
  RecUnlock();
  EXPECT_EQ(XqlValue("SELECT @@IDENTITY").toInt(), RecNo());
  ZamknijZbior();
  ASSERT_TRUE(
      Xql("!SELECT TOP 1 a.NAZWA FROM TKLIENT a JOIN TKLIENT b ON a.ID = b.ID WHERE b.NAZWA_SKR={1}", {"C"}));
  // Row C was appended without a NAZWA, and it reads as a blank text of the column's full width.
  // This padding is why other checks trim what FieldC returns.
  EXPECT_EQ(FieldC("NAZWA"), std::string(40, ' '));
  XqlClose();
  EXPECT_TRUE(Xql("#UPDATE TKLIENT SET NAZWA={1} WHERE NAZWA_SKR={2}", {"Gamma", "C"}));
  EXPECT_TRUE(XqlExists("FROM TKLIENT WHERE NAZWA={1}", {"Gamma"}));
}

TEST_P(QueryTest, RewritesTheRowsAQueryReturns) {
  // Even numbers get STARY0 and odd ones STARY1, 20 rows of either.
  for (int i = 0; i < 40; ++i) klient("STARY" + std::to_string(i % 2), "K" + std::to_string(i));
  // rewriting the key the query asks by: each row once, none lost
  int rewritten = 0;
  if (Xql("FROM TKLIENT WHERE NAZWA_SKR={1}", {"STARY0"})) {
    do {
      ForceRecLock();
      // After this write the row no longer meets the query's condition, yet the walk must still
      // reach the remaining rows. The limit of 100 below stops it should rewritten rows keep
      // coming back.
      FieldPut("NAZWA_SKR", "NOWY");
      RecUnlock();
      ++rewritten;
    } while (XqlNext() && rewritten < 100);
    XqlClose();
  }
  // the first XqlNext keeps the first row, so the do-while writes it twice
  EXPECT_EQ(rewritten, 21);
  EXPECT_EQ(XqlValue("@SELECT COUNT(*) FROM TKLIENT WHERE NAZWA_SKR={1}", {"NOWY"}).toInt(), 20);
  ASSERT_TRUE(Xql("FROM TKLIENT WHERE NAZWA_SKR={1}", {"STARY1"}));
  // Only the row the query stands on is deleted, so 19 of the 20 remain.
  EXPECT_TRUE(XqlDeleteRecord("TKLIENT"));
  XqlClose();
  EXPECT_EQ(XqlValue("@SELECT COUNT(*) FROM TKLIENT WHERE NAZWA_SKR={1}", {"STARY1"}).toInt(), 19);
}

TEST_P(QueryTest, RefusesWhatItCannotRead) {
  EXPECT_THROW(Xql("FROM"), DataError);
  EXPECT_THROW(Xql("FROM TKLIENT WHERE NAZWA={2}", {"a"}), DataError);
  EXPECT_THROW(Xql("FROM TNKS WHERE MIESIAC=1 SELECT LAST_FREE(NUMER)"), DataError);
  EXPECT_THROW(Xql("FROM TKLIENT WHERE NIEMA=1"), DataError);
  // A refused query must leave no area open or selected.
  EXPECT_EQ(Wybrany(), 0);
}

TEST_P(QueryTest, AnUnclosedNumberingPartOrAHugeParameterNumberIsRefusedNotReadPastTheEnd) {
  EXPECT_THROW(XqlValue("FROM TNKS WHERE MIESIAC=1 SELECT NEXT_FREE(NUMER"), DataError);
  EXPECT_THROW(XqlValue("FROM TNKS WHERE MIESIAC=1 SELECT NEXT_FREE("), DataError);
  // The number does not fit in 32 bits, so it must be refused and not wrap round to some valid
  // parameter index.
  EXPECT_THROW(Xql("FROM TKLIENT WHERE NAZWA={99999999999}", {"a"}), DataError);
  EXPECT_THROW(XqlParse("A={99999999999}", {"a"}), DataError);
  EXPECT_FALSE(Xql("FROM TNKS WHERE ROK=99999999999 AND MIESIAC=1"));  // no such year: no rows, no crash
}

// Tests written with TEST_P run only once instantiated, so without this line none of the above
// would run.
KSIEGI_BOTH_BACKENDS(QueryTest);

}  // namespace
}  // namespace platform::data::tests
