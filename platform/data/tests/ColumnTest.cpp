// Column handles of the generated dictionary headers on both backends: each read finds its column in
// whichever layout the selected area has, also when areas of different layouts take turns or an area
// number is reused; a layout without the column is refused by name.
#include <gtest/gtest.h>

#include "platform/core/Text.h"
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
  for (auto dzialanie : {+[] { FieldGet(W::NAZWISKO); }, +[] {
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

KSIEGI_BOTH_BACKENDS(ColumnTest);

}  // namespace
}  // namespace platform
