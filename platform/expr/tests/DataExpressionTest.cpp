// Expressions over the data layer's work areas, on both backends: the current row's fields, table
// filters of the year-folder backend, another area selected, failures on some rows, macro texts.
#include <gtest/gtest.h>

#include "platform/data/FilterCompiler.h"
#include "platform/expr/BlokPola.h"
#include "platform/expr/Expression.h"
#include "platform/expr/FunctionRegistry.h"
#include "platform/services/Diagnostyka.h"
#include "platform/testing/DataTest.h"

namespace platform {
namespace {

constexpr const char* kTables = R"(
TABLE TEWID YEAR
OZN_VAT  C 5
KONTO    N 5
DATA     D
ZLY_DLUG L
INDEX 1 KONTO
END

TABLE TINNA YEAR
OPIS     C 10
KONTO    N 5
END
)";

class DataExpressionTest : public testing::DataTest {
 protected:
  static void SetUpTestSuite() { AddTables(kTables); }

  void SetUp() override {
    DataTest::SetUp();
    if (IsSkipped()) return;
    ASSERT_GT(OtworzZbior("TEWID"), 0);
    dopisz("FP", 401, 15, false);
    dopisz(" FP", 300, 20, false);
    dopisz("WEW", 402, 1, true);
    dopisz("", 0, 2, false);
    dopisz("FP", 499, 31, false);
    UstawPorzadek(1);
  }

  void dopisz(const char* oznaczenie, int konto, int dzien, bool zlyDlug) {
    ASSERT_TRUE(RecAppend());
    FieldPut("OZN_VAT", oznaczenie);
    FieldPut("KONTO", konto);
    FieldPut("DATA", Date::fromYmd(2024, 10, dzien));
    FieldPut("ZLY_DLUG", zlyDlug);
    RecUnlock();
  }

  // The accounts of the rows the selected area shows, in order.
  static std::vector<long long> konta() {
    std::vector<long long> seen;
    for (GoTop(); !Eof(); Skip()) seen.push_back(FieldN("KONTO").toLongLong());
    return seen;
  }
};

TEST_P(DataExpressionTest, ReadsTheCurrentRowOfTheSelectedArea) {
  const Expression e =
      Expression::compile("IIf(AllTrim(FIELD->OZN_VAT) == 'FP' .AND. tewid->KONTO >= 400, DToS(DATA), '-')");
  const Expression recNo = Expression::compile("XqlRecNo()");
  std::vector<std::string> seen;
  for (GoTop(); !Eof(); Skip()) {
    seen.push_back(e.evaluate().asText());
    EXPECT_EQ(recNo.evaluate(), Value(RecNo()));
  }
  // In the KONTO order: 0, 300, 401, 402, 499.
  EXPECT_EQ(seen, (std::vector<std::string>{"-", "-", "20241015", "-", "20241031"}));
}

TEST_P(DataExpressionTest, FiltersTheArea) {
  const char* const filter = "AllTrim(OZN_VAT) == 'FP' .AND. KONTO >= 400 .AND. .NOT. ZLY_DLUG";
  if (isSql()) {
    UstawFiltr(KompilujFiltr(filter));  // SQL tables take SQL conditions as text
  } else {
    UstawFiltr(filter);
  }
  EXPECT_EQ(konta(), (std::vector<long long>{401, 499}));
  UstawFiltr("");
  EXPECT_EQ(konta().size(), 5u);
}

// The comparisons an index may answer are handed to the engine beside the filter: the rows are those
// of the filter alone, at the edges of a bound, with an empty date and a fractional value too.
TEST_P(DataExpressionTest, AFilterGivesTheSameRowsWhateverTheEngineIsHanded) {
  if (isSql()) GTEST_SKIP() << "SQL tables take SQL conditions";
  ASSERT_TRUE(RecAppend());  // KONTO 7, no date
  FieldPut("KONTO", 7);
  RecUnlock();
  const char* const filters[] = {
      "KONTO == 401",
      "KONTO = 401",
      "KONTO < 401",
      "KONTO <= 401",
      "401 > KONTO",
      "KONTO > -1",
      "KONTO >= 400.5",
      "KONTO == 400.9999",
      "KONTO <= 400.5",
      "KONTO == 0",
      "KONTO < 0.4",
      "tewid->KONTO >= 402",
      "FIELD->KONTO > 300 .AND. KONTO < 499",
      "KONTO >= 400 .OR. ZLY_DLUG",
      ".NOT. KONTO < 400",
      "DATA < 0d20241015",
      "DATA >= 0d20241015",
      "DATA == 0d20241002",
      "DATA > 0d20241001 .AND. KONTO > 0",
      "KONTO >= 401 .AND. KONTO <= 401",
  };
  auto compare = [&](const char* when) {
    for (int order : {1, 0}) {  // the index's own order, and one the index's answer must be sorted into
      UstawPorzadek(order);
      for (const char* filter : filters) {
        UstawFiltr(KompilujFiltr(filter));  // the filter alone, nothing handed to the engine
        const std::vector<long long> alone = konta();
        UstawFiltr(filter);
        EXPECT_EQ(konta(), alone) << filter << ", order " << order << ", " << when;
      }
    }
  };
  compare("every row of a few passing");  // the bounds tested in the order's scan
  {
    Transakcja t;
    for (int konto = 1000; konto < 1100; ++konto) dopisz("ZZ", konto, 3, false);
    t.commit();
  }
  compare("a few of many rows passing");  // the index answers the bounds
}

TEST_P(DataExpressionTest, AMalformedFilterIsRefusedWhenSet) {
  if (isSql()) {  // SQL tables take SQL conditions: the server refuses them
    EXPECT_THROW(UstawFiltr("KONTO >="), DataError);
    EXPECT_THROW(UstawFiltr("NIEMA = 1"), DataError);
  } else {
    EXPECT_THROW(UstawFiltr("KONTO >="), ExpressionError);
    EXPECT_THROW(UstawFiltr("NIEMA == 1"), ExpressionError);
  }
  // the filter refused leaves the area unfiltered
  EXPECT_EQ(konta().size(), 5u);
}

TEST_P(DataExpressionTest, ARowThatFailsDoesNotPassAndIsReportedOnce) {
  Diagnostyka::wyczyscWpisy();
  UstawFiltr(KompilujFiltr("1000 / KONTO > 2"));  // the row with KONTO 0 divides by zero
  EXPECT_EQ(konta(), (std::vector<long long>{300, 401, 402, 499}));
  konta();
  const auto lines = Diagnostyka::ostatnieWpisy();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("Dzielenie przez zero"), std::string::npos) << lines[0];
}

TEST_P(DataExpressionTest, AnotherSelectedAreaIsReadByItsOwnPositions) {
  const int ewid = Wybrany();
  const Expression e = Expression::compile("KONTO * 2");
  ASSERT_GT(OtworzZbior("TINNA"), 0);  // KONTO is its second column, not the TEWID one's
  ASSERT_TRUE(RecAppend());
  FieldPut("OPIS", "inna");
  FieldPut("KONTO", 21);
  RecUnlock();
  GoTop();
  EXPECT_EQ(e.evaluate(), Value(42));
  Wybierz(ewid);
  GoBottom();
  EXPECT_EQ(e.evaluate(), Value(998));
  const Expression zla = Expression::compile("OZN_VAT");
  ASSERT_GT(OtworzZbior("TINNA"), 0);
  EXPECT_EQ(zla.tryEvaluate("brak"), Value("brak"));  // TINNA has no OZN_VAT: reported, neutral value
}

TEST_P(DataExpressionTest, MacroTextsCallRegisteredFunctions) {
  int wybrano = 0;
  const FunctionRegistrar fn{{{"WybierzTaFirme", 0, 1, [&](const Args& a) -> Value {
                                 wybrano += a[0].isNil() ? 1 : 10;
                                 return true;
                               }}}};
  ZamknijZbior();  // a macro text needs no work area
  EXPECT_EQ(EvaluateText("WybierzTaFirme(.T.)"), Value(true));
  EXPECT_EQ(EvaluateText("WybierzTaFirme()"), Value(true));
  EXPECT_EQ(wybrano, 11);
  EXPECT_EQ(TryEvaluateText("NowyRok()", false), Value(false));
}

TEST_P(DataExpressionTest, ColumnBlocksGiveTheValueOrTheTypesNeutralValue) {
  Diagnostyka::wyczyscWpisy();
  auto pole = BlokPola("OZN_VAT", "C");
  auto wyrazenie = BlokPola("Str(1000 / KONTO, 5)", "C");  // fails on the row with KONTO 0
  auto brak = BlokPola("NIEMA", "N");
  std::vector<Value> seen;
  for (GoTop(); !Eof(); Skip()) {
    seen.push_back(pole());
    seen.push_back(wyrazenie());
    seen.push_back(brak());
  }
  const std::vector<Value> expected = {"     ", "",      0,       " FP  ", "    3", 0,       "FP   ", "    2",
                                       0,       "WEW  ", "    2", 0,       "FP   ", "    2", 0};
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(Diagnostyka::ostatnieWpisy().size(), 2u);  // each failing block once
}

KSIEGI_BOTH_BACKENDS(DataExpressionTest);

}  // namespace
}  // namespace platform
