// Rows kept from a query over two years and handed out again: in any order, the same row twice, every
// cell as the query gave it (empty ones too), copied on by name, without a statement to the engine.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestTables.h"
#include "platform/core/Text.h"
#include "platform/data/KopiaRekordu.h"
#include "platform/data/StatementCounts.h"
#include "platform/data/ZapamietaneWiersze.h"

namespace platform::data::tests {
namespace {

// A register that reads its source rows' descriptions by ID: a kept row copied into it goes narrow.
constexpr const char* kRejestr = R"(
TABLE TREJZAPL YEAR WORK
JOIN TDZIENNIK ID_ZR NAZWA_SKR UWAGI ZAKS
NR        N 6
NUMER_DOK C 20
NAZWA_SKR C 15
UWAGI     M
ZAKS      L
KWOTA     N 12 2
ID_ZR     N 12
INDEX 1 NR
END
)";

class ZapamietaneWierszeTest : public DaneTest {
 protected:
  static void SetUpTestSuite() {
    DaneTest::SetUpTestSuite();
    AddTables(kRejestr);
  }
  void dopisz(int rok, const char* numer, const char* kwota, const char* uwagi, bool zaks) {
    setYear(rok);
    KontekstZbioru t;
    ASSERT_TRUE(t.otworz("TDZIENNIK"));
    ASSERT_TRUE(RecAppend());
    FieldPut("NUMER_DOK", numer);
    FieldPut("NAZWA_SKR", "ACME");
    FieldPut("DATA", Date::fromYmd(rok, 3, 1));
    FieldPut("KWOTA", Decimal::parse(kwota));
    FieldPut("UWAGI", uwagi);
    FieldPut("ZAKS", zaks);
    RecUnlock();
  }
};

TEST_P(ZapamietaneWierszeTest, HandsKeptRowsOutInAnyOrderWithoutAskingTheEngine) {
  dopisz(2023, "FV/1", "12.30", "stara", true);
  dopisz(2024, "FV/2", "-4.05", "", false);
  dopisz(2024, "FV/3", "0", "nowa", false);
  setYear(2024);

  ZapamietaneWiersze wiersze;
  std::vector<size_t> numery;
  {
    KontekstZbioru q;
    ASSERT_TRUE(q.zapytanie("FROM TDZIENNIK WHERE ROK>={1} AND ROK<={2}", {2023, 2024}));
    while (q.nastepny()) numery.push_back(wiersze.zapamietaj());
  }
  ASSERT_EQ(wiersze.ile(), 3u);
  EXPECT_FALSE(wiersze.otworz({}));

  const int wpisy = OtworzZbior("TWPISY");
  ASSERT_GT(wpisy, 0);
  KopiaRekordu kopia;
  const auto przed = CountedStatements();
  struct Oczekiwany {
    const char* numer;
    const char* kwota;
    const char* uwagi;
    bool zaks;
    int rok;
  };
  const std::vector<Oczekiwany> oczekiwane{{"FV/3", "0", "nowa", false, 2024},
                                           {"FV/1", "12.3", "stara", true, 2023},
                                           {"FV/3", "0", "nowa", false, 2024},
                                           {"FV/2", "-4.05", "", false, 2024}};
  {
    KontekstZbioru q;
    ASSERT_TRUE(wiersze.otworz({numery[2], numery[0], numery[2], numery[1]}));
    ASSERT_TRUE(q.przejmij());
    for (const Oczekiwany& o : oczekiwane) {
      ASSERT_TRUE(q.nastepny());
      EXPECT_EQ(AllTrim(FieldC("NUMER_DOK")), o.numer);
      EXPECT_EQ(FieldC("NAZWA_SKR"), "ACME" + std::string(11, ' '));  // padded, as the engine gives it
      EXPECT_EQ(FieldGet("NAZWA_SKR"), Value("ACME" + std::string(11, ' ')));
      EXPECT_EQ(FieldGet("UWAGI"), Value(std::string(o.uwagi))) << "a memo column is never padded";
      EXPECT_EQ(FieldN("KWOTA"), Decimal::parse(o.kwota));
      EXPECT_EQ(FieldC("UWAGI"), o.uwagi);
      EXPECT_EQ(FieldL("ZAKS"), o.zaks);
      EXPECT_EQ(FieldN("ROK"), Decimal(o.rok));
      EXPECT_EQ(FieldN("MIES_KS"), Decimal(0));
      EXPECT_EQ(FieldD("DATA"), Date::fromYmd(o.rok, 3, 1));
      EXPECT_EQ(FieldN("KURS"), Decimal(0));
      ASSERT_TRUE(kopia.kopiuj(q.obszar(), wpisy));
    }
    EXPECT_FALSE(q.nastepny());
  }
  EXPECT_EQ(CountedStatements().since(przed).sent("TDZIENNIK"), 0) << "the kept rows were read again";

  Wybierz(wpisy);
  RecUnlock();
  UstawPorzadek(0);
  GoTop();
  for (const Oczekiwany& o : oczekiwane) {
    ASSERT_FALSE(Eof());
    EXPECT_EQ(AllTrim(FieldC("NUMER_DOK")), o.numer);
    EXPECT_EQ(FieldN("KWOTA"), Decimal::parse(o.kwota));
    EXPECT_EQ(FieldC("UWAGI"), o.uwagi);
    EXPECT_EQ(FieldL("ZAKS"), o.zaks);
    Skip(1);
  }
  EXPECT_TRUE(Eof());
}

// A kept row of an earlier year stands in an area whose location is the booking year's table: a lock
// there would write the booking year's row of the same ID.
TEST_P(ZapamietaneWierszeTest, AKeptRowIsNeverLockedOrRemoved) {
  dopisz(2023, "FV/1", "12.30", "stara", true);
  dopisz(2024, "FV/2", "-4.05", "", false);
  setYear(2024);
  ZapamietaneWiersze wiersze;
  {
    KontekstZbioru q;
    ASSERT_TRUE(q.zapytanie("FROM TDZIENNIK WHERE ROK={1}", {2023}));
    wiersze.zapamietaj();
  }
  {
    KontekstZbioru q;
    ASSERT_TRUE(wiersze.otworz({0}));
    ASSERT_TRUE(q.przejmij());
    EXPECT_THROW(RecLock(), DataError);
    EXPECT_THROW(FieldPut("UWAGI", "zmiana"), DataError);
    EXPECT_THROW(UsunRekord(), DataError);
  }
  for (int rok : {2023, 2024}) {
    KontekstZbioru q;
    ASSERT_TRUE(q.zapytanie("FROM TDZIENNIK WHERE ROK={1}", {rok}));
    EXPECT_EQ(FieldC("UWAGI"), rok == 2023 ? "stara" : "") << rok;
  }
}

// Rows kept for a register that reads its journal rows' descriptions by ID keep only what it stores and
// what the walk reads; what they leave out is read from the journal row when asked. Copied, they are
// stored as their journal row's ID: the register then shows the journal's descriptions as they are now
// and its amounts as built. A row of another year's folder, which the register cannot read by ID, is kept
// and stored whole (on the server every year's journal row is read by ID).
TEST_P(ZapamietaneWierszeTest, RowsKeptForAJoinedRegisterGoNarrowAndReadWhatTheyLeftOutByID) {
  dopisz(2023, "FV/1", "12.30", "stara", true);
  dopisz(2024, "FV/2", "-4.05", "druga", true);
  dopisz(2024, "FV/3", "7", "trzecia", false);
  setYear(2024);
  const int rejestr = OtworzZbior("TREJZAPL");
  ASSERT_GT(rejestr, 0) << OstatniBladDanych();

  ZapamietaneWiersze wiersze;
  wiersze.zawez(rejestr, {"NAZWA_SKR"});
  std::vector<size_t> numery;
  {
    KontekstZbioru q;
    ASSERT_TRUE(q.zapytanie("FROM TDZIENNIK WHERE ROK>={1} AND ROK<={2}", {2023, 2024}));
    while (q.nastepny()) numery.push_back(wiersze.zapamietaj());
  }
  ASSERT_EQ(numery.size(), 3u);
  {
    KontekstZbioru q;
    ASSERT_TRUE(wiersze.otworz({numery[1], numery[0], numery[2]}));
    ASSERT_TRUE(q.przejmij());
    KopiaRekordu kopia;
    const auto przed = CountedStatements();
    int nr = 0;
    while (q.nastepny()) {
      EXPECT_EQ(AllTrim(FieldC("NAZWA_SKR")), "ACME");
      ASSERT_TRUE(kopia.kopiuj(q.obszar(), rejestr));
      Wybierz(rejestr);
      FieldPut("NR", ++nr);
      RecUnlock();
      q.wybierz();
    }
    EXPECT_EQ(CountedStatements().since(przed).sent("TDZIENNIK"), 0)
        << "a copy read a narrow row's journal row again";
  }
  {
    // A column left out is read from the journal row once; the row is whole from then on.
    KontekstZbioru q;
    ASSERT_TRUE(wiersze.otworz({numery[1], numery[1]}));
    ASSERT_TRUE(q.przejmij());
    const auto przed = CountedStatements();
    ASSERT_TRUE(q.nastepny());
    EXPECT_EQ(FieldC("UWAGI"), "druga");
    EXPECT_TRUE(FieldL("ZAKS"));
    EXPECT_EQ(CountedStatements().since(przed).sent("TDZIENNIK"), 1);
    ASSERT_TRUE(q.nastepny());
    EXPECT_EQ(FieldC("UWAGI"), "druga");
    EXPECT_EQ(CountedStatements().since(przed).sent("TDZIENNIK"), 1);
  }

  // The journal changes under the register: the descriptions follow, the amounts stay as built.
  {
    KontekstZbioru t;
    ASSERT_TRUE(t.zapytanie("FROM TDZIENNIK WHERE ROK={1} AND NUMER_DOK={2}", {2024, "FV/2"}));
    ASSERT_TRUE(RecLock());
    FieldPut("UWAGI", "poprawiona");
    FieldPut("KWOTA", Decimal(99));
    RecUnlock();
  }
  struct Oczekiwany {
    const char* numer;
    const char* uwagi;
    const char* kwota;
    bool zaks, przezId;
  };
  const std::vector<Oczekiwany> oczekiwane{{"FV/2", "poprawiona", "-4.05", true, true},
                                           {"FV/1", "stara", "12.3", true, false},
                                           {"FV/3", "trzecia", "7", false, true}};
  Wybierz(rejestr);
  UstawPorzadek(1);
  GoTop();
  for (const Oczekiwany& o : oczekiwane) {
    ASSERT_FALSE(Eof());
    EXPECT_EQ(AllTrim(FieldC("NUMER_DOK")), o.numer);
    EXPECT_EQ(AllTrim(FieldC("NAZWA_SKR")), "ACME") << o.numer;
    EXPECT_EQ(FieldC("UWAGI"), o.uwagi) << o.numer;
    EXPECT_EQ(FieldL("ZAKS"), o.zaks) << o.numer;
    EXPECT_EQ(FieldN("KWOTA"), Decimal::parse(o.kwota)) << o.numer;
    EXPECT_EQ(FieldN("ID_ZR").isZero(), !o.przezId && !isSql()) << o.numer;
    Skip(1);
  }
  EXPECT_TRUE(Eof());
}

// A query of the rows to keep names only the columns they keep (kolumnyZapytania); the rest stand in the
// kept rows all the same: a narrow row's read by ID when asked, a row kept whole's as it is kept, and a
// copy of each stores them. Year folders name them for the register's year alone: another year's rows,
// kept whole, live in other files.
TEST_P(ZapamietaneWierszeTest, AQueryOfTheColumnsKeptLeavesNoCellOfTheRestEmpty) {
  dopisz(2024, "FV/1", "12.30", "pierwsza", true);
  dopisz(2024, "FV/2", "-4.05", "druga", true);
  setYear(2024);
  const int rejestr = OtworzZbior("TREJZAPL");
  ASSERT_GT(rejestr, 0) << OstatniBladDanych();

  ZapamietaneWiersze wiersze;
  wiersze.zawez(rejestr, {"NAZWA_SKR"});
  EXPECT_EQ(wiersze.kolumnyZapytania(2023, 2024).empty(), !isSql());
  const std::vector<std::string> kolumny = wiersze.kolumnyZapytania(2024, 2024);
  std::string lista;
  for (const std::string& k : kolumny) lista += (lista.empty() ? "" : ", ") + k;
  EXPECT_EQ(lista, "ID, ROK, NUMER_DOK, KWOTA, NAZWA_SKR");
  std::vector<size_t> numery;
  {
    KontekstZbioru q;
    ASSERT_TRUE(q.zapytanie("SELECT " + lista + " FROM TDZIENNIK WHERE ROK>={1} AND ROK<={2} ORDER BY ID",
                            {2024, 2024}));
    bool waski = true;  // FV/1 narrow, FV/2 whole
    while (q.nastepny()) {
      numery.push_back(wiersze.zapamietaj(waski));
      waski = false;
    }
  }
  ASSERT_EQ(numery.size(), 2u);

  struct Oczekiwany {
    const char* numer;
    const char* kwota;
    const char* uwagi;
  };
  const std::vector<Oczekiwany> oczekiwane{{"FV/2", "-4.05", "druga"}, {"FV/1", "12.3", "pierwsza"}};
  {
    KontekstZbioru q;
    ASSERT_TRUE(wiersze.otworz({numery[1], numery[0]}));
    ASSERT_TRUE(q.przejmij());
    KopiaRekordu kopia;
    int nr = 0;
    for (const Oczekiwany& o : oczekiwane) {
      ASSERT_TRUE(q.nastepny());
      EXPECT_EQ(AllTrim(FieldC("NUMER_DOK")), o.numer);
      EXPECT_EQ(FieldN("KWOTA"), Decimal::parse(o.kwota)) << o.numer;
      EXPECT_EQ(FieldC("UWAGI"), o.uwagi) << o.numer;
      EXPECT_TRUE(FieldL("ZAKS")) << o.numer;
      EXPECT_EQ(FieldD("DATA"), Date::fromYmd(2024, 3, 1)) << o.numer;
      ASSERT_TRUE(kopia.kopiuj(q.obszar(), rejestr));
      Wybierz(rejestr);
      FieldPut("NR", ++nr);
      RecUnlock();
      q.wybierz();
    }
    EXPECT_FALSE(q.nastepny());
  }
  Wybierz(rejestr);
  UstawPorzadek(1);
  GoTop();
  for (const Oczekiwany& o : oczekiwane) {
    ASSERT_FALSE(Eof());
    EXPECT_EQ(AllTrim(FieldC("NUMER_DOK")), o.numer);
    EXPECT_EQ(FieldN("KWOTA"), Decimal::parse(o.kwota)) << o.numer;
    EXPECT_EQ(FieldC("UWAGI"), o.uwagi) << o.numer;
    EXPECT_TRUE(FieldL("ZAKS")) << o.numer;
    Skip(1);
  }
  EXPECT_TRUE(Eof());
}

KSIEGI_BOTH_BACKENDS(ZapamietaneWierszeTest);

}  // namespace
}  // namespace platform::data::tests
