// A copy plan between areas: the columns matched by name, the ones left out, a source of another
// layout (a query's) matched afresh, a refusal at EOF; each kind of source a row is read from (a page, a
// value put or written since, a row being appended, a query's cursor, rows kept in memory, a page that
// left cells out) copied as CopyRecord copies it, into columns of the same and of other types, of a table
// and of a work table (whose rows keep the cells where the source's page stores them until sent).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TestTables.h"
#include "platform/core/Text.h"
#include "platform/data/KopiaRekordu.h"
#include "platform/data/StatementCounts.h"
#include "platform/data/ZapamietaneWiersze.h"

namespace platform::data::tests {
namespace {

// Targets whose columns of the journal's names are of other types or sizes: a padded text into a memo, a
// memo into a text, more decimals; and single columns too narrow for some values.
constexpr const char* kInneTypy = R"(
TABLE TKOPIA YEAR
NUMER_DOK  C 20
NAZWA_SKR  M
DATA       D
MIES_KS    N 2
KWOTA      N 14 4
UWAGI      C 30
ZAKS       L
KURS       N 12 4
END

TABLE TKROTKI YEAR
NUMER_DOK  C 8
END

TABLE TMIEJSCA YEAR
KURS       N 6 1
END

TABLE TTEKST YEAR
DZIEN      C 2
END

)";

// A work table of the columns of a year table (its year's aside).
std::string RoboczaJak(const std::string& tabela) {
  std::string tekst = "TABLE " + tabela + "W YEAR WORK\n";
  for (const ColumnDef& c : XdlTable(tabela).columns) {
    if (c.name == "ROK") continue;
    tekst += c.name + " " + c.type;
    if (c.type == 'C' || c.type == 'N') tekst += " " + std::to_string(c.width);
    if (c.type == 'N') tekst += " " + std::to_string(c.decimals);
    tekst += "\n";
  }
  return tekst + "END\n";
}

class KopiaRekorduTest : public DaneTest {
 protected:
  static void SetUpTestSuite() {
    DaneTest::SetUpTestSuite();
    AddTables(kInneTypy);
    AddTables(RoboczaJak("TKOPIA") + RoboczaJak("TWPISY"));
  }

  struct Dokument {
    std::string numer, skrot;
    Date data;
    int miesiac = 0;
    const char* kwota = "0";
    std::string uwagi;
    bool zaks = false;
    const char* kurs = "0";
  };
  static void dopisz(const Dokument& d) {
    ASSERT_TRUE(RecAppend());
    FieldPut("NUMER_DOK", d.numer);
    FieldPut("NAZWA_SKR", d.skrot);
    FieldPut("DATA", d.data);
    FieldPut("MIES_KS", d.miesiac);
    FieldPut("KWOTA", Decimal::parse(d.kwota));
    FieldPut("UWAGI", d.uwagi);
    FieldPut("ZAKS", d.zaks);
    FieldPut("KURS", Decimal::parse(d.kurs));
    RecUnlock();
  }
  // Every column of the selected area's current row but its ID.
  static std::vector<Value> wiersz(const std::string& tabela) {
    std::vector<Value> out;
    for (const ColumnDef& c : XdlTable(tabela).columns) out.push_back(FieldGet(c.name));
    return out;
  }
  // The source area's current row copied by the plan and by CopyRecord into the target, and by the plan
  // into a work table of the target's columns (robocza, when given): the rows written are the same in
  // every column, as read before they are sent and after. Answers the plan's row; the source stays
  // selected.
  static std::vector<Value> jakCopyRecord(KopiaRekordu& kopia, int zrodlo, int cel, const std::string& tabela,
                                          int robocza = 0) {
    std::vector<Value> wiersze[3];
    for (int sposob = 0; sposob < (robocza ? 3 : 2); ++sposob) {
      const int doKtorej = sposob == 2 ? robocza : cel;
      Wybierz(zrodlo);
      EXPECT_TRUE(sposob == 1 ? CopyRecord(zrodlo, cel) : kopia.kopiuj(zrodlo, doKtorej));
      Wybierz(doKtorej);
      wiersze[sposob] = wiersz(tabela);
      RecUnlock();
      EXPECT_EQ(wiersz(tabela), wiersze[sposob]);
      EXPECT_TRUE(GoTo(RecNo()));  // and as read back from the engine
      EXPECT_EQ(wiersz(tabela), wiersze[sposob]);
    }
    EXPECT_EQ(wiersze[0], wiersze[1]);
    if (robocza) {
      EXPECT_EQ(wiersze[2], wiersze[1]);
    }
    Wybierz(zrodlo);
    return wiersze[0];
  }
};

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
  for (const Oczekiwany& o :
       {Oczekiwany{"FV/1", "ACME", "12.3", true}, Oczekiwany{"FV/2", "", "-4.05", false},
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

TEST_P(KopiaRekorduTest, CopiesEveryKindOfSourceAsCopyRecordDoes) {
  const int dziennik = OtworzZbior("TDZIENNIK");
  ASSERT_GT(dziennik, 0);
  const std::vector<Dokument> dokumenty{
      {"FV/1", "ACME", Date::fromYmd(2024, 3, 1), 3, "12.30", "uwaga", true, "4.3"},
      {"FV/2", "", Date(), 0, "0", "", false, "0"},
      {"Zażółć/3", "GĘŚ", Date::fromYmd(2024, 12, 31), 12, "-4.05", "gęślą jaźń", false, "0.0001"},
      {std::string(20, 'N'), std::string(15, 'S'), Date::fromYmd(2024, 1, 2), 1, "9999999.99",
       std::string(30, 'u'), true, "12345.6789"}};
  for (const Dokument& d : dokumenty) dopisz(d);
  const int kopie = OtworzZbior("TKOPIA");
  const int wpisy = OtworzZbior("TWPISY");
  const int kopieRobocze = OtworzZbior("TKOPIAW");
  const int wpisyRobocze = OtworzZbior("TWPISYW");
  ASSERT_GT(kopie, 0);
  ASSERT_GT(wpisy, 0);
  ASSERT_GT(kopieRobocze, 0);
  ASSERT_GT(wpisyRobocze, 0);
  KopiaRekordu kopia, doWpisow;
  auto oba = [&](const char* zrodlo) {
    SCOPED_TRACE(zrodlo);
    jakCopyRecord(doWpisow, Wybrany(), wpisy, "TWPISY", wpisyRobocze);
    return jakCopyRecord(kopia, Wybrany(), kopie, "TKOPIA", kopieRobocze);
  };
  const size_t kwota = 4, uwagi = 5, skrot = 1;  // positions in TKOPIA

  Wybierz(dziennik);
  UstawPorzadek(0);
  for (GoTop(); !Eof(); Skip(1)) oba("a table's row");

  // Values put and not yet written, and values written since the row was read, win over the row read:
  // a filled cell emptied, an empty one filled.
  GoTop();
  ASSERT_TRUE(RecLock());
  FieldPut("NAZWA_SKR", "");
  FieldPut("KWOTA", Decimal::parse("99.99"));
  std::vector<Value> w = oba("values put");
  EXPECT_EQ(w[skrot], Value(std::string(15, ' ')));  // a padded blank text, as CopyRecord gives a memo
  EXPECT_EQ(w[kwota], Value(Decimal::parse("99.99")));
  RecUnlock();
  w = oba("values written");
  EXPECT_EQ(w[kwota], Value(Decimal::parse("99.99")));
  Skip(1);
  ASSERT_TRUE(RecLock());
  FieldPut("UWAGI", "dopisana");
  EXPECT_EQ(RTrim(oba("a value put in an empty cell")[uwagi].asText()), "dopisana");
  RecUnlock();

  // A row being appended: its values put are all it has.
  ASSERT_TRUE(RecAppend());
  FieldPut("NUMER_DOK", "FV/5");
  FieldPut("KURS", Decimal::parse("1.5"));
  w = oba("a row being appended");
  EXPECT_EQ(RTrim(w[0].asText()), "FV/5");
  EXPECT_EQ(w[kwota], Value(Decimal()));
  RecUnlock();

  {
    // A query's rows: of the table's columns, and a computed one read by its stored type.
    KontekstZbioru q;
    ASSERT_TRUE(
        q.zapytanie("SELECT NUMER_DOK, UWAGI, KWOTA*2 AS KWOTA, DATA FROM TDZIENNIK ORDER BY NUMER_DOK"));
    do {
      oba("a query's row");
    } while (q.nastepny());
  }

  // Rows kept in memory, handed out as a query's.
  ZapamietaneWiersze wiersze;
  std::vector<size_t> numery;
  Wybierz(dziennik);
  for (GoTop(); !Eof(); Skip(1)) numery.push_back(wiersze.zapamietaj());
  {
    KontekstZbioru q;
    ASSERT_TRUE(wiersze.otworz({numery.rbegin(), numery.rend()}));
    ASSERT_TRUE(q.przejmij());
    while (q.nastepny()) oba("a kept row");
  }
}

// A walk copies a row's cells out of the engine only for the columns read so far: a copy at a row of a
// page that left its cells out reads the row whole, and the walk keeps the copied columns from then on.
TEST_P(KopiaRekorduTest, AWalkThatLeftCellsOutCopiesWholeRowsAndKeepsTheirColumns) {
  const int dziennik = OtworzZbior("TDZIENNIK");
  ASSERT_GT(dziennik, 0);
  for (int i = 1; i <= 60; ++i)
    dopisz({"FV/" + std::to_string(i), "K" + std::to_string(i % 7), Date::fromYmd(2024, 1 + i % 12, 1),
            1 + i % 12, i % 3 ? "10.01" : "0", i % 2 ? "u" : "", i % 2 == 0, "0"});
  const int wpisy = OtworzZbior("TWPISY");
  ASSERT_GT(wpisy, 0);
  KopiaRekordu kopia;
  Wybierz(dziennik);
  UstawPorzadek(0);
  int i = 0;
  for (GoTop(); i < 20; Skip(1), ++i) ASSERT_EQ(RTrim(FieldC("NUMER_DOK")), "FV/" + std::to_string(i + 1));
  const auto przed = CountedStatements();
  for (; !Eof(); Skip(1)) {
    ++i;
    ASSERT_TRUE(kopia.kopiuj(dziennik, wpisy));
    Wybierz(wpisy);
    RecUnlock();
    const std::vector<Value> w = wiersz("TWPISY");
    Wybierz(dziennik);
    EXPECT_EQ(RTrim(w[0].asText()), "FV/" + std::to_string(i));
    EXPECT_EQ(RTrim(w[1].asText()), "K" + std::to_string(i % 7));
    EXPECT_EQ(w[5], Value(Decimal::parse(i % 3 ? "10.01" : "0")));
    EXPECT_EQ(w[6], Value(i % 2 ? "u" : ""));
  }
  EXPECT_EQ(i, 60);
  // The row read whole, the walk's rows read again with the copied columns; not a statement a row.
  EXPECT_LE(CountedStatements().since(przed).sent("TDZIENNIK"), 4);
}

// A value the target's column cannot take is refused as CopyRecord refuses it, and no row is written.
TEST_P(KopiaRekorduTest, RefusesTheValuesCopyRecordRefuses) {
  const int dziennik = OtworzZbior("TDZIENNIK");
  ASSERT_GT(dziennik, 0);
  dopisz({"FV/2024/000001", "ACME", Date::fromYmd(2024, 3, 1), 3, "1", "", false, "4.25"});
  struct Przypadek {
    const char* tabela;
    const char* dlaczego;
  };
  for (const Przypadek& p : {Przypadek{"TKROTKI", "a text longer than the target's width"},
                             Przypadek{"TMIEJSCA", "more decimals than the target's"},
                             Przypadek{"TTEKST", "a number into a text column, even 0"}}) {
    SCOPED_TRACE(p.dlaczego);
    const int cel = OtworzZbior(p.tabela);
    ASSERT_GT(cel, 0);
    std::string bledy[2];
    KopiaRekordu kopia;
    for (int sposob = 0; sposob < 2; ++sposob) {
      Wybierz(dziennik);
      GoTop();
      try {
        if (sposob == 0)
          kopia.kopiuj(dziennik, cel);
        else
          CopyRecord(dziennik, cel);
        ADD_FAILURE() << "copied";
      } catch (const DataError& e) {
        bledy[sposob] = e.what();
      }
      Wybierz(cel);
      RecUnlock();
      EXPECT_EQ(LastRec(), 0);
    }
    EXPECT_FALSE(bledy[0].empty());
    EXPECT_EQ(bledy[0], bledy[1]);
    Wybierz(cel);
    ZamknijZbior();
  }
}

std::string Powtorz(const std::string& tekst, int razy) {
  std::string out;
  for (int i = 0; i < razy; ++i) out += tekst;
  return out;
}

// A cell its page hands other than as it was put (a number in a text column, a text padded or longer than
// its column, a number of more decimals, all written past put) between columns of the same types and sizes
// is stored or refused as CopyRecord stores or refuses it.
TEST_P(KopiaRekorduTest, CellsNotAsTheyWerePutAreCheckedAsCopyRecordChecksThem) {
  const int dziennik = OtworzZbior("TDZIENNIK");
  const int wpisy = OtworzZbior("TWPISY");  // the journal's columns of the same types and sizes
  const int wpisyRobocze = OtworzZbior("TWPISYW");
  ASSERT_GT(dziennik, 0);
  ASSERT_GT(wpisy, 0);
  ASSERT_GT(wpisyRobocze, 0);
  struct Przypadek {
    const char* opis;
    const char* kolumna;
    Value zapisana;  // written by a statement of its own, not through put
  };
  const std::vector<Przypadek> przypadki{
      {"a number in a text column", "NUMER_DOK", Value(12345)},
      {"a text padded", "NUMER_DOK", Value("FV/9   ")},
      {"a text longer than its column", "NUMER_DOK", Value(std::string(21, 'X'))},
      {"a text of as many characters as its column, of more bytes", "NUMER_DOK", Value(Powtorz("ż", 20))},
      {"a text of more characters than its column, of fewer bytes than twice it", "NAZWA_SKR",
       Value(Powtorz("ą", 16))},
      {"a number of more decimals than its column", "KWOTA", Value(Decimal::parse("1.234"))},
      // stored as REALs, which a copy keeps as stored only when they are their decimals' own doubles
      {"a REAL off its decimals by a sum's binary noise", "KWOTA",
       Value(Decimal::parse("0.30000000000000004"))},
      {"a REAL of as many whole digits as its column", "KWOTA", Value(Decimal::parse("999999999.99"))},
      {"a REAL of more whole digits than its column", "KWOTA", Value(Decimal::parse("1000000000.5"))},
      {"a negative REAL as wide as its column", "KWOTA", Value(Decimal::parse("-99999999.99"))},
      {"a negative REAL wider than its column", "KWOTA", Value(Decimal::parse("-100000000.5"))},
      {"a number as a text", "KWOTA", Value("7.5")},
      {"a number in a logical column", "ZAKS", Value(1)},
  };
  for (const Przypadek& p : przypadki) {
    SCOPED_TRACE(p.opis);
    Wybierz(dziennik);
    dopisz({"FV/1", "ACME", Date::fromYmd(2024, 3, 1), 3, "12.30", "uwaga", true, "4.3"});
    const long long id = RecNo();
    try {
      ASSERT_TRUE(
          Xql("UPDATE TDZIENNIK SET " + std::string(p.kolumna) + " = {1} WHERE ID = {2}", {p.zapisana, id}));
    } catch (const DataError&) {
      continue;  // an engine that keeps its columns' widths itself (the server) holds no such cell
    }
    KopiaRekordu kopia;
    std::string wynik[3];  // each way's row written, or its refusal: the plan's, CopyRecord's, the plan's
                           // into a work table
    for (int sposob = 0; sposob < 3; ++sposob) {
      const int cel = sposob == 2 ? wpisyRobocze : wpisy;
      const std::string tabela = sposob == 2 ? "TWPISYW" : "TWPISY";
      Wybierz(cel);
      const long long przed = LastRec();
      Wybierz(dziennik);
      ASSERT_TRUE(GoTo(id));  // the row as the engine holds it
      try {
        if (sposob == 1)
          CopyRecord(dziennik, cel);
        else
          kopia.kopiuj(dziennik, cel);
        Wybierz(cel);
        RecUnlock();
        const long long nowy = RecNo();
        for (const Value& v : wiersz(tabela)) wynik[sposob] += v.debugString() + "|";  // before it is sent
        ASSERT_TRUE(GoTo(nowy));
        for (const Value& v : wiersz(tabela)) wynik[sposob] += v.debugString() + "|";
        // and the texts' lengths and the amount's noise past its decimals as the engine holds them (get
        // pads the texts and rounds the amounts all alike)
        KontekstZbioru q;
        ASSERT_TRUE(
            q.zapytanie("SELECT LENGTH(NUMER_DOK) AS DN, LENGTH(NAZWA_SKR) AS DS, "
                        "KWOTA - ROUND(KWOTA, 2) AS SZUM FROM " +
                            tabela + " WHERE ID = {1}",
                        {nowy}));
        wynik[sposob] +=
            FieldN("DN").toString() + "|" + FieldN("DS").toString() + "|" + FieldN("SZUM").toString();
      } catch (const DataError& e) {
        wynik[sposob] = std::string("refused: ") + Replace(e.what(), "TWPISYW", "TWPISY");
        Wybierz(cel);
        RecUnlock();
        EXPECT_EQ(LastRec(), przed);
      }
    }
    EXPECT_EQ(wynik[0], wynik[1]);
    EXPECT_EQ(wynik[2], wynik[1]);
  }
}

KSIEGI_BOTH_BACKENDS(KopiaRekorduTest);

}  // namespace
}  // namespace platform::data::tests
