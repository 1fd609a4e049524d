// Typed reads of the current row through a column handle on both backends: FieldC, FieldN, FieldD and
// FieldStoredPos give what FieldGet's value gives, whatever holds the row (a page, a running query, rows
// kept in memory, a row being appended with values put or cells copied, a NULL).
#include <gtest/gtest.h>

#include <functional>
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
      {"a row of NULLs a query text wrote",
       [this] {
         skopiowany();
         RecUnlock();
         ASSERT_TRUE(Xql("UPDATE TPOLA SET NUMER_DOK = NULL, KWOTA = NULL, DATA = NULL"));
         GoTop();
       },
       "", "0", Date()},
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
    // a conversion refused as FieldGet's value refuses it
    EXPECT_THROW(FieldN(kNumer), ValueError);
    EXPECT_THROW(FieldD(kKwota), ValueError);
    EXPECT_THROW(FieldC(kData), ValueError);
    if (Wybrany() == przed) continue;
    if (CurrentQuery() == Wybrany())
      XqlClose();
    else
      ZamknijZbior();  // a work table's rows go with it
  }
}

// A text as wide as its column, or of more bytes than characters, is padded by characters; one that
// begins with a tab keeps it.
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
      ASSERT_TRUE(GoTo(RecNo()));
    }
  }
}

KSIEGI_BOTH_BACKENDS(FieldReadTest);

}  // namespace
}  // namespace platform::data::tests
