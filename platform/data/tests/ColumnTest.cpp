// Column handles of the generated dictionary headers on both backends: each read finds its column in
// whichever layout the selected area has, also when areas of different layouts take turns or an area
// number is reused; a layout without the column is refused by name.
#include <gtest/gtest.h>

#include "platform/core/Text.h"
#include "platform/data/Areas.h"
#include "platform/data/dictionary/KLIENT.h"
#include "platform/data/dictionary/WSPOLNIK.h"
#include "platform/testing/DataTest.h"

namespace platform {
namespace {

namespace K = kolumny::KLIENT;
namespace W = kolumny::WSPOLNIK;

class ColumnTest : public testing::DataTest {
 protected:
  int dopisz(const char* tabela, const Column& kod, const char* wartosc) {
    const int obszar = OtworzZbior(tabela);
    EXPECT_GT(obszar, 0) << OstatniBladDanych();
    EXPECT_TRUE(RecAppend());
    FieldPut(kod, wartosc);
    RecUnlock();
    GoTop();
    return obszar;
  }
};

TEST_P(ColumnTest, AHandleReadsItsColumnInEveryLayout) {
  ASSERT_NE(XdlTable("KLIENT").columnIndex("KOD"), XdlTable("WSPOLNIK").columnIndex("KOD"));
  const int klient = dopisz("KLIENT", K::KOD, "K1");
  const int wspolnik = dopisz("WSPOLNIK", W::KOD, "00-950");
  for (int i = 0; i < 3; ++i) {
    Wybierz(klient);
    EXPECT_EQ(AllTrim(FieldC(W::KOD)), "K1");
    Wybierz(wspolnik);
    EXPECT_EQ(AllTrim(FieldC(W::KOD)), "00-950");
    EXPECT_EQ(FieldPos(W::KOD), FieldPos("KOD"));
  }
  ASSERT_TRUE(Xql("SELECT NAZWISKO, KOD FROM WSPOLNIK"));
  EXPECT_EQ(FieldPos(W::KOD), 2);
  EXPECT_EQ(AllTrim(FieldC(W::KOD)), "00-950");
  XqlClose();
  // The number of a closed area goes to the next one opened, with another layout.
  Wybierz(wspolnik);
  ZamknijZbior();
  ASSERT_EQ(OtworzZbior("KLIENT"), wspolnik);
  EXPECT_EQ(AllTrim(FieldC(W::KOD)), "K1");
}

TEST_P(ColumnTest, ALayoutWithoutTheColumnIsRefusedByName) {
  dopisz("KLIENT", K::KOD, "K1");
  EXPECT_FALSE(IsFieldVar(W::NAZWISKO));
  EXPECT_EQ(FieldPos(W::NAZWISKO), 0);
  for (auto dzialanie : {+[] { FieldGet(W::NAZWISKO); },
                         +[] {
                           ForceRecLock();
                           FieldPut(W::NAZWISKO, "Nowak");
                         }}) {
    try {
      dzialanie();
      ADD_FAILURE() << "a column KLIENT does not have was reached";
    } catch (const DataError& e) {
      EXPECT_NE(std::string(e.what()).find("KLIENT nie ma kolumny NAZWISKO"), std::string::npos) << e.what();
    }
  }
  RecUnlock();
  ZamknijZbior();
  EXPECT_FALSE(IsFieldVar(W::NAZWISKO));
}

// FieldN, FieldD and FieldC read a row's cell straight from its page where they can: each gives what
// FieldGet gives, a value put and not yet written winning, a text padded to its width.
TEST_P(ColumnTest, TypedReadsGiveWhatTheRowHolds) {
  const Date urodzony = Date::fromYmd(1980, 2, 29);
  ASSERT_GT(OtworzZbior("WSPOLNIK"), 0) << OstatniBladDanych();
  auto sprawdz = [&](const char* gdzie, const char* nazwisko, int rdok) {
    SCOPED_TRACE(gdzie);
    EXPECT_EQ(FieldC(W::NAZWISKO),
              std::string(nazwisko) + std::string(40 - std::string(nazwisko).size(), ' '));
    EXPECT_EQ(FieldC(W::NAZWISKO), FieldGet(W::NAZWISKO).asText());
    EXPECT_EQ(FieldN(W::Z_RDOK), Decimal(rdok));
    EXPECT_EQ(FieldD(W::DATAURODZE), urodzony);
    EXPECT_EQ(FieldC(W::IMIE), std::string(30, ' '));
  };
  ASSERT_TRUE(RecAppend());
  FieldPut(W::NAZWISKO, "Nowak");
  FieldPut(W::Z_RDOK, 3);
  FieldPut(W::DATAURODZE, urodzony);
  sprawdz("put, not written", "Nowak", 3);
  RecUnlock();
  sprawdz("appended", "Nowak", 3);
  GoTop();
  sprawdz("read back", "Nowak", 3);
  ForceRecLock();
  FieldPut(W::Z_RDOK, 5);
  FieldPut(W::NAZWISKO, "Kowalska");
  sprawdz("changed, not written", "Kowalska", 5);
  RecUnlock();
  GoTop();
  sprawdz("changed", "Kowalska", 5);
  // A conversion refused as FieldGet's value refuses it.
  EXPECT_THROW(FieldN(W::NAZWISKO), ValueError);
  EXPECT_THROW(FieldD(W::Z_RDOK), ValueError);
  ASSERT_TRUE(Xql("SELECT NAZWISKO, Z_RDOK, DATAURODZE, IMIE FROM WSPOLNIK"));
  sprawdz("a query's row", "Kowalska", 5);
  XqlClose();
}

// A handle asked of areas with and without its column in turn, and of a third layout, answers each.
TEST_P(ColumnTest, AHandleAnswersAreasWithAndWithoutItsColumnInTurn) {
  const int klient = dopisz("KLIENT", K::KOD, "K1");
  const int wspolnik = dopisz("WSPOLNIK", W::NAZWISKO, "Nowak");
  ASSERT_TRUE(Xql("SELECT KOD AS NAZWISKO FROM KLIENT"));
  const int zapytanie = data::SelectedNumber();
  for (int i = 0; i < 3; ++i) {
    Wybierz(klient);
    EXPECT_FALSE(IsFieldVar(W::NAZWISKO));
    EXPECT_THROW(FieldC(W::NAZWISKO), DataError);
    Wybierz(wspolnik);
    EXPECT_TRUE(IsFieldVar(W::NAZWISKO));
    EXPECT_EQ(AllTrim(FieldC(W::NAZWISKO)), "Nowak");
    Wybierz(zapytanie);
    EXPECT_TRUE(IsFieldVar(W::NAZWISKO));
    EXPECT_EQ(AllTrim(FieldC(W::NAZWISKO)), "K1");
  }
  XqlClose();
}

// A walk copies only the columns read so far out of the engine's later rows; a cell left out is read
// with its row when asked for, through the typed reads too.
TEST_P(ColumnTest, ACellAWalkLeftOutIsReadWhenAsked) {
  ASSERT_GT(OtworzZbior("WSPOLNIK"), 0) << OstatniBladDanych();
  constexpr int kWiersze = 40;
  for (int i = 1; i <= kWiersze; ++i) {
    ASSERT_TRUE(RecAppend());
    FieldPut(W::Z_RDOK, i % 10);
    FieldPut(W::DATAURODZE, Date::fromYmd(1970, 1, 1) + i);
    FieldPut(W::NAZWISKO, "N" + std::to_string(i));
    RecUnlock();
  }
  int i = 0;
  for (GoTop(); !Eof(); Skip()) {
    ++i;
    EXPECT_EQ(FieldN(W::Z_RDOK), Decimal(i % 10));
    if (i > 30) {
      EXPECT_EQ(FieldD(W::DATAURODZE), Date::fromYmd(1970, 1, 1) + i);
      EXPECT_EQ(AllTrim(FieldC(W::NAZWISKO)), "N" + std::to_string(i));
    }
  }
  EXPECT_EQ(i, kWiersze);
}

KSIEGI_BOTH_BACKENDS(ColumnTest);

}  // namespace
}  // namespace platform
