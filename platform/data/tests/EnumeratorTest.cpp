// Walks over several years on both backends: years ascending, rows of a year in the index order,
// written under their locks while queries run beside them.
#include <gtest/gtest.h>

#include <memory>

#include "TestTables.h"
#include "platform/core/Text.h"
#include "platform/data/KopiaRekordu.h"

namespace platform::data::tests {
namespace {

class EnumeratorTest : public DaneTest {
 protected:
  void SetUp() override {
    DaneTest::SetUp();
    if (IsSkipped()) return;
    // 2021 has no folder; each year's rows written out of their booking order
    for (int rok : {2022, 2023, 2024}) {
      ASSERT_GT(OtworzZbior(root() + std::to_string(rok) + "/TDZIENNIK"), 0);
      for (auto [mies, dzien, kwota] : {std::tuple{5, 1, 10}, {1, 9, 1}, {1, 2, 100}}) {
        RecAppend();
        FieldPut("NUMER_DOK", std::to_string(rok) + "/" + std::to_string(mies) + "/" + std::to_string(dzien));
        FieldPut("MIES_KS", mies);
        FieldPut("DZIEN", dzien);
        FieldPut("KWOTA", kwota);
        RecUnlock();
      }
      ZamknijZbior();
    }
  }

  // A year of rows D0, D1, ... booked over its months and days out of their order as entered.
  void dopiszRok2025(int wierszy) {
    ASSERT_GT(OtworzZbior(root() + "2025/TDZIENNIK"), 0);
    Transakcja t;
    for (int i = 0; i < wierszy; ++i) {
      RecAppend();
      FieldPut("NUMER_DOK", "D" + std::to_string(i));
      FieldPut("NAZWA_SKR", "K" + std::to_string(i));
      FieldPut("MIES_KS", 1 + i % 12);
      FieldPut("DZIEN", 1 + i % 28);
      FieldPut("KWOTA", i + 1);
      FieldPut("UWAGI", "u" + std::to_string(i));
      RecUnlock();
    }
    t.commit();
    ZamknijZbior();
  }

  // A walk of 2025's rows in booking order, opened; null when it does not open.
  std::unique_ptr<EnumeratorRekordow> walk2025() {
    auto e = std::make_unique<EnumeratorRekordow>("TDZIENNIK", 10, root());
    e->OdRoku = 2025;
    e->DoRoku = 2025;
    if (!e->Otworz()) return nullptr;
    return e;
  }
  // The current row's number (its NUMER_DOK past the letter), its order's keys checked not below the last
  // row's.
  static int numerWKolejnosci(std::pair<long long, long long>& last) {
    const std::pair<long long, long long> key{FieldN("MIES_KS").toLongLong(), FieldN("DZIEN").toLongLong()};
    EXPECT_LE(last, key);
    last = key;
    return std::stoi(AllTrim(FieldC("NUMER_DOK")).substr(1));
  }
};

TEST_P(EnumeratorTest, WalksYearsInIndexOrderAndWritesUnderLocks) {
  EnumeratorRekordow e("TDZIENNIK", 10, "");
  e.OdRoku = 2021;
  e.DoRoku = 2024;
  ASSERT_TRUE(e.Otworz());
  std::vector<std::string> seen;
  while (e.Nastepny()) {
    seen.push_back(std::to_string(e.Rok) + ":" + AllTrim(FieldC("NUMER_DOK")));
    int area = Wybrany();
    // a query beside the walk leaves its position alone
    ASSERT_TRUE(Xql("FROM TDZIENNIK WHERE ROK={1} AND MIES_KS={2}", {e.Rok, 5}));
    XqlClose();
    EXPECT_EQ(Wybrany(), area);
    ASSERT_TRUE(RecLock());
    FieldPut("ZAKS", true);
    RecUnlock();
    ASSERT_LE(seen.size(), 9u);
  }
  e.Zamknij();
  EXPECT_EQ(seen, (std::vector<std::string>{"2022:2022/1/2", "2022:2022/1/9", "2022:2022/5/1",
                                            "2023:2023/1/2", "2023:2023/1/9", "2023:2023/5/1",
                                            "2024:2024/1/2", "2024:2024/1/9", "2024:2024/5/1"}));
  for (int rok : {2022, 2023, 2024})
    EXPECT_EQ(XqlValue("@SELECT COUNT(*) FROM TDZIENNIK WHERE ROK={1} AND ZAKS={2}", {rok, true}).toInt(), 3);
}

TEST_P(EnumeratorTest, PreparedQueryChoosesRows) {
  EnumeratorRekordow e("TDZIENNIK", 10, root());
  e.OdRoku = 2023;
  e.DoRoku = 2024;
  e.sql = XqlParse(
      "SELECT * FROM [TDZIENNIK] WHERE ROK>={1} AND ROK<={2} AND KWOTA>={3} ORDER BY [ROK], [MIES_KS], "
      "[DZIEN], [ID]",
      {2023, 2024, 10});
  ASSERT_TRUE(e.Otworz());
  std::vector<std::string> seen;
  while (e.Nastepny()) seen.push_back(AllTrim(FieldC("NUMER_DOK")));
  EXPECT_EQ(seen, (std::vector<std::string>{"2023/1/2", "2023/5/1", "2024/1/2", "2024/5/1"}));
}

// A walk longer than its first rows, a column first read on the 100th row, one on a single row, one on
// every 97th: each cell as stored, never empty for being read late.
TEST_P(EnumeratorTest, LongWalkReadsEachCellWhicheverRowFirstAsksForIt) {
  constexpr int kWiersze = 300;
  dopiszRok2025(kWiersze);
  const auto e = walk2025();
  ASSERT_TRUE(e);
  int n = 0;
  std::pair<long long, long long> last{0, 0};
  while (e->Nastepny()) {
    ++n;
    const int i = numerWKolejnosci(last);
    if (n >= 100) {
      EXPECT_EQ(FieldN("KWOTA").toLongLong(), i + 1) << n;
    }
    if (n == 200) {
      EXPECT_EQ(FieldC("UWAGI"), "u" + std::to_string(i));
    }
    if (n % 97 == 0) {
      EXPECT_EQ(AllTrim(FieldC("NAZWA_SKR")), "K" + std::to_string(i)) << n;
    }
  }
  EXPECT_EQ(n, kWiersze);
}

// On the server a walk's numbers that are zero come without their text (as NULL): each reads and is
// copied as the 0 it is, beside the others as stored, in the first rows and past them; the order's keys,
// zeros among them, keep the walk in order.
TEST_P(EnumeratorTest, AWalksZerosReadAndCopyAsZero) {
  constexpr int kWiersze = 150;
  auto kwota = [](int i) { return i % 4 == 0 ? Decimal() : Decimal(i - 75); };
  auto kurs = [](int i) { return i % 3 == 0 ? Decimal() : Decimal::parse("0.0001"); };
  ASSERT_GT(OtworzZbior(root() + "2025/TDZIENNIK"), 0);
  for (int i = 0; i < kWiersze; ++i) {
    RecAppend();
    FieldPut("NUMER_DOK", "D" + std::to_string(i));
    FieldPut("MIES_KS", i % 5);
    FieldPut("DZIEN", (i * 7) % 3);
    FieldPut("KWOTA", kwota(i));
    FieldPut("KURS", kurs(i));
    RecUnlock();
  }
  ZamknijZbior();
  const int wpisy = OtworzZbior(root() + "2025/TWPISY");
  ASSERT_GT(wpisy, 0);
  const auto e = walk2025();
  ASSERT_TRUE(e);
  KopiaRekordu kopia;
  int n = 0;
  std::pair<long long, long long> last{0, 0};
  while (e->Nastepny()) {
    ++n;
    const int i = numerWKolejnosci(last);
    EXPECT_EQ(FieldGet("KWOTA"), Value(kwota(i))) << n;
    EXPECT_EQ(FieldN("KURS"), kurs(i)) << n;
    ASSERT_TRUE(kopia.kopiuj(Wybrany(), wpisy));
    Wybierz(wpisy);
    RecUnlock();
  }
  EXPECT_EQ(n, kWiersze);
  Wybierz(wpisy);
  GoTop();
  int skopiowane = 0;
  for (; !Eof(); Skip(1), ++skopiowane) {
    const int i = std::stoi(AllTrim(FieldC("NUMER_DOK")).substr(1));
    EXPECT_EQ(FieldN("KWOTA"), kwota(i)) << i;
    EXPECT_EQ(FieldN("MIES_KS"), Decimal(i % 5)) << i;
  }
  EXPECT_EQ(skopiowane, kWiersze);
}

// On the server the rows of a walk come as they stood when it began: a row deleted since is reported
// when a cell its walk has not read yet is asked, never shown empty.
TEST_P(EnumeratorTest, RowDeletedDuringAWalkIsReportedNotReadEmpty) {
  if (!isSql()) GTEST_SKIP() << "the year folders' walk passes over a row deleted since";
  dopiszRok2025(200);
  const auto e = walk2025();
  ASSERT_TRUE(e);
  for (int n = 0; n < 100; ++n) {
    ASSERT_TRUE(e->Nastepny());
    FieldC("NUMER_DOK");
  }
  ASSERT_TRUE(Xql("#DELETE FROM TDZIENNIK WHERE ROK={1} AND NUMER_DOK={2}", {2025, "D191"}));
  bool reported = false;
  while (e->Nastepny()) {
    if (AllTrim(FieldC("NUMER_DOK")) != "D191") continue;
    try {
      FieldC("UWAGI");
    } catch (const DataError& blad) {
      reported = std::string(blad.what()).find("usunięty") != std::string::npos;
    }
  }
  EXPECT_TRUE(reported);
}

TEST_P(EnumeratorTest, TableContextOpensAYearAndRestoresTheArea) {
  int mine = OtworzZbior("TKLIENT");
  {
    KontekstZbioru k;
    ASSERT_TRUE(k.otworz("TDZIENNIK", 10, 2023));
    EXPECT_EQ(Alias(), "TDZIENNIK");
    EXPECT_EQ(AllTrim(FieldC("NUMER_DOK")), "2023/1/2");
    EXPECT_TRUE(Seek({Value(5)}));
    k.zamknij();
    EXPECT_EQ(Wybrany(), mine);
  }
  KontekstZbioru k;
  EXPECT_FALSE(k.otworz("NIEMA", 0, 2023));
  EXPECT_EQ(Wybrany(), mine);
}

// A walk begun with no transaction under way: what the program writes meanwhile is committed as it is
// sent and seen by others at once, and the walk goes on over its rows as they stood when it began.
TEST_P(EnumeratorTest, AWalkReadsOnBesideWritesCommittedAsTheyGo) {
  if (!isSql()) GTEST_SKIP() << "a statement sent as written is the server's";
  constexpr int kWiersze = 2500;
  dopiszRok2025(kWiersze);
  const auto e = walk2025();
  ASSERT_TRUE(e);
  int n = 0;
  Decimal suma;
  while (e->Nastepny()) {
    ++n;
    suma += FieldN("KWOTA");
    if (n == 500) {
      {
        KontekstZbioru k;
        ASSERT_GT(OtworzZbior("TKLIENT"), 0);
        RecAppend();
        FieldPut("NAZWA_SKR", "W TRAKCIE");
        RecUnlock();
      }
      ASSERT_TRUE(Xql("#UPDATE TDZIENNIK SET KWOTA=0 WHERE ROK={1}", {2025}));
      EXPECT_EQ(elsewhere("SELECT COUNT(*) FROM tklient"), "1");
      EXPECT_EQ(elsewhere("SELECT COUNT(*) FROM tdziennik WHERE rok = 2025 AND kwota <> 0"), "0");
    }
  }
  EXPECT_EQ(n, kWiersze);
  EXPECT_EQ(suma, Decimal(static_cast<long long>(kWiersze) * (kWiersze + 1) / 2));
}

// A walk inside the caller's transaction sees what the transaction wrote.
TEST_P(EnumeratorTest, AWalkInsideATransactionSeesItsUncommittedRows) {
  dopiszRok2025(300);
  Transakcja t;
  ASSERT_GT(OtworzZbior(root() + "2025/TDZIENNIK"), 0);
  RecAppend();
  FieldPut("NUMER_DOK", "NOWY");
  FieldPut("MIES_KS", 12);
  FieldPut("DZIEN", 31);
  RecUnlock();
  ZamknijZbior();
  const auto e = walk2025();
  ASSERT_TRUE(e);
  int n = 0;
  std::string ostatni;
  while (e->Nastepny()) {
    ++n;
    ostatni = AllTrim(FieldC("NUMER_DOK"));
  }
  EXPECT_EQ(n, 301);
  EXPECT_EQ(ostatni, "NOWY");
}

// A write that fails on the server while a walk is open reports its failure; the walk reads on to its
// last row and the next write goes through.
TEST_P(EnumeratorTest, AFailedWriteMidWalkIsReportedAndTheWalkReadsOn) {
  if (!isSql()) GTEST_SKIP() << "a statement sent as written is the server's";
  constexpr int kWiersze = 2500;
  dopiszRok2025(kWiersze);
  const auto e = walk2025();
  ASSERT_TRUE(e);
  int n = 0;
  while (e->Nastepny()) {
    if (++n == 300) {
      EXPECT_THROW(
          Xql("#INSERT INTO TDZIENNIK (ID, ROK) SELECT ID, ROK FROM TDZIENNIK WHERE ROK={1}", {2025}),
          DataError);
    }
    EXPECT_EQ(FieldN("KWOTA").toLongLong(), std::stoi(AllTrim(FieldC("NUMER_DOK")).substr(1)) + 1) << n;
  }
  EXPECT_EQ(n, kWiersze);
  {
    Transakcja t;
    KontekstZbioru k;
    ASSERT_GT(OtworzZbior("TKLIENT"), 0);
    RecAppend();
    FieldPut("NAZWA_SKR", "PO BLEDZIE");
    RecUnlock();
    t.commit();
  }
  EXPECT_EQ(elsewhere("SELECT COUNT(*) FROM tklient"), "1");
}

// The connection lost mid-walk: the walk reports it, never ends as if its rows were all read.
TEST_P(EnumeratorTest, AWalkWhoseConnectionIsLostReportsIt) {
  if (!isSql()) GTEST_SKIP() << "only the server's connection can be lost";
  constexpr int kWiersze = 2500;
  dopiszRok2025(kWiersze);
  const long long proces = XqlValue("@SELECT pg_backend_pid()").toInt();
  const auto e = walk2025();
  ASSERT_TRUE(e);
  int n = 0;
  try {
    while (e->Nastepny()) {
      FieldN("KWOTA");
      if (++n == 300) {
        EXPECT_EQ(elsewhere("SELECT pg_terminate_backend(" + std::to_string(proces) + ")"), "t");
      }
    }
    ADD_FAILURE() << "the walk ended after " << n << " rows as if it had read them all";
  } catch (const DataError& blad) {
    EXPECT_LT(n, kWiersze);
    EXPECT_NE(std::string(blad.what()), "");
  }
}

KSIEGI_BOTH_BACKENDS(EnumeratorTest);

}  // namespace
}  // namespace platform::data::tests
