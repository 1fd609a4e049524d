// Typed reads of the current row through a column handle on both backends: FieldC, FieldN, FieldD,
// FieldCStored and FieldStoredPos give what FieldGet's value gives, whatever holds the row (a page, a running
// query, rows kept in memory, a row being appended with values put or cells copied, a NULL).
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "TestTables.h"
#include "platform/core/Text.h"
#include "platform/data/Areas.h"
#include "platform/data/KopiaRekordu.h"
#include "platform/data/ZapamietaneWiersze.h"

namespace platform::data::tests {
namespace {

// A work table of the journal's three columns read here: a copy into it keeps the copied cells.
constexpr const char* kPola = R"(
TABLE TPOLA YEAR WORK
NUMER_DOK  C 20
KWOTA      N 12 2
DATA       D
END
)";

const Column kNumer{"NUMER_DOK"}, kKwota{"KWOTA"}, kData{"DATA"};

class FieldReadTest : public DaneTest {
 protected:
  static void SetUpTestSuite() {
    DaneTest::SetUpTestSuite();
    AddTables(kPola);
  }
  void SetUp() override {
    DaneTest::SetUp();
    dziennik_ = OtworzZbior("TDZIENNIK");
    ASSERT_GT(dziennik_, 0) << OstatniBladDanych();
    ASSERT_TRUE(RecAppend());
    FieldPut(kNumer, "  FV/1");  // leading blanks are kept, the padding is not
    FieldPut(kKwota, Decimal::parse("12.50"));
    FieldPut(kData, Date::fromYmd(2024, 3, 15));
    RecUnlock();
    GoTop();
  }
  // The journal's row copied into a new row of TPOLA, locked there and not yet written; TPOLA selected.
  void skopiowany() {
    const int pola = OtworzZbior("TPOLA");
    EXPECT_GT(pola, 0) << OstatniBladDanych();
    Wybierz(dziennik_);
    EXPECT_TRUE(kopia_.kopiuj(dziennik_, pola));
    Wybierz(pola);
  }
  int dziennik_ = 0;
  KopiaRekordu kopia_;
};

struct Przypadek {
  const char* nazwa;
  std::function<void()> ustaw;  // leaves the row to read current in the selected area
  std::string tekst;            // the text trimmed
  const char* kwota;
  Date data;
};

TEST_P(FieldReadTest, TypedReadsGiveFieldGetsValueWhateverHoldsTheRow) {
  const Date dzien = Date::fromYmd(2024, 3, 15);
  ZapamietaneWiersze zapamietane;
  const std::vector<Przypadek> przypadki = {
      {"a page's row", [] {}, "FV/1", "12.5", dzien},
      {"a running query's row", [] { ASSERT_TRUE(Xql("SELECT NUMER_DOK, KWOTA, DATA FROM TDZIENNIK")); },
       "FV/1", "12.5", dzien},
      {"a row kept in memory",
       [&] {
         zapamietane.zapamietaj();
         ASSERT_TRUE(zapamietane.otworz({0}));
       },
       "FV/1", "12.5", dzien},
      {"a row being appended, its values put",
       [] {
         ASSERT_GT(OtworzZbior("TPOLA"), 0) << OstatniBladDanych();
         ASSERT_TRUE(RecAppend());
         FieldPut(kNumer, " FV/2  ");
         FieldPut(kKwota, Decimal::parse("-3.10"));
         FieldPut(kData, Date::fromYmd(2024, 4, 1));
       },
       "FV/2", "-3.1", Date::fromYmd(2024, 4, 1)},
      {"a row being appended, its cells copied", [this] { skopiowany(); }, "FV/1", "12.5", dzien},
      {"a copied row with values put over its cells",
       [this] {
         skopiowany();
         FieldPut(kKwota, Decimal::parse("7"));
         FieldPut(kNumer, "FV/3");
       },
       "FV/3", "7", dzien},
      {"a copied row written and read back",
       [this] {
         skopiowany();
         RecUnlock();
         GoTop();
       },
       "FV/1", "12.5", dzien},
      {"a page's row of a whole number",
       [] {
         ASSERT_GT(OtworzZbior("TPOLA"), 0) << OstatniBladDanych();
         ASSERT_TRUE(RecAppend());
         FieldPut(kNumer, "FV/4");
         FieldPut(kKwota, 42);
         RecUnlock();
         GoTop();
       },
       "FV/4", "42", Date()},
      {"a text a query text wrote with blanks at both ends",
       [this] {
         skopiowany();
         RecUnlock();
         ASSERT_TRUE(Xql("UPDATE TPOLA SET NUMER_DOK = ' FV/5   '"));
         GoTop();
       },
       "FV/5", "12.5", dzien},
      {"a row of NULLs a query text wrote",
       [this] {
         skopiowany();
         RecUnlock();
         ASSERT_TRUE(Xql("UPDATE TPOLA SET NUMER_DOK = NULL, KWOTA = NULL, DATA = NULL"));
         GoTop();
       },
       "", "0", Date()},
      {"a running query's row of a text with blanks at both ends",
       [] {
         ASSERT_TRUE(Xql("UPDATE TDZIENNIK SET NUMER_DOK = ' FV/6   '"));
         ASSERT_TRUE(Xql("SELECT NUMER_DOK, KWOTA, DATA FROM TDZIENNIK"));
       },
       "FV/6", "12.5", dzien},
  };
  for (const Przypadek& p : przypadki) {
    SCOPED_TRACE(p.nazwa);
    Wybierz(dziennik_);
    GoTop();
    const int przed = Wybrany();
    p.ustaw();
    ASSERT_FALSE(Eof());
    const Value tekst = FieldGet(kNumer), kwota = FieldGet(kKwota), data = FieldGet(kData);
    EXPECT_EQ(FieldC(kNumer), tekst.toText());
    EXPECT_EQ(AllTrim(FieldC(kNumer)), p.tekst);
    EXPECT_EQ(FieldN(kKwota), kwota.toNumber());
    EXPECT_EQ(FieldN(kKwota), Decimal::parse(p.kwota));
    EXPECT_EQ(FieldD(kData), data.toDate());
    EXPECT_EQ(FieldD(kData), p.data);
    Value zrobiona;
    EXPECT_EQ(FieldStoredPos(FieldPos(kNumer), zrobiona), Value(RTrim(tekst.toText())));
    std::string zrobiony;
    EXPECT_EQ(FieldCStored(kNumer, zrobiony), RTrim(tekst.toText()));
    // a conversion refused as FieldGet's value refuses it
    EXPECT_THROW(FieldN(kNumer), ValueError);
    EXPECT_THROW(FieldD(kKwota), ValueError);
    EXPECT_THROW(FieldC(kData), ValueError);
    EXPECT_THROW(FieldCStored(kData, zrobiony), ValueError);
    if (Wybrany() == przed) continue;
    if (CurrentQuery() == Wybrany())
      XqlClose();
    else
      ZamknijZbior();  // a work table's rows go with it
  }
}

// A walk's reads of whole numbers, dates, logicals and the ID take the cell where the row's page keeps it:
// each row gives its own, whatever order the walk's pages come in (an index's, one SQLite sorts, one
// filtered) and after a column its pages left out is read and the row read again whole.
TEST_P(FieldReadTest, AWalksRowsGiveTheirOwnCellsWhereThePagesKeepThem) {
  const Column kSkrot{"NAZWA_SKR"}, kMiesiac{"MIES_KS"}, kDzien{"DZIEN"}, kZaks{"ZAKS"}, kKurs{"KURS"};
  constexpr int kWiersze = 300;  // several pages of a walk
  std::map<int, long long> id;
  {
    Transakcja t;
    for (int i = 1; i <= kWiersze; ++i) {
      ASSERT_TRUE(RecAppend());
      FieldPut(kNumer, "W" + std::to_string(i));
      FieldPut(kSkrot, "K" + std::to_string(i % 2));
      FieldPut(kMiesiac, 12 - i % 12);
      FieldPut(kDzien, 1 + i % 28);
      FieldPut(kData, Date::fromYmd(2024, 12 - i % 12, 1 + i % 28));
      FieldPut(kKwota, Decimal(i) + Decimal::parse("0.25"));
      FieldPut(kZaks, i % 3 == 0);
      FieldPut(kKurs, i);
      id[i] = RecNo();
      RecUnlock();
    }
    t.commit();
  }
  struct Przejscie {
    const char* nazwa;
    int porzadek;
    const char* filtr;  // on NAZWA_SKR, "" none
    int wierszy;
  };
  for (const Przejscie& p :
       {Przejscie{"in record order", 0, "", kWiersze}, Przejscie{"in an index's order", 10, "", kWiersze},
        Przejscie{"filtered in an index's order", 10, "K1", kWiersze / 2}}) {
    SCOPED_TRACE(p.nazwa);
    UstawPorzadek(p.porzadek);
    UstawFiltr(*p.filtr ? XqlParse("NAZWA_SKR={1}", {p.filtr}) : std::string());
    int wierszy = 0;
    std::string zrobiony;
    for (GoTop(); !Eof(); Skip()) {
      const std::string numer = AllTrim(FieldC(kNumer));
      if (numer.rfind('W', 0) != 0) continue;  // the fixture's own row
      const int i = std::stoi(numer.substr(1));
      ++wierszy;
      ASSERT_EQ(FieldCStored(kNumer, zrobiony), numer) << i;
      ASSERT_EQ(FieldCStored(kSkrot, zrobiony), "K" + std::to_string(i % 2)) << i;
      ASSERT_EQ(RecNo(), id[i]) << i;
      ASSERT_EQ(FieldN(kMiesiac), Decimal(12 - i % 12)) << i;
      ASSERT_EQ(FieldN(kDzien), Decimal(1 + i % 28)) << i;
      ASSERT_EQ(FieldD(kData), Date::fromYmd(2024, 12 - i % 12, 1 + i % 28)) << i;
      ASSERT_EQ(FieldL(kZaks), i % 3 == 0) << i;
      ASSERT_EQ(FieldGet(kMiesiac), Value(Decimal(12 - i % 12))) << i;
      if (wierszy > 100) {  // left out of the pages so far: read with the row again
        // The first such row changed since its page was read: read again, it shows the change (the
        // server's pages leave no cell out).
        const bool zmieniony = wierszy == 101 && p.porzadek == 0 && !isSql();
        if (zmieniony) {
          ASSERT_TRUE(Xql("UPDATE TDZIENNIK SET MIES_KS = 13 WHERE ID = {1}", {id[i]}));
        }
        ASSERT_EQ(FieldN(kKurs), Decimal(i)) << i;
        ASSERT_EQ(FieldN(kKwota), Decimal(i) + Decimal::parse("0.25")) << i;
        ASSERT_EQ(FieldN(kMiesiac), Decimal(zmieniony ? 13 : 12 - i % 12)) << i;
        ASSERT_EQ(FieldD(kData), Date::fromYmd(2024, 12 - i % 12, 1 + i % 28)) << i;
        if (zmieniony) {
          ASSERT_TRUE(Xql("UPDATE TDZIENNIK SET MIES_KS = {1} WHERE ID = {2}", {12 - i % 12, id[i]}));
        }
      }
    }
    EXPECT_EQ(wierszy, p.wierszy);
  }
}

// A text as wide as its column, or of more bytes than characters, is padded by characters; one that
// begins with a tab keeps it. Read without its padding, it is the text put.
TEST_P(FieldReadTest, TextsArePaddedByCharacters) {
  const std::vector<std::string> teksty = {"ŁÓDŹ/ŻÓŁW", "\tFV/9", std::string(20, 'X'), "A B", ""};
  for (const std::string& t : teksty) {
    SCOPED_TRACE(t);
    ASSERT_TRUE(RecAppend());
    FieldPut(kNumer, t);
    RecUnlock();
    for (int odczyt = 0; odczyt < 2; ++odczyt) {  // the row just written, then read back from a page
      EXPECT_EQ(Utf8Length(FieldC(kNumer)), 20u);
      EXPECT_EQ(FieldC(kNumer), FieldGet(kNumer).asText());
      EXPECT_EQ(RTrim(FieldC(kNumer)), t);
      std::string zrobiony;
      EXPECT_EQ(FieldCStored(kNumer, zrobiony), t);
      ASSERT_TRUE(GoTo(RecNo()));
    }
  }
}

KSIEGI_BOTH_BACKENDS(FieldReadTest);

}  // namespace
}  // namespace platform::data::tests
