// The rule table: cells (any, values, ranges, negation, no value), answers merged by name, faulty
// files refused with their line, embedded core files, and execute over the rows of a work area on
// both backends adding into a shared table.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/PlikiRdzenia.h"
#include "platform/expr/DECISIONMATRIX.h"
#include "platform/expr/ExpressionError.h"
#include "platform/testing/DataTest.h"

namespace platform {
namespace {

using Dane = DECISIONMATRIX::Dane;

constexpr const char* kReguly = R"(
# registers and types
INPUT REJESTR TYP_FAKT DATA_OTRZ
RULE 1 - -
  REQUIRE JPK_SPRZ "sprzedaż"
RULE 1 0,20 ..2020-09-30
  REQUIRE NETTO22 "K_19 stary"
RULE 1 0,20 2020-10-01..
  REQUIRE NETTO22 "K_19 nowy" "drugi powód"
  REQUIRE NETTO22 "K_19 nowy"
RULE 2..7 !1,5 -
  REQUIRE JPK_ZAK "zakup"
RULE 5.. 1 -
  REQUIRE JPK_SPRZ "WNT po stronie sprzedaży"
)";

std::vector<std::string> Nazwy(const std::vector<DECISIONMATRIX::Wymaganie>& w) {
  std::vector<std::string> n;
  n.reserve(w.size());
  for (const auto& x : w) n.push_back(x.nazwa);
  return n;
}

TEST(DecisionMatrixTest, AnswersTheRowsOfTheRulesThatFit) {
  DECISIONMATRIX m;
  ASSERT_TRUE(m.loadText(kReguly, "test")) << m.error();
  struct Przypadek {
    int rejestr;
    Value typ;
    Date data;
    std::vector<std::string> nazwy;
  } przypadki[] = {
      {1, 0, Date::fromYmd(2020, 9, 30), {"JPK_SPRZ", "NETTO22"}},
      {1, 20, Date::fromYmd(2020, 10, 1), {"JPK_SPRZ", "NETTO22"}},
      {1, 3, Date::fromYmd(2020, 10, 1), {"JPK_SPRZ"}},
      {1, 0, Date(), {"JPK_SPRZ", "NETTO22"}},  // the empty date sorts first
      {1, Value(), Date(), {"JPK_SPRZ"}},       // no type fits only "-"
      {3, 0, Date(), {"JPK_ZAK"}},
      {3, 1, Date(), {}},
      {5, 1, Date(), {"JPK_SPRZ"}},
      {6, 5, Date(), {}},
      {6, Value(), Date(), {"JPK_ZAK"}},  // a negated cell fits no value
      {8, 0, Date(), {}},
  };
  for (const auto& p : przypadki) {
    Dane dane{{"TYP_FAKT", p.typ}, {"rejestr", p.rejestr}, {"DATA_OTRZ", p.data}};
    EXPECT_EQ(Nazwy(m.whatIsRequired(dane)), p.nazwy) << p.rejestr << " " << p.typ << " " << p.data;
  }
  // Reasons of one name gathered in rule order, each once.
  auto w = m.whatIsRequired({{"REJESTR", 1}, {"TYP_FAKT", 0}, {"DATA_OTRZ", Date::fromYmd(2021, 1, 1)}});
  ASSERT_EQ(w.size(), 2u);
  EXPECT_EQ(w[1].powody, (std::vector<std::string>{"K_19 nowy", "drugi powód"}));
}

TEST(DecisionMatrixTest, AFaultyFileIsRefusedWithItsLine) {
  struct Przypadek {
    const char* tekst;
    const char* wiersz;
  } przypadki[] = {
      {"RULE 1\n", "wiersz 1: RULE przed INPUT"},
      {"INPUT A B\nRULE 1\n", "wiersz 2: reguła ma 1 warunków"},
      {"INPUT A\n  REQUIRE X \"t\"\n", "wiersz 2: REQUIRE poza regułą"},
      {"INPUT A\nRULE 1\nREQUIRE X \"t\n", "wiersz 3: niezamknięty tekst"},
      {"INPUT A\nRULE 1\nADD t[0,1] A\n", "wiersz 3: komórki liczy się od 1"},
      {"INPUT A\nRULE 1\nSET x A +\n", "wiersz 3: niepoprawne wyrażenie"},
      {"INPUT A\nRULE ..\n", "wiersz 2: przedział bez obu końców"},
      {"INPUT A\nWHEN 1\n", "wiersz 2: nieznane słowo WHEN"},
      {"# nic\n", "brak INPUT"},
  };
  for (const auto& p : przypadki) {
    DECISIONMATRIX m;
    EXPECT_FALSE(m.loadText(p.tekst, "plik.text")) << p.tekst;
    EXPECT_NE(m.error().find(p.wiersz), std::string::npos) << m.error();
    EXPECT_TRUE(m.whatIsRequired({{"A", 1}}).empty());
  }
}

TEST(DecisionMatrixTest, ReadsTheFileAtThePathElseTheEmbeddedFileOfThatName) {
  static const PlikRdzenia kPlik("Testy/Reguly.text", "INPUT A\nRULE 1\n REQUIRE WBUDOWANY \"w\"\n");
  DECISIONMATRIX m;
  ASSERT_TRUE(m.load("C:\\Rdzen\\TESTY\\Reguly.text"));
  EXPECT_EQ(Nazwy(m.whatIsRequired({{"A", 1}})), std::vector<std::string>{"WBUDOWANY"});
  EXPECT_FALSE(m.load("/nie/ma/Testy/Reguly.text", false));
  EXPECT_FALSE(m.load("/nie/ma/InneReguly.text"));
  EXPECT_FALSE(m.load("/nie/ma/xTesty/Reguly.text"));  // a name ends at a folder's edge

  const auto folder = std::filesystem::temp_directory_path() / "decisionmatrix-test";
  std::filesystem::create_directories(folder / "Testy");
  std::ofstream(folder / "Testy" / "Reguly.text") << "INPUT A\nRULE 1\n REQUIRE Z_PLIKU \"p\"\n";
  ASSERT_TRUE(m.load((folder / "Testy" / "Reguly.text").string()));
  EXPECT_EQ(Nazwy(m.whatIsRequired({{"A", 1}})), std::vector<std::string>{"Z_PLIKU"});
  std::filesystem::remove_all(folder);
}

class DecisionMatrixDataTest : public testing::DataTest {
 protected:
  static void SetUpTestSuite() {
    AddTables("TABLE TREGUL YEAR\nREJESTR N 2\nTYP_FAKT N 2\nNETTO22 N 15 2\nVAT22 N 15 2\nEND\n");
  }
};

TEST_P(DecisionMatrixDataTest, ExecuteAddsEachRowIntoTheSharedTableAndSetsVariables) {
  DECISIONMATRIX m;
  ASSERT_TRUE(m.loadText(R"(
INPUT REJESTR TYP_FAKT
RULE 1 -
  ADD aTabela[1,2] NETTO22
  ADD aTabela[1,3] VAT22 * WSP_SPVAT
  SET sprzedaz .T.
RULE 2.. !1
  ADD aTabela[2,2] NETTO22 + VAT22
)",
                         "sumy"))
      << m.error();
  ASSERT_GT(OtworzZbior("TREGUL"), 0);
  struct Wiersz {
    int rejestr, typ;
    const char *netto, *vat;
  } wiersze[] = {{1, 0, "100.10", "23.02"},
                 {1, 1, "10", "2.30"},
                 {5, 0, "50", "4"},
                 {5, 1, "70", "0"},
                 {0, 0, "9", "1"}};
  for (const auto& w : wiersze) {
    ASSERT_TRUE(RecAppend());
    FieldPut("REJESTR", w.rejestr);
    FieldPut("TYP_FAKT", w.typ);
    FieldPut("NETTO22", Decimal::parse(w.netto));
    FieldPut("VAT22", Decimal::parse(w.vat));
    RecUnlock();
  }
  Value tabela(Array{Value(Array{"sprzedaż", Decimal(0), Decimal(0)}),
                     Value(Array{"zakupy", Decimal(0), Decimal(0)})});
  m.ustaw("aTabela", tabela);
  m.ustaw("WSP_SPVAT", Decimal::parse("0.5"));
  m.defaultValue = Decimal(0);
  std::vector<Value> odpowiedzi;
  for (GoTop(); !Eof(); Skip()) odpowiedzi.push_back(m.execute());
  EXPECT_EQ(odpowiedzi, (std::vector<Value>{true, true, true, Decimal(0), Decimal(0)}));
  const Array& t = tabela.asArray();
  EXPECT_EQ(t[0].asArray()[1], Value(Decimal::parse("110.10")));
  EXPECT_EQ(t[0].asArray()[2], Value(Decimal::parse("12.66")));
  EXPECT_EQ(t[1].asArray()[1], Value(Decimal(54)));
  EXPECT_EQ(m.zmienna("SPRZEDAZ"), Value(true));
  ZamknijZbior();
}

TEST_P(DecisionMatrixDataTest, ExecuteRefusesACellThatIsNotThereAndANameThatIsNothing) {
  ASSERT_GT(OtworzZbior("TREGUL"), 0);
  ASSERT_TRUE(RecAppend());
  FieldPut("REJESTR", 1);
  RecUnlock();
  GoTop();
  DECISIONMATRIX poza;
  ASSERT_TRUE(poza.loadText("INPUT REJESTR\nRULE 1\nADD t[3,1] NETTO22\n", "x"));
  poza.ustaw("t", Value(Array{Value(Array{Decimal(0)})}));
  EXPECT_THROW(poza.execute(), ExpressionError);
  DECISIONMATRIX nieznana;
  ASSERT_TRUE(nieznana.loadText("INPUT REJESTR\nRULE 1\nSET x BRAK_TAKIEJ\n", "x"));
  EXPECT_THROW(nieznana.execute(), ExpressionError);
  ZamknijZbior();
}

KSIEGI_BOTH_BACKENDS(DecisionMatrixDataTest);

}  // namespace
}  // namespace platform
