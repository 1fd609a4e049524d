// A work table that reads its source rows' descriptions by ID (a JOIN line), on both backends: a copy of
// a stored source row keeps the row's ID in place of the joined columns and shows them as the source row
// has them now, empty once it is gone; its amounts are its own; a write of a joined column makes the row
// whole first, by a field or by a statement; rows of both kinds go in batches and come back whole.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestTables.h"
#include "platform/core/Date.h"
#include "platform/core/Decimal.h"
#include "platform/core/Text.h"
#include "platform/data/Database.h"
#include "platform/data/KopiaRekordu.h"
#include "platform/data/Storage.h"
#include "platform/data/WorkTables.h"

namespace platform::data::tests {
namespace {

constexpr const char* kJoinedTables = R"(
TABLE TROBZLACZ YEAR WORK
JOIN TDZIENNIK ID_ZR NAZWA_SKR UWAGI DATA ZAKS KURS
NR        N 6
NAZWA_SKR C 15
UWAGI     M
KWOTA     N 12 2
DATA      D
ZAKS      L
KURS      N 12 4
ID_ZR     N 12
INDEX 1 NR
END
TABLE TROBWASKI YEAR WORK
JOIN TDZIENNIK ID_ZR NAZWA_SKR
NR        N 6
NAZWA_SKR C 15
KWOTA     N 12 2
OPIS      C 10
DZIEN     D
ZNAK      L
NOTA      M
STAWKA    N 5 2
ID_ZR     N 12
INDEX 1 NR
INDEX 2 OPIS
END
)";

class JoinedWorkTableTest : public DaneTest {
 protected:
  static void SetUpTestSuite() {
    DaneTest::SetUpTestSuite();
    AddTables(kJoinedTables);
  }
  void SetUp() override {
    DaneTest::SetUp();
    dziennik_ = OtworzZbior("TDZIENNIK");
    ASSERT_GT(dziennik_, 0) << OstatniBladDanych();
    for (const auto& [nazwa, kwota] : {std::pair{"ALFA", 10}, {"BETA", 20}, {"GAMMA", 30}}) {
      ASSERT_TRUE(RecAppend());
      FieldPut("NAZWA_SKR", nazwa);
      FieldPut("NUMER_DOK", std::string("FV/") + nazwa);
      FieldPut("UWAGI", std::string("uwagi ") + nazwa);
      FieldPut("KWOTA", Decimal(kwota));
      RecUnlock();
    }
    praca_ = OtworzZbior("TROBZLACZ");
    ASSERT_GT(praca_, 0) << OstatniBladDanych();
  }
  // Every journal row copied in its order, numbered from 1.
  void skopiujDziennik() {
    KopiaRekordu kopia;
    Wybierz(dziennik_);
    int nr = 0;
    for (GoTop(); !Eof(); Skip()) {
      ASSERT_TRUE(kopia.kopiuj(dziennik_, praca_));
      Wybierz(praca_);
      FieldPut("NR", ++nr);
      RecUnlock();
      Wybierz(dziennik_);
    }
    Wybierz(praca_);
  }
  // The work rows in NR order: "NAZWA_SKR|UWAGI|KWOTA".
  std::vector<std::string> wiersze() {
    Wybierz(praca_);
    UstawPorzadek(1);
    std::vector<std::string> out;
    for (GoTop(); !Eof(); Skip())
      out.push_back(AllTrim(FieldC("NAZWA_SKR")) + "|" + FieldC("UWAGI") + "|" + FieldN("KWOTA").toString());
    return out;
  }
  // The journal row of that short name, locked and current.
  void zablokujWDzienniku(const std::string& nazwa) {
    Wybierz(dziennik_);
    for (GoTop(); !Eof() && AllTrim(FieldC("NAZWA_SKR")) != nazwa; Skip()) {
    }
    ASSERT_FALSE(Eof()) << nazwa;
    ASSERT_TRUE(RecLock());
  }
  void przejdzDoNumeru(int nr) {
    Wybierz(praca_);
    UstawPorzadek(1);
    ASSERT_TRUE(Seek({Value(nr)}));
  }
  int dziennik_ = 0;
  int praca_ = 0;
};

TEST_P(JoinedWorkTableTest, ACopyShowsItsSourceRowsDescriptionsAsTheyAreNowAndKeepsItsAmounts) {
  skopiujDziennik();
  EXPECT_EQ(wiersze(),
            (std::vector<std::string>{"ALFA|uwagi ALFA|10", "BETA|uwagi BETA|20", "GAMMA|uwagi GAMMA|30"}));
  przejdzDoNumeru(2);
  EXPECT_GT(FieldN("ID_ZR"), Decimal(0)) << "a stored journal row goes by its ID";
  // The journal changes under the register: its descriptions follow, its amounts do not.
  zablokujWDzienniku("BETA");
  FieldPut("NAZWA_SKR", "BETA2");
  FieldPut("KWOTA", Decimal(99));
  RecUnlock();
  zablokujWDzienniku("GAMMA");
  ASSERT_TRUE(UsunRekord());
  EXPECT_EQ(wiersze(), (std::vector<std::string>{"ALFA|uwagi ALFA|10", "BETA2|uwagi BETA|20", "||30"}));
  EXPECT_EQ(XqlValue("@SELECT SUM(KWOTA) FROM TROBZLACZ").toNumber(), Decimal(60));
  EXPECT_EQ(AllTrim(XqlValue("@SELECT NAZWA_SKR FROM TROBZLACZ WHERE NR={1}", {2}).toText()), "BETA2");
  // A filter and a query's condition read the joined columns as shown.
  EXPECT_EQ(XqlValue("@SELECT COUNT(*) FROM TROBZLACZ WHERE NAZWA_SKR={1}", {"BETA2"}).toInt(), 1);
}

TEST_P(JoinedWorkTableTest, ARowAppendedOrCopiedFromAnotherTableKeepsItsOwnColumns) {
  Wybierz(praca_);
  ASSERT_TRUE(RecAppend());
  FieldPut("NR", 1);
  FieldPut("NAZWA_SKR", "WLASNY");
  FieldPut("UWAGI", "sam");
  FieldPut("KWOTA", Decimal(5));
  RecUnlock();
  const int wpisy = OtworzZbior("TWPISY");
  ASSERT_TRUE(RecAppend());
  FieldPut("NAZWA_SKR", "WPIS");
  FieldPut("KWOTA", Decimal(7));
  RecUnlock();
  KopiaRekordu kopia;
  ASSERT_TRUE(kopia.kopiuj(wpisy, praca_));
  Wybierz(praca_);
  FieldPut("NR", 2);
  RecUnlock();
  EXPECT_EQ(wiersze(), (std::vector<std::string>{"WLASNY|sam|5", "WPIS||7"}));
  EXPECT_EQ(XqlValue("@SELECT COUNT(*) FROM TROBZLACZ WHERE ID_ZR<>0").toInt(), 0);
}

TEST_P(JoinedWorkTableTest, AJoinedColumnWrittenMakesTheRowWholeFirst) {
  skopiujDziennik();
  // In a row just copied, before it is written...
  KopiaRekordu kopia;
  zablokujWDzienniku("ALFA");
  RecUnlock();
  ASSERT_TRUE(kopia.kopiuj(dziennik_, praca_));
  Wybierz(praca_);
  FieldPut("NR", 4);
  FieldPut("NAZWA_SKR", "NOWA");
  RecUnlock();
  // ... and in a stored one.
  przejdzDoNumeru(2);
  ASSERT_TRUE(RecLock());
  FieldPut("UWAGI", "zmienione");
  RecUnlock();
  // A statement naming none of them leaves the rows reading their journal rows.
  Xql("UPDATE TROBZLACZ SET KWOTA = KWOTA * 2 WHERE NR = {1}", {1});
  auto zmienUwagi = [&](const std::string& przedrostek) {
    for (const char* nazwa : {"ALFA", "BETA", "GAMMA"}) {
      zablokujWDzienniku(nazwa);
      FieldPut("UWAGI", przedrostek + nazwa);
      RecUnlock();
    }
  };
  zmienUwagi("potem ");
  EXPECT_EQ(wiersze(), (std::vector<std::string>{"ALFA|potem ALFA|20", "BETA|zmienione|20",
                                                 "GAMMA|potem GAMMA|30", "NOWA|uwagi ALFA|10"}));
  // One naming a joined column finds every row whole first, as the rows show it.
  Xql("UPDATE TROBZLACZ SET KWOTA = KWOTA + 1 WHERE NAZWA_SKR = {1}", {"GAMMA"});
  zmienUwagi("jeszcze ");
  EXPECT_EQ(wiersze(), (std::vector<std::string>{"ALFA|potem ALFA|20", "BETA|zmienione|20",
                                                 "GAMMA|potem GAMMA|31", "NOWA|uwagi ALFA|10"}));
  EXPECT_EQ(XqlValue("@SELECT COUNT(*) FROM TROBZLACZ WHERE ID_ZR<>0").toInt(), 0);
}

TEST_P(JoinedWorkTableTest, RemovalsOrdersAndARolledBackTransactionWorkAsOnATable) {
  skopiujDziennik();
  przejdzDoNumeru(2);
  ASSERT_TRUE(UsunRekord());
  Xql("DELETE FROM TROBZLACZ WHERE NR = {1}", {3});
  EXPECT_EQ(wiersze(), (std::vector<std::string>{"ALFA|uwagi ALFA|10"}));
  {
    Transakcja t;
    skopiujDziennik();
  }  // rolled back
  EXPECT_EQ(wiersze(), (std::vector<std::string>{"ALFA|uwagi ALFA|10"}));
  skopiujDziennik();
  EXPECT_EQ(LastRec(), 4);
  ZamknijZbior();
  praca_ = OtworzZbior("TROBZLACZ");
  EXPECT_TRUE(Eof());
  EXPECT_EQ(XqlValue("@SELECT COUNT(*) FROM TROBZLACZ").toInt(), 0);
}

// Two opens at once, the second closed and its table taken again by a third (the server keeps it emptied,
// its view made anew): each shows its own rows only.
TEST_P(JoinedWorkTableTest, OpensAtOnceAndATableTakenAgainShowTheirOwnRows) {
  skopiujDziennik();
  const int pierwsza = praca_;
  praca_ = OtworzZbior("TROBZLACZ");
  ASSERT_TRUE(RecAppend());
  FieldPut("NR", 1);
  FieldPut("NAZWA_SKR", "DRUGA");
  FieldPut("UWAGI", "własne");
  RecUnlock();
  EXPECT_EQ(wiersze(), (std::vector<std::string>{"DRUGA|własne|0"}));
  ZamknijZbior();
  praca_ = OtworzZbior("TROBZLACZ");
  EXPECT_TRUE(Eof());
  EXPECT_EQ(XqlValue("@SELECT COUNT(*) FROM TROBZLACZ").toInt(), 0);
  KopiaRekordu kopia;
  Wybierz(dziennik_);
  GoTop();
  ASSERT_TRUE(kopia.kopiuj(dziennik_, praca_));
  Wybierz(praca_);
  FieldPut("NR", 1);
  RecUnlock();
  EXPECT_EQ(wiersze(), (std::vector<std::string>{"ALFA|uwagi ALFA|10"}));
  EXPECT_EQ(XqlValue("@SELECT COUNT(*) FROM TROBZLACZ WHERE UWAGI={1}", {"własne"}).toInt(), 0);
  const int trzecia = praca_;
  praca_ = pierwsza;
  EXPECT_EQ(wiersze(),
            (std::vector<std::string>{"ALFA|uwagi ALFA|10", "BETA|uwagi BETA|20", "GAMMA|uwagi GAMMA|30"}));
  Wybierz(trzecia);
  ZamknijZbior();
  EXPECT_EQ(XqlValue("@SELECT COUNT(*) FROM TROBZLACZ").toInt(), 3);
}

TEST_P(JoinedWorkTableTest, JoinedColumnsOfEveryTypeShowTheSourceRowAndAreEmptyOnceItIsGone) {
  zablokujWDzienniku("BETA");
  FieldPut("DATA", Date::fromYmd(2024, 3, 5));
  FieldPut("ZAKS", true);
  FieldPut("KURS", Decimal::parse("4.1234"));
  RecUnlock();
  skopiujDziennik();
  przejdzDoNumeru(2);
  EXPECT_EQ(FieldD("DATA"), Date::fromYmd(2024, 3, 5));
  EXPECT_TRUE(FieldL("ZAKS"));
  EXPECT_EQ(FieldN("KURS"), Decimal::parse("4.1234"));
  EXPECT_EQ(XqlValue("@SELECT COUNT(*) FROM TROBZLACZ WHERE ZAKS=1 AND KURS>4").toInt(), 1);
  zablokujWDzienniku("BETA");
  ASSERT_TRUE(UsunRekord());
  przejdzDoNumeru(2);
  EXPECT_TRUE(FieldD("DATA").isEmpty());
  EXPECT_FALSE(FieldL("ZAKS"));
  EXPECT_TRUE(FieldN("KURS").isZero());
  EXPECT_EQ(AllTrim(FieldC("NAZWA_SKR")), "");
  EXPECT_EQ(FieldN("KWOTA"), Decimal(20));
}

TEST_P(JoinedWorkTableTest, ManyRowsOfBothKindsGoInBatchesAndComeBackWhole) {
  // More rows than a batch sends at once, every third one the register's own (a journal row's copy made
  // whole, or one appended), so that both stored tables fill in several batches side by side.
  KopiaRekordu kopia;
  constexpr int kWiersze = 2500;
  Decimal suma;
  for (int nr = 1; nr <= kWiersze; ++nr) {
    if (nr % 3 == 0) {
      Wybierz(praca_);
      ASSERT_TRUE(RecAppend());
      FieldPut("NAZWA_SKR", "W" + std::to_string(nr));
    } else {
      Wybierz(dziennik_);
      GoTop();
      ASSERT_TRUE(kopia.kopiuj(dziennik_, praca_));
      Wybierz(praca_);
      if (nr % 3 == 2) FieldPut("UWAGI", "własne " + std::to_string(nr));
    }
    FieldPut("NR", nr);
    FieldPut("KWOTA", Decimal(nr));
    suma += Decimal(nr);
    RecUnlock();
  }
  EXPECT_EQ(XqlValue("@SELECT COUNT(*) FROM TROBZLACZ").toInt(), kWiersze);
  EXPECT_EQ(XqlValue("@SELECT SUM(KWOTA) FROM TROBZLACZ").toNumber(), suma);
  EXPECT_EQ(XqlValue("@SELECT COUNT(*) FROM TROBZLACZ WHERE ID_ZR<>0").toInt(), (kWiersze + 2) / 3);
  EXPECT_EQ(XqlValue("@SELECT COUNT(*) FROM TROBZLACZ WHERE NAZWA_SKR={1}", {"ALFA"}).toInt(),
            kWiersze - kWiersze / 3);
  for (const int nr : {1, 2, 3, 1499, 1500, 2500}) {
    przejdzDoNumeru(nr);
    const std::string nazwa = nr % 3 == 0 ? "W" + std::to_string(nr) : "ALFA";
    const std::string uwagi = nr % 3 == 1 ? "uwagi ALFA" : nr % 3 == 2 ? "własne " + std::to_string(nr) : "";
    EXPECT_EQ(AllTrim(FieldC("NAZWA_SKR")), nazwa) << nr;
    EXPECT_EQ(FieldC("UWAGI"), uwagi) << nr;
    EXPECT_EQ(FieldN("KWOTA"), Decimal(nr)) << nr;
  }
  // The server counts only the keys of the tables holding a work table's rows: without them it plans a
  // page by joining every row past the page's start, with them the whole rows are never read again.
  if (isSql()) {
    EXPECT_EQ(XqlValue("@SELECT COUNT(*) FROM pg_stats WHERE tablename ILIKE 'trobzlacz%' AND attname "
                       "NOT IN ('id', 'rok')")
                  .toInt(),
              0);
    EXPECT_GE(XqlValue("@SELECT COUNT(*) FROM pg_stats WHERE tablename ILIKE 'trobzlacz%' AND attname = 'id'")
                  .toInt(),
              1);
    // A row finds its source row by the source's key, compared as the ID's type: the ID cast to the key's
    // numeric type answers no index, and the server read the whole source for every row of a page.
    const Value widok = XqlValue("@SELECT definition FROM pg_views WHERE viewname ILIKE 'trobzlacz%'");
    ASSERT_TRUE(widok.isText());
    EXPECT_NE(widok.asText().find("(w.id_zr)::bigint"), std::string::npos) << widok.asText();
  }
}

// The server finds a row's source row by the source table's key, whatever the stored key's type: a page
// of the view costs its own rows, never a pass over the whole journal for each of them.
TEST_P(JoinedWorkTableTest, TheServerReadsARowsSourceRowByItsKey) {
  if (!isSql()) GTEST_SKIP() << "SQLite compares the stored key with the ID as it is";
  skopiujDziennik();
  const Location loc = OpenedWorkTable(XdlTable("TROBZLACZ"), CurrentRoot());
  ASSERT_TRUE(loc.db);
  // Every other way ruled out: the plan left is one that reads the journal by its key, if there is one.
  const std::vector<std::string> ways{"enable_seqscan", "enable_hashjoin", "enable_mergejoin",
                                      "enable_material"};
  for (const std::string& way : ways) loc.db->execute("SET " + way + " = off", {});
  const auto plan =
      loc.db->page("EXPLAIN SELECT * FROM " + loc.db->quoteIdent(loc.table) + " WHERE \"nr\" = 2", {});
  for (const std::string& way : ways) loc.db->execute("RESET " + way, {});
  std::string text;
  for (int r = 0; r < plan->rowCount(); ++r) text += plan->get(r, 0, nullptr).toText() + "\n";
  EXPECT_EQ(text.find("Seq Scan on tdziennik"), std::string::npos) << text;
  EXPECT_NE(text.find("tdziennik_pkey"), std::string::npos) << text;
  EXPECT_EQ(wiersze(),
            (std::vector<std::string>{"ALFA|uwagi ALFA|10", "BETA|uwagi BETA|20", "GAMMA|uwagi GAMMA|30"}));
}

TEST_P(JoinedWorkTableTest, ARowRemovedTakesItsOwnColumnsWithIt) {
  // Rows of their own; the last removed by a statement, then a rolled-back transaction makes the layer
  // ask the table for its highest ID: the next row takes the removed one's and must show nothing of it.
  Wybierz(praca_);
  for (int nr = 1; nr <= 3; ++nr) {
    ASSERT_TRUE(RecAppend());
    FieldPut("NR", nr);
    FieldPut("NAZWA_SKR", "W" + std::to_string(nr));
    FieldPut("UWAGI", "u" + std::to_string(nr));
    RecUnlock();
  }
  przejdzDoNumeru(2);
  ASSERT_TRUE(UsunRekord());
  Xql("DELETE FROM TROBZLACZ WHERE NR = {1}", {3});
  {
    Transakcja t;
    Wybierz(praca_);
    ASSERT_TRUE(RecAppend());
    FieldPut("NR", 9);
    RecUnlock();
  }  // rolled back
  Wybierz(praca_);
  for (int nr : {2, 3}) {
    ASSERT_TRUE(RecAppend());
    FieldPut("NR", nr);
    FieldPut("KWOTA", Decimal(nr));
    RecUnlock();
  }
  EXPECT_EQ(wiersze(), (std::vector<std::string>{"W1|u1|0", "||2", "||3"}));
}

// SQLite stores a joined work table's rows in only the columns they were given, the others added as a
// batch gives them or a statement names them (the view gives them as their DEFAULT until then): every
// reader sees every column as put, before the table grows and after, in a rolled-back transaction and in
// the next open of the table kept.
TEST_P(JoinedWorkTableTest, ColumnsGivenLaterOrNamedByAStatementAreReadAsPutBeforeAndAfter) {
  int waski = OtworzZbior("TROBWASKI");
  ASSERT_GT(waski, 0) << OstatniBladDanych();
  // NR and KWOTA in every row; from `od` on OPIS, DZIEN and ZNAK too, and NOTA with all of them
  enum Kolumny { kDwie, kBezNoty, kWszystkie };
  auto dopisz = [](int od, int doNr, Kolumny kolumny) {
    for (int nr = od; nr <= doNr; ++nr) {
      ASSERT_TRUE(RecAppend());
      FieldPut("NR", nr);
      FieldPut("KWOTA", Decimal(nr));
      if (kolumny != kDwie) {
        FieldPut("OPIS", "o" + std::to_string(nr % 7));
        FieldPut("DZIEN", Date::fromYmd(2024, 1 + nr % 12, 1));
        FieldPut("ZNAK", nr % 2 == 0);
      }
      if (kolumny == kWszystkie) FieldPut("NOTA", "n" + std::to_string(nr));
      RecUnlock();
    }
  };
  auto wiersz = [&](int nr) {
    Wybierz(waski);
    UstawPorzadek(1);
    if (!Seek({Value(nr)})) return std::string("brak");
    return FieldN("KWOTA").toString() + "|" + AllTrim(FieldC("OPIS")) + "|" + FieldD("DZIEN").toIso() + "|" +
           (FieldL("ZNAK") ? "T" : "N") + "|" + FieldC("NOTA");
  };
  auto liczba = [](const std::string& warunek, const Params& p = {}) {
    return XqlValue("@SELECT COUNT(*) FROM TROBWASKI WHERE " + warunek, p).toInt();
  };
  dopisz(1, 1000, kDwie);
  // Read before any row gives the other columns: their empty values, compared as stored ones are (a
  // text's trailing blanks aside, a number given as text by its value).
  EXPECT_EQ(wiersz(7), "7|||N|");
  EXPECT_EQ(liczba("OPIS={1} AND STAWKA={2}", {"   ", Decimal::parse("0.00")}), 1000);
  if (!isSql()) {
    const Location loc = OpenedWorkTable(XdlTable("TROBWASKI"), CurrentRoot());
    EXPECT_EQ(loc.db
                  ->page("SELECT COUNT(*) FROM " + loc.db->quoteIdent(loc.table) +
                             " WHERE STAWKA = ?1 AND OPIS = ?2",
                         {Value(std::string("0.00")), Value(std::string("   "))})
                  ->get(0, 0, nullptr)
                  .toInt(),
              1000);
  }
  EXPECT_EQ(liczba("ZNAK=0 AND NOTA='' AND KWOTA>500"), 500);
  dopisz(1001, 1200, kBezNoty);
  EXPECT_EQ(wiersz(7), "7|||N|");
  EXPECT_EQ(wiersz(1100), "1100|o1|2024-09-01|T|");
  EXPECT_EQ(liczba("ZNAK=1"), 100);
  EXPECT_EQ(XqlValue("@SELECT SUM(KWOTA) FROM TROBWASKI").toNumber(), Decimal(1200 * 1201 / 2));
  // Rows giving a column in a rolled-back transaction take it with them.
  {
    Transakcja t;
    Wybierz(waski);
    dopisz(1201, 2300, kWszystkie);
    EXPECT_EQ(liczba("NOTA<>''"), 1100);
  }  // rolled back
  EXPECT_EQ(liczba("NR>1200"), 0);
  EXPECT_EQ(wiersz(1100), "1100|o1|2024-09-01|T|");
  // An order by a column (its index) and a statement's write of one the rows never gave.
  Wybierz(waski);
  UstawPorzadek(2);
  GoTop();
  EXPECT_EQ(AllTrim(FieldC("OPIS")), "");
  Xql("UPDATE TROBWASKI SET NOTA = {1} WHERE NR <= {2}", {"zmieniona", 3});
  EXPECT_EQ(wiersz(3), "3|||N|zmieniona");
  Wybierz(waski);
  dopisz(1201, 1202, kWszystkie);
  EXPECT_EQ(wiersz(1202), "1202|o5|2024-03-01|T|n1202");
  EXPECT_EQ(liczba("NOTA<>''"), 5);
  EXPECT_EQ(liczba("STAWKA={1}", {Decimal::parse("0.00")}), 1202);
  ZamknijZbior();
  // The table taken again by the next open: none of its rows, each column as the new rows put it.
  waski = OtworzZbior("TROBWASKI");
  ASSERT_GT(waski, 0) << OstatniBladDanych();
  EXPECT_EQ(liczba("1=1"), 0);
  dopisz(1, 2, kDwie);
  dopisz(3, 3, kWszystkie);
  EXPECT_EQ(wiersz(1), "1|||N|");
  EXPECT_EQ(wiersz(3), "3|o3|2024-04-01|N|n3");
  EXPECT_EQ(liczba("NOTA<>''"), 1);
  ZamknijZbior();
}

KSIEGI_BOTH_BACKENDS(JoinedWorkTableTest);

}  // namespace
}  // namespace platform::data::tests
