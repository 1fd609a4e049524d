// A copy plan between areas: the columns matched by name, the ones left out, a source of another
// layout (a query's) matched afresh, a refusal at EOF.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestTables.h"
#include "platform/core/Text.h"
#include "platform/data/KopiaRekordu.h"

namespace platform::data::tests {
namespace {

class KopiaRekorduTest : public DaneTest {};

TEST_P(KopiaRekorduTest, CopiesByNameFromTablesAndQueriesLeavingColumnsOut) {
  const int dziennik = OtworzZbior("TDZIENNIK");
  ASSERT_GT(dziennik, 0);
  for (const auto& [numer, kwota] : {std::pair{"FV/1", "12.30"}, std::pair{"FV/2", "-4.05"}}) {
    ASSERT_TRUE(RecAppend());
    FieldPut("NUMER_DOK", numer);
    FieldPut("NAZWA_SKR", "ACME");
    FieldPut("MIES_KS", 3);
    FieldPut("KWOTA", Decimal::parse(kwota));
    FieldPut("UWAGI", "uwaga");
    FieldPut("KURS", Decimal::parse("4.3"));  // the target has no such column
    RecUnlock();
  }
  const int wpisy = OtworzZbior("TWPISY");
  ASSERT_GT(wpisy, 0);
  KopiaRekordu kopia({"uwagi"});
  Wybierz(dziennik);
  UstawPorzadek(0);
  GoTop();
  ASSERT_TRUE(kopia.kopiuj(dziennik, wpisy));
  EXPECT_EQ(Wybrany(), dziennik);  // the copy is current and locked in the target, not selected
  Wybierz(wpisy);
  FieldPut("ZAKS", true);
  RecUnlock();
  {
    // Another layout: a query of fewer columns in another order.
    KontekstZbioru q;
    ASSERT_TRUE(q.zapytanie("SELECT KWOTA, NUMER_DOK, UWAGI FROM TDZIENNIK WHERE NUMER_DOK={1}", {"FV/2"}));
    ASSERT_TRUE(kopia.kopiuj(Wybrany(), wpisy));
    Wybierz(wpisy);
    RecUnlock();
  }
  Wybierz(dziennik);
  GoBottom();
  ASSERT_TRUE(kopia.kopiuj(dziennik, wpisy));
  Wybierz(wpisy);
  RecUnlock();
  Wybierz(dziennik);
  Skip(1);
  ASSERT_TRUE(Eof());
  EXPECT_FALSE(kopia.kopiuj(dziennik, wpisy));

  Wybierz(wpisy);
  UstawPorzadek(0);
  GoTop();
  struct Oczekiwany {
    const char* numer;
    const char* skrot;
    const char* kwota;
    bool zaks;
  };
  for (const Oczekiwany& o : {Oczekiwany{"FV/1", "ACME", "12.3", true}, Oczekiwany{"FV/2", "", "-4.05", false},
                              Oczekiwany{"FV/2", "ACME", "-4.05", false}}) {
    ASSERT_FALSE(Eof());
    EXPECT_EQ(AllTrim(FieldC("NUMER_DOK")), o.numer);
    EXPECT_EQ(AllTrim(FieldC("NAZWA_SKR")), o.skrot);
    EXPECT_EQ(FieldN("KWOTA"), Decimal::parse(o.kwota));
    EXPECT_EQ(FieldN("MIES_KS"), Decimal(o.skrot[0] ? 3 : 0));
    EXPECT_EQ(FieldC("UWAGI"), "");
    EXPECT_EQ(FieldL("ZAKS"), o.zaks);
    EXPECT_EQ(FieldN("ROK"), Decimal(host().RokKsiegowy));
    Skip(1);
  }
  EXPECT_TRUE(Eof());
}

// A text is left out only when blank to its full width: one character after leading blanks, wherever
// it falls, is copied.
TEST_P(KopiaRekorduTest, TextsAfterLeadingBlanksAreCopied) {
  const int dziennik = OtworzZbior("TDZIENNIK");
  ASSERT_GT(dziennik, 0);
  struct Przypadek {
    std::string numer, skrot;
  };
  const std::vector<Przypadek> przypadki{{std::string(10, ' ') + "X", std::string(9, ' ') + "Q"},
                                         {std::string(18, ' ') + "Z", "A"},
                                         {std::string(19, ' ') + "W", std::string(14, ' ') + "B"},
                                         {"", ""}};
  for (const Przypadek& p : przypadki) {
    ASSERT_TRUE(RecAppend());
    FieldPut("NUMER_DOK", p.numer);
    FieldPut("NAZWA_SKR", p.skrot);
    RecUnlock();
  }
  const int wpisy = OtworzZbior("TWPISY");
  ASSERT_GT(wpisy, 0);
  KopiaRekordu kopia;
  Wybierz(dziennik);
  UstawPorzadek(0);
  for (GoTop(); !Eof(); Skip(1)) {
    ASSERT_TRUE(kopia.kopiuj(dziennik, wpisy));
    Wybierz(wpisy);
    RecUnlock();
    Wybierz(dziennik);
  }
  Wybierz(wpisy);
  UstawPorzadek(0);
  GoTop();
  for (const Przypadek& p : przypadki) {
    ASSERT_FALSE(Eof());
    EXPECT_EQ(RTrim(FieldC("NUMER_DOK")), p.numer);
    EXPECT_EQ(RTrim(FieldC("NAZWA_SKR")), p.skrot);
    Skip(1);
  }
  EXPECT_TRUE(Eof());
}

KSIEGI_BOTH_BACKENDS(KopiaRekorduTest);

}  // namespace
}  // namespace platform::data::tests
