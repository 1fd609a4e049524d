// Work areas on both backends: appending, navigation in orders, seeking, filters, checked writes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestTables.h"
#include "platform/core/Text.h"
#include "platform/data/FiltrSql.h"
#include "platform/data/PozycjaWiersza.h"
#include "platform/data/StatementCounts.h"
#include "platform/data/WorkArea.h"

namespace platform::data::tests {
namespace {

class WorkAreaTest : public DaneTest {
 protected:
  // Appends a journal row; the area TDZIENNIK must be selected.
  void dopisz(const std::string& numer, const std::string& skr, int mies, int dzien, const char* kwota) {
    ASSERT_TRUE(RecAppend());
    FieldPut("NUMER_DOK", numer);
    FieldPut("NAZWA_SKR", skr);
    FieldPut("MIES_KS", mies);
    FieldPut("DZIEN", dzien);
    FieldPut("DATA", Date::fromYmd(host().RokKsiegowy, mies, dzien));
    FieldPut("KWOTA", Decimal::parse(kwota));
    RecUnlock();
  }
};

TEST_P(WorkAreaTest, AppendsAndReadsBackTypedPaddedFields) {
  int area = OtworzZbior("TDZIENNIK");
  ASSERT_GT(area, 0) << OstatniBladDanych();
  EXPECT_TRUE(Eof());
  dopisz("FV/1", "ACME", 3, 15, "1234.50");
  GoTop();
  ASSERT_FALSE(Eof());
  EXPECT_EQ(FieldC("NUMER_DOK"), "FV/1                ");
  EXPECT_EQ(FieldN("KWOTA"), Decimal::parse("1234.5"));
  EXPECT_EQ(FieldD("DATA"), Date::fromYmd(2024, 3, 15));
  EXPECT_FALSE(FieldL("ZAKS"));
  EXPECT_EQ(FieldN("ROK"), Decimal(2024));
  EXPECT_GT(RecNo(), 0);
  EXPECT_EQ(FieldGet("ID").toInt(), RecNo());
  EXPECT_TRUE(IsFieldVar("uwagi"));
  EXPECT_FALSE(IsFieldVar("NIEMA"));
  EXPECT_THROW(FieldGet("NIEMA"), DataError);
  EXPECT_EQ(LastRec(), 1);
  ZamknijZbior();
  EXPECT_EQ(Wybrany(), 0);
}

// A cell as the row stores it: a text without its padding, whether the row is stored or pending; a value
// put but not yet written is the one read.
TEST_P(WorkAreaTest, ReadsCellsAsStoredWithoutPadding) {
  ASSERT_GT(OtworzZbior("TDZIENNIK"), 0) << OstatniBladDanych();
  dopisz("FV/1", "ACME", 3, 15, "1234.50");
  GoTop();
  const int numer = FieldPos("NUMER_DOK"), kwota = FieldPos("KWOTA"), data = FieldPos("DATA");
  Value zrobiona;
  EXPECT_EQ(FieldStoredPos(numer, zrobiona), Value("FV/1"));
  EXPECT_EQ(FieldStoredPos(kwota, zrobiona), Value(Decimal::parse("1234.5")));
  EXPECT_EQ(FieldStoredPos(data, zrobiona), Value(Date::fromYmd(2024, 3, 15)));
  ASSERT_TRUE(RecLock());
  FieldPut("NUMER_DOK", std::string("FV/2   "));
  FieldPut("KWOTA", Decimal::parse("7.10"));
  EXPECT_EQ(FieldStoredPos(numer, zrobiona), Value("FV/2"));
  EXPECT_EQ(FieldStoredPos(kwota, zrobiona), Value(Decimal::parse("7.1")));
  EXPECT_EQ(FieldC("NUMER_DOK"), "FV/2                ");  // get still pads it
  RecUnlock();
  EXPECT_EQ(FieldStoredPos(numer, zrobiona), Value("FV/2"));
  RecAppend(true);
  EXPECT_EQ(FieldStoredPos(numer, zrobiona), Value(""));
  FieldPut("NUMER_DOK", std::string("FV/3"));
  EXPECT_EQ(FieldStoredPos(numer, zrobiona), Value("FV/3"));
  RecUnlock();
  EXPECT_THROW(FieldStoredPos(0, zrobiona), DataError);
  ZamknijZbior();
}

// A table first opened inside a transaction under way is made by it; when the transaction is taken back,
// so is the table, and the next open makes it again instead of failing on a table that is not there.
TEST_P(WorkAreaTest, TableMadeInARolledBackTransactionIsMadeAgain) {
  {
    Transakcja cancelled;
    ASSERT_GT(OtworzZbior("TDZIENNIK"), 0) << OstatniBladDanych();
    dopisz("FV/1", "ACME", 3, 15, "1");  // the transaction is under way in the year's database
    ASSERT_GT(OtworzZbior("TWPISY"), 0) << OstatniBladDanych();
    ZamknijZbior();
    ZamknijZbior();
  }
  ASSERT_GT(OtworzZbior("TWPISY"), 0) << OstatniBladDanych();
  EXPECT_TRUE(Eof());
  ASSERT_TRUE(RecAppend());
  RecUnlock();
  EXPECT_EQ(LastRec(), 1);
  ZamknijZbior();
}

TEST_P(WorkAreaTest, NavigatesInIndexOrdersAndSeeks) {
  ASSERT_GT(OtworzZbior("TDZIENNIK"), 0);
  dopisz("3", "ZETA", 1, 5, "1");
  dopisz("1", "ALFA", 2, 1, "2");
  dopisz("2", "ALFA", 1, 20, "3");
  dopisz("9", "BETA", 1, 1, "4");
  auto walk = [] {
    std::vector<std::string> seen;
    for (GoTop(); !Eof(); Skip()) seen.push_back(AllTrim(FieldC("NUMER_DOK")));
    return seen;
  };
  EXPECT_EQ(walk(), (std::vector<std::string>{"3", "1", "2", "9"}));
  UstawPorzadek(1);
  EXPECT_EQ(walk(), (std::vector<std::string>{"1", "2", "9", "3"}));
  UstawPorzadek(10);
  EXPECT_EQ(walk(), (std::vector<std::string>{"9", "3", "2", "1"}));
  GoBottom();
  EXPECT_EQ(AllTrim(FieldC("NUMER_DOK")), "1");
  Skip(-1);
  EXPECT_EQ(AllTrim(FieldC("NUMER_DOK")), "2");
  Skip(-5);
  EXPECT_TRUE(Bof());
  EXPECT_EQ(AllTrim(FieldC("NUMER_DOK")), "9");

  UstawPorzadek(1);
  EXPECT_TRUE(Seek({Value("BETA")}));
  EXPECT_EQ(AllTrim(FieldC("NUMER_DOK")), "9");
  EXPECT_EQ(OrdKeyNo(), 3);
  EXPECT_TRUE(Seek({Value("AL")}));  // a prefix of the last text value
  EXPECT_EQ(AllTrim(FieldC("NUMER_DOK")), "1");
  EXPECT_TRUE(Seek({Value("ALFA"), Value("2")}));
  Skip();
  EXPECT_EQ(AllTrim(FieldC("NUMER_DOK")), "9");
  EXPECT_FALSE(Seek({Value("GAMMA")}));
  EXPECT_TRUE(Eof());
  EXPECT_EQ(RecNo(), 0);
  EXPECT_EQ(FieldC("NAZWA_SKR"), std::string(15, ' '));
  Skip(-1);
  EXPECT_EQ(AllTrim(FieldC("NUMER_DOK")), "3");
}

struct SeekCase {
  const char* key;
  const char* found;  // the NUMER_DOK of the row found, nullptr: none (EOF)
};

TEST_P(WorkAreaTest, SeekFindsTheFirstKeyBeginningWithTheText) {
  ASSERT_GT(OtworzZbior("TDZIENNIK"), 0);
  const char* names[] = {"AB", "ABC", "ABD", "AB C", "AC", "B", "ŁÓDŹ", "Łabędź", "a"};
  int n = 0;
  for (const char* name : names) dopisz(std::to_string(++n), name, 1, 1, "1");
  UstawPorzadek(1);
  const SeekCase cases[] = {
      {"AB", "1"}, {"AB ", "1"}, {"ABD", "3"}, {"ABE", nullptr}, {"AB C", "4"}, {"A", "1"},
      {"", "1"},   {"Ł", "8"},   {"ŁÓ", "7"},  {"Ż", nullptr},   {"a", "9"},    {"AD", nullptr},
  };
  for (const SeekCase& c : cases) {
    const bool found = Seek({Value(c.key)});
    EXPECT_EQ(found, c.found != nullptr) << "\"" << c.key << "\"";
    if (found && c.found) {
      EXPECT_EQ(AllTrim(FieldC("NUMER_DOK")), c.found) << "\"" << c.key << "\"";
    }
    if (!found) {
      EXPECT_TRUE(Eof());
    }
  }
  // a filter passes over the first one
  if (XdlIsSqlTable("TDZIENNIK")) {
    UstawFiltr("NUMER_DOK <> '1'");
  } else {
    const int pos = FieldPos("NUMER_DOK");
    UstawFiltr(CompiledFilter([pos] { return AllTrim(FieldGetPos(pos).asText()) != "1"; }));
  }
  ASSERT_TRUE(Seek({Value("AB")}));
  EXPECT_EQ(AllTrim(FieldC("NUMER_DOK")), "4");  // "AB C" sorts before "ABC"
}

TEST_P(WorkAreaTest, WalksManyRowsThroughTheBufferWhileWriting) {
  ASSERT_GT(OtworzZbior("TDZIENNIK"), 0);
  {
    Transakcja t;
    for (int i = 1; i <= 300; ++i) dopisz(std::to_string(i), "K", 1 + i % 12, 1 + i % 28, "1");
    t.commit();
  }
  // Every write drops the rows read ahead; the walk goes on from the written row's key.
  for (int order : {10, 0}) {
    UstawPorzadek(order);
    int count = 0;
    for (GoTop(); !Eof(); Skip()) {
      ++count;
      ASSERT_TRUE(RecLock());
      FieldPut("KWOTA", FieldN("KWOTA") + Decimal(1));
      if (order == 0) FieldPut("MIES_KS", 12);
      RecUnlock();
      ASSERT_LE(count, 300);
    }
    EXPECT_EQ(count, 300);
  }
  EXPECT_EQ(XqlValue("@SELECT SUM(KWOTA) FROM TDZIENNIK WHERE ROK={1}", {2024}).toNumber(), Decimal(900));
  EXPECT_EQ(XqlValue("@SELECT COUNT(*) FROM TDZIENNIK WHERE MIES_KS=12").toNumber(), Decimal(300));
}

// A walk back over more rows than the buffer of rows left behind keeps (two batches, trimmed a batch at a
// time) meets every row once, in order: from the far end of what is kept on, the rows are read again.
TEST_P(WorkAreaTest, AWalkBackPastTheRowsLeftBehindMeetsEveryRowInOrder) {
  ASSERT_GT(OtworzZbior("TDZIENNIK"), 0);
  constexpr int kRows = 2 * 1024 + 700;
  {
    Transakcja t;
    for (int i = 1; i <= kRows; ++i) dopisz(std::to_string(i), "K", 1 + i % 12, 1 + i % 28, "1");
    t.commit();
  }
  UstawPorzadek(0);
  int row = 0;
  for (GoTop(); !Eof(); Skip()) ASSERT_EQ(AllTrim(FieldC("NUMER_DOK")), std::to_string(++row));
  ASSERT_EQ(row, kRows);
  for (GoBottom(); !Bof(); Skip(-1)) {
    ASSERT_EQ(AllTrim(FieldC("NUMER_DOK")), std::to_string(row)) << row;
    --row;
  }
  EXPECT_EQ(row, 0);
}

// A write drops the rows read ahead only of walks over the table written: a walk over the journal that
// copies each row into another table reads the journal a batch at a time, not once per row.
TEST_P(WorkAreaTest, AWalkKeepsItsRowsReadAheadWhileAnotherTableIsWritten) {
  const int journal = OtworzZbior("TDZIENNIK");
  ASSERT_GT(journal, 0);
  {
    Transakcja t;
    for (int i = 1; i <= 300; ++i) dopisz(std::to_string(i), "K", 1 + i % 12, 1 + i % 28, "1");
    t.commit();
  }
  const int copy = OtworzZbior("TWPISY");
  ASSERT_GT(copy, 0);
  const StatementCounts before = CountedStatements();
  int count = 0;
  Wybierz(journal);
  for (GoTop(); !Eof(); Skip()) {
    ++count;
    const std::string numer = FieldC("NUMER_DOK");
    const Decimal kwota = FieldN("KWOTA");
    Wybierz(copy);
    ASSERT_TRUE(RecAppend());
    FieldPut("NUMER_DOK", numer);
    FieldPut("KWOTA", kwota);
    RecUnlock();
    Wybierz(journal);
    ASSERT_LE(count, 300);
  }
  EXPECT_EQ(count, 300);
  const StatementCounts walk = CountedStatements().since(before);
  EXPECT_EQ(walk.sent("TWPISY", StatementKind::Insert), 300);
  EXPECT_LT(walk.sent("TDZIENNIK"), 12) << "the journal was read again after writes to another table";
  EXPECT_EQ(XqlValue("@SELECT SUM(KWOTA) FROM TWPISY WHERE ROK={1}", {2024}).toNumber(), Decimal(300));
}

// A write to the table a walk goes over, by another area of the process, is seen by the walk: a changed
// row ahead shows its new value, a deleted one is not stepped on, a row appended at the end is reached.
TEST_P(WorkAreaTest, AWalkSeesTheWritesOfAnotherAreaToItsTable) {
  const int walk = OtworzZbior("TDZIENNIK");
  ASSERT_GT(walk, 0);
  {
    Transakcja t;
    for (int i = 1; i <= 9; ++i) dopisz(std::to_string(i), "K", 1, i, "1");
    t.commit();
  }
  UstawPorzadek(10);
  GoTop();
  ASSERT_EQ(AllTrim(FieldC("NUMER_DOK")), "1");
  EXPECT_EQ(FieldN("KWOTA"), Decimal(1));  // the rows ahead are read with this column
  const int writer = OtworzZbior("TDZIENNIK");
  ASSERT_GT(writer, 0);
  UstawPorzadek(10);
  for (GoTop(); !Eof(); Skip()) {
    const std::string numer = AllTrim(FieldC("NUMER_DOK"));
    if (numer == "2") {
      ASSERT_TRUE(RecLock());
      FieldPut("KWOTA", Decimal(99));
      RecUnlock();
    } else if (numer == "3") {
      ASSERT_TRUE(UsunRekord());
    }
  }
  dopisz("10", "K", 1, 28, "5");
  Wybierz(walk);
  std::vector<std::string> numbers;
  Decimal sum;
  for (Skip(); !Eof(); Skip()) {
    numbers.push_back(AllTrim(FieldC("NUMER_DOK")));
    sum += FieldN("KWOTA");
  }
  EXPECT_EQ(numbers, (std::vector<std::string>{"2", "4", "5", "6", "7", "8", "9", "10"}));
  EXPECT_EQ(sum, Decimal(99 + 6 + 5));
}

// A walk copies out of the engine only the columns read so far: a column first read halfway, or while
// stepping back, still reads each row's own value; a row gone before its column could be read again is
// reported, never shown empty.
TEST_P(WorkAreaTest, AColumnFirstReadHalfwayReadsEachRowsOwnValue) {
  ASSERT_GT(OtworzZbior("TDZIENNIK"), 0);
  {
    Transakcja t;
    for (int i = 1; i <= 300; ++i)
      dopisz(std::to_string(i), "K" + std::to_string(i), 1 + i % 12, 1 + i % 28, "1.25");
    t.commit();
  }
  int row = 0;
  for (GoTop(); !Eof(); Skip()) {
    ++row;
    ASSERT_EQ(AllTrim(FieldC("NUMER_DOK")), std::to_string(row));
    if (row >= 100) {
      ASSERT_EQ(AllTrim(FieldC("NAZWA_SKR")), "K" + std::to_string(row));
      ASSERT_EQ(FieldN("KWOTA"), Decimal::parse("1.25"));
    }
  }
  EXPECT_EQ(row, 300);
  GoBottom();
  for (row = 300; row > 250; --row, Skip(-1)) {
    ASSERT_FALSE(Bof());
    ASSERT_EQ(FieldD("DATA"), Date::fromYmd(2024, 1 + row % 12, 1 + row % 28)) << row;
    ASSERT_EQ(AllTrim(FieldC("NUMER_DOK")), std::to_string(row));
  }

  UstawPorzadek(1);  // a seek copies the columns read so far too
  ASSERT_TRUE(Seek({Value("K27")}));
  EXPECT_EQ(AllTrim(FieldC("NUMER_DOK")), "27");
  EXPECT_EQ(FieldN("MIES_KS"), Decimal(1 + 27 % 12));
  UstawPorzadek(0);

  GoTop();
  Skip(150);
  const long long id = RecNo();
  ASSERT_EQ(AllTrim(FieldC("NUMER_DOK")), "151");
  const int area = Wybrany();
  ASSERT_GT(OtworzZbior("TDZIENNIK"), 0);  // another area deletes the row
  ASSERT_TRUE(GoTo(id));
  ASSERT_TRUE(UsunRekord());
  ZamknijZbior();
  Wybierz(area);
  try {
    EXPECT_EQ(FieldN("DZIEN"),
              Decimal(1 + 151 % 28));  // the row as it was read (the server's pages hold it whole)
  } catch (const DataError&) {
    // gone before its column was read: reported
  }
}

// A long walk's pages of one statement, each given the room the one before it took (the second walk's
// largest pages that of the first's after the column read halfway): every row reads its own cells, texts
// shorter and longer than before.
TEST_P(WorkAreaTest, PagesOfOneStatementReadEachRowsOwnCells) {
  constexpr int kWiersze = 4000;  // past the walk's growing batches, several pages of its largest
  ASSERT_GT(OtworzZbior("TDZIENNIK"), 0);
  {
    Transakcja t;
    for (int i = 1; i <= kWiersze; ++i) {
      ASSERT_TRUE(RecAppend());
      FieldPut("NUMER_DOK", std::to_string(i));
      FieldPut("NAZWA_SKR", "K");
      FieldPut("DATA", Date::fromYmd(2024, 1 + i % 12, 1 + i % 28));
      FieldPut("DZIEN", i % 28);
      FieldPut("KWOTA", Decimal::parse(std::to_string(i) + ".25"));
      FieldPut("UWAGI", std::string(static_cast<size_t>(i % 50), 'u'));
      RecUnlock();
    }
    t.commit();
  }
  for (const std::string dopisek : {"", "; uwagi dłuższe niż przy pierwszym przejściu"}) {
    if (!dopisek.empty()) {
      ASSERT_TRUE(Xql("UPDATE TDZIENNIK SET UWAGI = UWAGI || '" + dopisek + "'"));
    }
    int i = 0;
    for (GoTop(); !Eof(); Skip()) {
      ++i;
      ASSERT_EQ(AllTrim(FieldC("NUMER_DOK")), std::to_string(i));
      ASSERT_EQ(FieldN("KWOTA"), Decimal::parse(std::to_string(i) + ".25")) << i;
      ASSERT_EQ(FieldC("UWAGI"), std::string(static_cast<size_t>(i % 50), 'u') + dopisek) << i;
      ASSERT_EQ(FieldD("DATA"), Date::fromYmd(2024, 1 + i % 12, 1 + i % 28)) << i;
      if (i > 2000) {
        ASSERT_EQ(FieldN("DZIEN"), Decimal(i % 28)) << i;  // left out of the pages before
      }
    }
    EXPECT_EQ(i, kWiersze);
  }
}

TEST_P(WorkAreaTest, FilterOfTheBackendsSelectsRows) {
  ASSERT_GT(OtworzZbior("TDZIENNIK"), 0);
  dopisz("1", "ALFA", 1, 1, "10");
  dopisz("2", "BETA", 1, 2, "20");
  dopisz("3", "ALFA", 1, 3, "30");
  if (XdlIsSqlTable("TDZIENNIK")) {
    UstawFiltr(XqlParse("NAZWA_SKR={1}", {"ALFA"}));
  } else {
    int pos = FieldPos("NAZWA_SKR");
    UstawFiltr(CompiledFilter([pos] { return AllTrim(FieldGetPos(pos).asText()) == "ALFA"; }));
  }
  std::vector<std::string> seen;
  for (; !Eof(); Skip()) seen.push_back(AllTrim(FieldC("NUMER_DOK")));
  EXPECT_EQ(seen, (std::vector<std::string>{"1", "3"}));
  GoBottom();
  EXPECT_EQ(AllTrim(FieldC("NUMER_DOK")), "3");
  EXPECT_EQ(OrdKeyNo(), 2);
  UstawFiltr("");
  EXPECT_EQ(LastRec(), 3);
}

// An SQL condition as the filter of a year folder's table too: the engine answers it (a Polish text
// found without regard to case), the rows it refuses are never fetched, and one it cannot run leaves
// the filter as it was.
TEST_P(WorkAreaTest, SqlConditionFiltersOnBothBackendsWithoutFetchingRefusedRows) {
  ASSERT_GT(OtworzZbior("TDZIENNIK"), 0);
  for (int i = 1; i <= 60; ++i) dopisz(std::to_string(i), i % 20 ? "BETA" : "Łódź", 1, 1 + i % 28, "1");
  const StatementCounts przed = CountedStatements();
  UstawFiltrSql(XqlParse("[NAZWA_SKR] LIKE {1} ESCAPE '!'", {"%ŁÓ%"}));
  std::vector<std::string> seen;
  for (; !Eof(); Skip()) seen.push_back(AllTrim(FieldC("NUMER_DOK")));
  EXPECT_EQ(seen, (std::vector<std::string>{"20", "40", "60"}));
  EXPECT_EQ(CountedStatements().since(przed).fetched("TDZIENNIK"), 3);
  GoBottom();
  EXPECT_EQ(OrdKeyNo(), 3);
  EXPECT_THROW(UstawFiltrSql("[NIEMA] = 1"), DataError);
  GoTop();
  EXPECT_EQ(AllTrim(FieldC("NUMER_DOK")), "20") << "the filter before the refused one stays";
  UstawFiltrSql("");
  long long wszystkie = 0;
  for (GoTop(); !Eof(); Skip()) ++wszystkie;
  EXPECT_EQ(wszystkie, 60);
}

// A list numbers its rows from the row a step came from: each step of Skip, under a filter and in an
// order, names the passing row next to it; a jump, a new order and a write since name none, so a number
// is never carried over a row that may have moved.
TEST_P(WorkAreaTest, AStepNamesTheRowItCameFromAndAJumpOrAWriteNone) {
  ASSERT_GT(OtworzZbior("TDZIENNIK"), 0);
  for (int i = 1; i <= 40; ++i)
    dopisz(std::to_string(i), i % 2 ? "ALFA" : "BETA", 1 + i % 12, 1 + i % 28, "1");
  if (XdlIsSqlTable("TDZIENNIK")) {
    UstawFiltr(XqlParse("NAZWA_SKR={1}", {"ALFA"}));
  } else {
    const int pos = FieldPos("NAZWA_SKR");
    UstawFiltr(CompiledFilter([pos] { return AllTrim(FieldGetPos(pos).asText()) == "ALFA"; }));
  }
  UstawPorzadek(1);
  GoTop();
  EXPECT_FALSE(OstatniKrok());
  std::vector<long long> rekordy;
  for (; !Eof(); Skip()) {
    const auto krok = OstatniKrok();
    if (rekordy.empty()) {
      EXPECT_FALSE(krok);
    } else {
      ASSERT_TRUE(krok);
      EXPECT_EQ(krok->zRekordu, rekordy.back());
      EXPECT_FALSE(krok->wstecz);
    }
    rekordy.push_back(RecNo());
  }
  ASSERT_EQ(rekordy.size(), 20U);
  GoBottom();
  EXPECT_FALSE(OstatniKrok());
  Skip(-1);
  ASSERT_TRUE(OstatniKrok());
  EXPECT_EQ(OstatniKrok()->zRekordu, rekordy[19]);
  EXPECT_TRUE(OstatniKrok()->wstecz);
  EXPECT_EQ(RecNo(), rekordy[18]);
  // Counted under the same condition, the row a step reached is the one after the row it came from.
  EXPECT_EQ(OrdKeyNo(XqlParse("NAZWA_SKR={1}", {"ALFA"})), 19);

  ASSERT_TRUE(GoTo(rekordy[5]));
  EXPECT_FALSE(OstatniKrok());
  Skip();
  EXPECT_TRUE(OstatniKrok());
  ASSERT_TRUE(RecLock());  // a write to the table drops what the steps knew
  FieldPut("KWOTA", Decimal(2));
  RecUnlock();
  Skip();
  EXPECT_FALSE(OstatniKrok());
  Skip();
  EXPECT_TRUE(OstatniKrok());
  UstawPorzadek(0);
  EXPECT_FALSE(OstatniKrok());
}

// A list's page read in one fetch: after WierszyStrony, the walk from the first row reads the page's rows
// in one statement, where the layer's own first batch would take two.
TEST_P(WorkAreaTest, APageOfAListIsReadInOneFetch) {
  ASSERT_GT(OtworzZbior("TDZIENNIK"), 0);
  {
    Transakcja t;
    for (int i = 1; i <= 100; ++i) dopisz(std::to_string(i), "K", 1 + i % 12, 1 + i % 28, "1");
    t.commit();
  }
  const auto strona = [](int wierszy) {
    WierszyStrony(wierszy);
    const StatementCounts przed = CountedStatements();
    GoTop();
    for (int i = 1; i < 20; ++i) Skip();
    EXPECT_FALSE(Eof());
    return CountedStatements().since(przed);
  };
  const StatementCounts jedna = strona(20);
  EXPECT_EQ(jedna.sent("TDZIENNIK"), 1);
  EXPECT_EQ(jedna.fetched("TDZIENNIK"), 20);
  EXPECT_GT(strona(0).sent("TDZIENNIK"), 1) << "the layer's own first batch is smaller than a page";
}

TEST_P(WorkAreaTest, AFilterTextIsAnExpressionInYearFoldersAndAnSqlConditionOnTheServer) {
  // The expression module's compiler is given back for the tests after this one.
  struct Przywroc {
    std::function<CompiledFilter(std::string_view)> kompilator = UstawKompilatorFiltrow(nullptr);
    ~Przywroc() { UstawKompilatorFiltrow(std::move(kompilator)); }
  } przywroc;
  ASSERT_GT(OtworzZbior("TDZIENNIK"), 0);
  dopisz("1", "ALFA", 1, 1, "10");
  if (XdlIsSqlTable("TDZIENNIK")) {  // the server reads the condition itself
    UstawFiltr("NUMER_DOK = '2'");
    EXPECT_TRUE(Eof());
    UstawFiltr("NUMER_DOK = '1'");
    EXPECT_FALSE(Eof());
    EXPECT_THROW(UstawFiltr("NUMER_DOK ="), DataError);
    return;
  }
  UstawKompilatorFiltrow([](std::string_view text) {
    std::string wanted(text);
    int pos = FieldPos("NUMER_DOK");
    return CompiledFilter([pos, wanted] { return AllTrim(FieldGetPos(pos).asText()) == wanted; });
  });
  UstawFiltr("2");
  EXPECT_TRUE(Eof());
  UstawFiltr("1");
  EXPECT_FALSE(Eof());
  UstawKompilatorFiltrow(nullptr);
  EXPECT_THROW(UstawFiltr("1"), DataError);
}

struct RefusedWrite {
  const char* column;
  Value value;
  const char* messagePart;
};

TEST_P(WorkAreaTest, RefusesWritesThatDoNotFitWithAMessage) {
  const RefusedWrite cases[] = {
      {"NUMER_DOK", Value(std::string(21, 'x')), "NUMER_DOK tabeli TDZIENNIK"},
      {"NAZWA_SKR", Value("ŻÓŁĆ-ŻÓŁĆ-ŻÓŁĆ-Ż"), "15 znaków"},
      {"KWOTA", Value(Decimal::parse("1000000000")), "KWOTA tabeli TDZIENNIK"},
      {"KWOTA", Value(Decimal::parse("-100000000")), "szerokość kolumny to 12"},
      {"KWOTA", Value(Decimal::parse("1.005")), "za dużo miejsc po przecinku"},
      {"MIES_KS", Value("3"), "można zapisać liczbę"},
      {"DATA", Value("20240101"), "można zapisać datę"},
      {"DATA", Value(Date::fromYmd(1, 1, 1)),
       "baza danych oznacza nią datę pustą"},  // read back empty on the server
      {"ID", Value(5), "nadaje ją baza danych"},
      {"NAZWA_SKR",
       Value("\xA3\xF3"
             "d\x9F"),
       "nie jest zapisany w UTF-8"},  // "Łódź" in Windows-1250, not converted
      {"UWAGI",
       Value("\xA3\xF3"
             "d\x9F"),
       "nie jest zapisany w UTF-8"},
  };
  ASSERT_GT(OtworzZbior("TDZIENNIK"), 0);
  for (const RefusedWrite& c : cases) {
    ASSERT_TRUE(RecAppend());  // a refused field drops the row it was for
    try {
      FieldPut(c.column, c.value);
      ADD_FAILURE() << c.column << " przyjęła " << c.value.debugString();
    } catch (const DataError& e) {
      EXPECT_NE(std::string(e.what()).find(c.messagePart), std::string::npos) << e.what();
    }
  }
  ASSERT_TRUE(RecAppend());
  FieldPut("NUMER_DOK", std::string(20, 'x') + "   ");  // trailing blanks beyond the width are no loss
  FieldPut("NAZWA_SKR", "ŻÓŁĆ-ŻÓŁĆ-ŻÓŁĆ");              // characters, not bytes
  FieldPut("KWOTA", Decimal::parse("999999999.99"));
  FieldPut("DATA", Date::fromYmd(1, 1, 2));  // the next day is a day as any other
  RecUnlock();
  GoTop();
  EXPECT_EQ(FieldD("DATA"), Date::fromYmd(1, 1, 2));
  EXPECT_EQ(FieldC("NAZWA_SKR"), "ŻÓŁĆ-ŻÓŁĆ-ŻÓŁĆ ");
  EXPECT_EQ(FieldN("KWOTA"), Decimal::parse("999999999.99"));
  EXPECT_EQ(LastRec(), 1);
  EXPECT_THROW(FieldPut("KWOTA", Decimal(1)), DataError);  // not locked
}

// A value put again in the same row's column is checked and stored as the first one: refused when it does
// not fit, its padding dropped, whether or not the first needed either.
TEST_P(WorkAreaTest, AValuePutAgainIsCheckedAndStoredAsTheFirst) {
  ASSERT_GT(OtworzZbior("TDZIENNIK"), 0);
  ASSERT_TRUE(RecAppend());
  FieldPut("NUMER_DOK", std::string("FV/1"));
  EXPECT_THROW(FieldPut("NUMER_DOK", std::string(21, 'x')), DataError);
  ASSERT_TRUE(RecAppend());
  FieldPut("KWOTA", Decimal::parse("1.25"));
  EXPECT_THROW(FieldPut("KWOTA", Decimal::parse("1.005")), DataError);
  ASSERT_TRUE(RecAppend());
  FieldPut("DATA", Date::fromYmd(2024, 3, 1));
  EXPECT_THROW(FieldPut("DATA", Date::fromYmd(1, 1, 1)), DataError);
  ASSERT_TRUE(RecAppend());
  FieldPut("NUMER_DOK", std::string("FV/2   "));
  FieldPut("NUMER_DOK", std::string("FV/3   "));
  FieldPut("KWOTA", Decimal::parse("7.10"));
  FieldPut("KWOTA", Decimal::parse("-0.50"));
  RecUnlock();
  EXPECT_EQ(LastRec(), 1);
  GoTop();
  Value zrobiona;
  EXPECT_EQ(FieldStoredPos(FieldPos("NUMER_DOK"), zrobiona), Value("FV/3"));
  EXPECT_EQ(FieldN("KWOTA"), Decimal::parse("-0.5"));
}

// Numbers as wide as their columns are taken, and those one digit wider refused, whatever their sign and
// decimals: the widths of N 2 (MIES_KS), N 12 2 (KWOTA) and N 12 4 (KURS).
TEST_P(WorkAreaTest, NumbersAsWideAsTheirColumnFitAndOneDigitMoreIsRefused) {
  struct Case {
    const char* column;
    const char* number;
    bool fits;
  };
  const Case cases[] = {
      {"MIES_KS", "9", true},
      {"MIES_KS", "99", true},
      {"MIES_KS", "100", false},
      {"MIES_KS", "-9", true},
      {"MIES_KS", "-10", false},
      {"KWOTA", "0.01", true},
      {"KWOTA", "-0.01", true},
      {"KWOTA", "9999999.9", true},
      {"KWOTA", "99999999.99", true},
      {"KWOTA", "999999999.99", true},
      {"KWOTA", "1000000000", false},
      {"KWOTA", "-99999999.99", true},
      {"KWOTA", "-999999999.99", false},
      {"KWOTA", "-99999999", true},
      {"KURS", "9999999.9999", true},
      {"KURS", "-999999.9999", true},
      {"KURS", "-9999999.9999", false},
      {"KURS", "10000000", false},
      {"KURS", "4.5", true},
      {"KURS", "-0.0001", true},
  };
  ASSERT_GT(OtworzZbior("TDZIENNIK"), 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.column) + " " + c.number);
    ASSERT_TRUE(RecAppend());
    if (!c.fits) {
      EXPECT_THROW(FieldPut(c.column, Decimal::parse(c.number)), DataError);
      continue;
    }
    FieldPut(c.column, Decimal::parse(c.number));
    RecUnlock();
    EXPECT_EQ(FieldN(c.column), Decimal::parse(c.number));
  }
  int fitting = 0;
  for (const Case& c : cases) fitting += c.fits ? 1 : 0;
  EXPECT_EQ(LastRec(), fitting);
}

TEST_P(WorkAreaTest, ARefusedFieldLeavesNoHalfWrittenRowBehind) {
  ASSERT_GT(OtworzZbior("TDZIENNIK"), 0);
  ASSERT_TRUE(RecAppend());
  FieldPut("NUMER_DOK", "FV/1");
  EXPECT_THROW(FieldPut("NAZWA_SKR", std::string(16, 'x')), DataError);
  ZamknijZbior();  // closing writes what is pending: nothing of the refused row
  EXPECT_EQ(XqlValue("@SELECT COUNT(*) FROM TDZIENNIK").toInt(), 0);
  ASSERT_GT(OtworzZbior("TDZIENNIK"), 0);
  dopisz("FV/2", "ACME", 1, 2, "10");
  ASSERT_TRUE(RecLock());
  FieldPut("KWOTA", Decimal(20));
  EXPECT_THROW(FieldPut("DATA", "20240102"), DataError);
  GoTop();  // moving writes what is pending: not the change made before the refusal
  EXPECT_EQ(FieldN("KWOTA"), Decimal(10));
  RecUnlock();
  EXPECT_EQ(LastRec(), 1);
}

TEST_P(WorkAreaTest, DeletesAndCopiesRowsLeavingFieldsOut) {
  int journal = OtworzZbior("TDZIENNIK");
  ASSERT_GT(journal, 0);
  dopisz("FV/1", "ACME", 2, 3, "12.30");
  ASSERT_TRUE(RecLock());
  FieldPut("UWAGI", "uwaga");
  RecUnlock();
  int entries = OtworzZbior("TWPISY");
  ASSERT_GT(entries, 0);
  Wybierz(journal);
  GoTop();
  ASSERT_TRUE(CopyRecord(journal, entries, {"uwagi"}));
  EXPECT_EQ(Wybrany(), journal);
  Wybierz(entries);
  FieldPut("ZAKS", true);
  RecUnlock();
  GoTop();
  EXPECT_EQ(AllTrim(FieldC("NUMER_DOK")), "FV/1");
  EXPECT_EQ(FieldN("KWOTA"), Decimal::parse("12.3"));
  EXPECT_EQ(FieldC("UWAGI"), "");
  EXPECT_TRUE(FieldL("ZAKS"));
  Wybierz(journal);
  GoTop();
  EXPECT_TRUE(UsunRekord());
  GoTop();
  EXPECT_TRUE(Eof());
}

TEST_P(WorkAreaTest, RootAndYearTablesLiveApartAndLocalTablesStayInYearFolders) {
  ASSERT_GT(OtworzZbior("TKLIENT"), 0);
  ASSERT_TRUE(RecAppend());
  FieldPut("NAZWA_SKR", "ACME");
  RecUnlock();
  ZamknijZbior();
  ASSERT_GT(OtworzZbior("TDZIENNIK"), 0);
  dopisz("1", "ACME", 1, 1, "1");
  ZamknijZbior();
  setYear(2023);
  ASSERT_GT(OtworzZbior("TKLIENT"), 0);
  EXPECT_EQ(LastRec(), 1);
  ZamknijZbior();
  ASSERT_GT(OtworzZbior("TDZIENNIK"), 0);
  EXPECT_EQ(LastRec(), 0);
  ZamknijZbior();
  ASSERT_GT(OtworzZbior(root() + "2024\\TDZIENNIK"), 0);
  EXPECT_EQ(LastRec(), 1);
  EXPECT_EQ(FieldN("ROK"), Decimal(2024));
  ZamknijZbior();
  EXPECT_FALSE(XdlIsSqlTable("TLOKALNA"));
  EXPECT_EQ(XdlIsSqlTable("TDZIENNIK"), isSql());
  EXPECT_EQ(IsSql(), isSql());
  EXPECT_EQ(OtworzZbior("NIEMA"), -1);
  EXPECT_NE(OstatniBladDanych().find("NIEMA"), std::string::npos);
}

TEST_P(WorkAreaTest, KeepsTheSelectedArea) {
  int a = OtworzZbior("TDZIENNIK");
  int b = OtworzZbior("TKLIENT");
  ASSERT_GT(a, 0);
  ASSERT_GT(b, a);
  {
    KontekstZbioru keep;
    Wybierz(a);
    EXPECT_EQ(Alias(), "TDZIENNIK");
  }
  EXPECT_EQ(Wybrany(), b);
  EXPECT_EQ(Alias(), "TKLIENT");
  EXPECT_THROW(Wybierz(99), DataError);
}

// Whether a cell holds its column's empty value, asked of the selected area without reading the cell:
// the answer get's value gives, for every type, from the engine's page, a query's NULLs, a change not
// yet written and a row just appended.
TEST_P(WorkAreaTest, TellsEmptyCellsWithoutReadingThem) {
  const std::vector<std::string> kolumny = {"NUMER_DOK", "NAZWA_SKR", "DATA", "MIES_KS", "KWOTA",
                                            "UWAGI",     "ZAKS",      "KURS", "ID"};
  // The answers for each column, in kolumny's order, checked against the values get gives.
  auto puste = [&kolumny] {
    const WorkArea* area = AreaAt(Wybrany());
    std::string out;
    for (const std::string& k : kolumny) {
      const int pos = area->fieldPos(k);
      const bool pusta = area->isEmpty(pos);
      const WorkArea::Column& c = area->column(pos);
      EXPECT_EQ(pusta, c.def != nullptr && IsEmptyOfType(c.def->type, area->get(pos))) << k;
      out += pusta ? '1' : '0';
    }
    return out;
  };
  ASSERT_GT(OtworzZbior("TWPISY"), 0) << OstatniBladDanych();
  ASSERT_GT(OtworzZbior("TDZIENNIK"), 0) << OstatniBladDanych();
  ASSERT_TRUE(RecAppend());
  EXPECT_EQ(puste(), "111111110");  // appended: every cell empty but the ID
  FieldPut("NUMER_DOK", "   ");
  FieldPut("KWOTA", Decimal::parse("0.00"));
  FieldPut("MIES_KS", 0);
  FieldPut("UWAGI", "");
  FieldPut("ZAKS", false);
  FieldPut("DATA", Date());
  EXPECT_EQ(puste(), "111111110");
  RecUnlock();
  ASSERT_TRUE(RecAppend());
  FieldPut("NUMER_DOK", "FV/1");
  FieldPut("NAZWA_SKR", "   X");  // blank but for its last character
  FieldPut("DATA", Date::fromYmd(2024, 3, 15));
  FieldPut("MIES_KS", 3);
  FieldPut("KWOTA", Decimal::parse("0.01"));
  FieldPut("UWAGI", " ");
  FieldPut("ZAKS", true);
  FieldPut("KURS", Decimal::parse("-4.3"));
  EXPECT_EQ(puste(), "000000000");
  RecUnlock();

  UstawPorzadek(0);
  GoTop();  // from the engine's page
  EXPECT_EQ(puste(), "111111110");
  Skip(1);
  EXPECT_EQ(puste(), "000000000");
  ASSERT_TRUE(RecLock());  // changed, not yet written
  FieldPut("NUMER_DOK", "");
  FieldPut("KWOTA", Decimal());
  FieldPut("ZAKS", false);
  FieldPut("DATA", Date());
  EXPECT_EQ(puste(), "101010100");
  FieldPut("KWOTA", Decimal::parse("7"));
  EXPECT_EQ(puste(), "101000100");
  RecUnlock();
  GoTop();
  Skip(1);
  EXPECT_EQ(puste(), "101000100");

  // A query's cells, NULLs of an outer join among them.
  {
    KontekstZbioru q;
    ASSERT_TRUE(
        q.zapytanie("SELECT d.NUMER_DOK, w.NAZWA_SKR, w.DATA, w.MIES_KS, w.KWOTA, w.UWAGI, w.ZAKS, "
                    "d.KURS, d.ID FROM TDZIENNIK d LEFT JOIN TWPISY w ON w.NUMER_DOK = d.NUMER_DOK "
                    "ORDER BY d.ID",
                    {}))
        << OstatniBladDanych();
    EXPECT_EQ(puste(), "111111110");
    Skip(1);
    EXPECT_EQ(puste(), "111111100");
  }
}

KSIEGI_BOTH_BACKENDS(WorkAreaTest);

}  // namespace
}  // namespace platform::data::tests
