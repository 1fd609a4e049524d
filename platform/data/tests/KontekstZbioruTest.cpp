// The one guard of work areas on both backends: whatever it opened is closed and the caller's area
// selected again when the operation throws, and closing one guard's query leaves another's open.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "TestTables.h"
#include "platform/core/Text.h"
#include "platform/data/Areas.h"

namespace platform::data::tests {
namespace {

class KontekstZbioruTest : public DaneTest {
 protected:
  void SetUp() override {
    DaneTest::SetUp();
    if (IsSkipped()) return;
    mine_ = OtworzZbior("TKLIENT");
    ASSERT_GT(mine_, 0);
    for (const char* skrot : {"ALFA", "BETA"}) {
      ASSERT_TRUE(RecAppend());
      FieldPut("NAZWA_SKR", skrot);
      RecUnlock();
    }
    ASSERT_GT(OtworzZbior(root() + "2024/TDZIENNIK"), 0);
    ZamknijZbior();
    Wybierz(mine_);
  }
  int mine_ = 0;
};

TEST_P(KontekstZbioruTest, WhatTheGuardOpenedIsClosedWhenTheOperationThrows) {
  struct Przypadek {
    const char* nazwa;
    std::function<bool(KontekstZbioru&)> otworz;
  };
  const Przypadek przypadki[] = {
      {"zapytanie",
       [](KontekstZbioru& k) { return k.zapytanie("FROM TKLIENT WHERE NAZWA_SKR>={1}", {"A"}); }},
      {"tabela", [](KontekstZbioru& k) { return k.otworz("TKLIENT"); }},
      {"tabela roku", [](KontekstZbioru& k) { return k.otworz("TDZIENNIK", 10, 2024); }},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.nazwa);
    int otwarty = 0;
    try {
      KontekstZbioru k;
      ASSERT_TRUE(p.otworz(k));
      otwarty = k.obszar();
      EXPECT_EQ(Wybrany(), otwarty);
      throw std::runtime_error("przerwane");
    } catch (const std::runtime_error&) {
    }
    ASSERT_GT(otwarty, 0);
    EXPECT_EQ(AreaAt(otwarty), nullptr);
    EXPECT_EQ(CurrentQuery(), 0);
    EXPECT_EQ(Wybrany(), mine_);
  }
}

TEST_P(KontekstZbioruTest, EachGuardClosesItsOwnQuery) {
  KontekstZbioru pierwszy;
  ASSERT_TRUE(pierwszy.zapytanie("FROM TKLIENT WHERE NAZWA_SKR>={1} ORDER BY NAZWA_SKR", {"A"}));
  {
    KontekstZbioru drugi;
    ASSERT_TRUE(drugi.zapytanie("FROM TKLIENT WHERE NAZWA_SKR={1}", {"BETA"}));
    pierwszy.zamknij();  // opened first, closed first: the later query stays
    EXPECT_EQ(Wybrany(), mine_);
    drugi.wybierz();
    EXPECT_EQ(AllTrim(FieldC("NAZWA_SKR")), "BETA");
    EXPECT_EQ(CurrentQuery(), drugi.obszar());
  }
  // drugi was made while the first query was selected; that area is gone, so none is selected.
  EXPECT_EQ(CurrentQuery(), 0);
  EXPECT_EQ(Wybrany(), 0);
  Wybierz(mine_);
  // A walk of the rows, and nothing opened for a query without rows.
  KontekstZbioru k;
  ASSERT_TRUE(k.zapytanie("FROM TKLIENT WHERE NAZWA_SKR>={1} ORDER BY NAZWA_SKR", {"A"}));
  std::string widziane;
  while (k.nastepny()) widziane += AllTrim(FieldC("NAZWA_SKR")) + " ";
  EXPECT_EQ(widziane, "ALFA BETA ");
  EXPECT_FALSE(k.zapytanie("FROM TKLIENT WHERE NAZWA_SKR={1}", {"GAMMA"}));
  EXPECT_FALSE(k.otwarty());
  EXPECT_EQ(Wybrany(), mine_);
}

TEST_P(KontekstZbioruTest, AQueryLeftOpenForTheCallerIsTakenOver) {
  // A function that leaves its query open for its caller, as XQLDOKUMENTKSIEGOWY does.
  const auto zostawia = [] { return Xql("FROM TKLIENT WHERE NAZWA_SKR={1}", {"BETA"}); };
  {
    KontekstZbioru k;
    ASSERT_TRUE(zostawia());
    ASSERT_TRUE(k.przejmij());
    EXPECT_EQ(AllTrim(FieldC("NAZWA_SKR")), "BETA");
    EXPECT_FALSE(k.przejmij()) << "the guard's own query is no other";
  }
  EXPECT_EQ(CurrentQuery(), 0);
  EXPECT_EQ(Wybrany(), mine_);
  // A guard made after the call: the area selected before the query comes back all the same.
  ASSERT_TRUE(zostawia());
  {
    KontekstZbioru k;
    ASSERT_TRUE(k.przejmij());
  }
  EXPECT_EQ(CurrentQuery(), 0);
  EXPECT_EQ(Wybrany(), mine_);
  KontekstZbioru pusty;
  EXPECT_FALSE(pusty.przejmij());
  EXPECT_EQ(Wybrany(), mine_);
}

TEST_P(KontekstZbioruTest, TheCallersAreaComesBackOnEveryPath) {
  const int inny = OtworzZbior("TKLIENT");
  Wybierz(mine_);
  try {
    KontekstZbioru k;
    Wybierz(inny);
    throw std::runtime_error("przerwane");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(Wybrany(), mine_);
  {
    // The caller's own area closed inside: nothing is selected, and leaving does not fail.
    KontekstZbioru k;
    ZamknijZbior();
  }
  EXPECT_EQ(Wybrany(), 0);
}

KSIEGI_BOTH_BACKENDS(KontekstZbioruTest);

}  // namespace
}  // namespace platform::data::tests
