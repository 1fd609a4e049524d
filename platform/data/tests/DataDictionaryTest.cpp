// Reading dictionary texts: tables, columns and orders, and the errors that name the file and line.
#include <gtest/gtest.h>

#include <map>

#include "platform/data/DataDictionary.h"
#include "platform/data/DataLayer.h"

namespace platform {
namespace {

TEST(DataDictionary, ReadsTablesColumnsAndOrders) {
  DataDictionary d;
  d.addText(R"(# komentarz
TABLE waluta ROOT LOCAL
KOD C 3
KURS N 12 4
DATA D
AKTYWNA L
OPIS M
INDEX 1 KOD data
END
TABLE OBROT YEAR
NUMER N 6
END
)",
            "a.xdl");
  const TableDef* w = d.table("Waluta");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->home, TableHome::Root);
  EXPECT_FALSE(w->sql);
  ASSERT_EQ(w->columns.size(), 5u);
  EXPECT_EQ(w->column("kurs")->width, 12);
  EXPECT_EQ(w->column("KURS")->decimals, 4);
  EXPECT_EQ(w->column("DATA")->width, 8);
  EXPECT_EQ(w->columnIndex("OPIS"), 4);
  EXPECT_EQ(w->index(1)->columns, (std::vector<std::string>{"KOD", "DATA"}));
  EXPECT_EQ(w->index(2), nullptr);
  const TableDef* o = d.table("OBROT");
  ASSERT_NE(o, nullptr);
  EXPECT_TRUE(o->sql);
  ASSERT_NE(o->column("ROK"), nullptr);  // a year table's year, added
  EXPECT_EQ(d.tables().size(), 2u);
}

TEST(DataDictionary, ErrorsNameTheSourceAndLine) {
  struct Case {
    const char* text;
    const char* message;
  } cases[] = {
      {"TABLE T ROOT\nA X 3\nEND\n", "wiersz 2: nieznany typ kolumny X"},
      {"TABLE T ROOT\nA C 300\nEND\n", "wiersz 2: szerokość kolumny A"},
      {"TABLE T ROOT\nA N 5 4\nEND\n", "wiersz 2: liczba miejsc"},
      {"TABLE T ROOT\nA C 3\nA C 4\nEND\n", "wiersz 3: powtórzona kolumna A"},
      {"TABLE T ROOT\nID N 5\nEND\n", "kolumna ID"},
      {"TABLE T ROOT\nA C 3\nINDEX 1 B\nEND\n", "nieznaną kolumnę B"},
      {"TABLE T SOMEWHERE\nEND\n", "wiersz 1: oczekiwano ROOT albo YEAR"},
      {"TABLE T ROOT\nA C 3\n", "brak END"},
      {"TABLE T ROOT\nJOIN Z K A\nK N 9\nA C 3\nEND\n", "wiersz 2: oczekiwano w tabeli roboczej"},
      {"TABLE T YEAR WORK\nJOIN Z K A\nK N 9\nEND\n", "JOIN tabeli T podaje nieznaną kolumnę A"},
      {"TABLE T YEAR WORK\nJOIN Z K A\nK C 9\nA C 3\nEND\n", "JOIN tabeli T podaje nieznaną kolumnę K"},
      {"TABLE T YEAR WORK\nJOIN Z K A\nK N 9\nA C 3\nINDEX 1 A\nEND\n", "kolumnę złączoną A"},
      {"A C 3\n", "wiersz poza tabelą"},
      {"TABLE NAZWATABELIPONADDWADZIESCIA ROOT\nEND\n", "niepoprawna nazwa tabeli"},
      {"DATA T\nA=1 B\nEND\n", "wiersz 2: oczekiwano NAZWA=wartość"},
      {"DATA T\nA=x1\nEND\n", "wiersz 2: niepoprawna wartość kolumny A"},
      {"DATA T\nA=\"abc\nEND\n", "niezamknięty tekst"},
      {"DATA T\nA=1\n", "brak END"},
  };
  for (const Case& c : cases) {
    DataDictionary d;
    try {
      d.addText(c.text, "x.xdl");
      ADD_FAILURE() << "przyjęto: " << c.text;
    } catch (const DataError& e) {
      EXPECT_NE(std::string(e.what()).find("x.xdl"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

// Default rows stand beside the tables, in a file of their own or the table's; within a table DATA is a
// column, not a block.
TEST(DataDictionary, DefaultRowsAreReadInOrderAndCheckedAgainstTheirTable) {
  DataDictionary d;
  d.addText("TABLE T ROOT\nDATA D\nA N 5 2\nB C 10\nEND\n", "t.xdl");
  d.addText("# domyślne\nDATA t\nA=1.50 B=\"dwa słowa\" \n# drugi\nB=\"x\"  A=-2\nEND\n", "d.xdl");
  ASSERT_NE(d.table("T")->column("DATA"), nullptr);
  auto rows = d.rows("T");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0]->values,
            (std::vector<std::pair<std::string, Value>>{{"A", Decimal::parse("1.5")}, {"B", "dwa słowa"}}));
  EXPECT_EQ(rows[1]->values, (std::vector<std::pair<std::string, Value>>{{"B", "x"}, {"A", Decimal(-2)}}));
  EXPECT_EQ(rows[1]->source, "d.xdl, wiersz 5");
  EXPECT_TRUE(d.rows("INNA").empty());
}

// The published income-tax scales: every row names columns of ROK, each year once, and a year reads as
// the scale was published.
TEST(DataDictionary, TheTaxScalesOfTheYearsAreDefaultRowsOfRok) {
  auto rows = XdlData("ROK");
  std::map<int, std::map<std::string, Value>> lata;
  for (const auto& row : rows) {
    std::map<std::string, Value> kolumny(row.begin(), row.end());
    const int rok = static_cast<int>(kolumny.at("ROK_KS").toInt());
    EXPECT_TRUE(lata.emplace(rok, kolumny).second) << rok;
  }
  for (int rok = 2001; rok <= 2026; ++rok) EXPECT_TRUE(lata.count(rok)) << rok;
  auto& r2024 = lata.at(2024);
  EXPECT_EQ(r2024.at("ILOSC_PR"), Value(-1));
  EXPECT_EQ(r2024.at("PROG_POD1"), Value(Decimal(120000)));
  EXPECT_EQ(r2024.at("STAWKA1"), Value(12));
  EXPECT_EQ(r2024.at("STAWKA2"), Value(32));
  EXPECT_EQ(r2024.at("KW_ZM_POD"), Value(Decimal(3600)));
  auto& r2020 = lata.at(2020);
  EXPECT_EQ(r2020.at("KW_ZM_POD"), Value(Decimal::parse("525.12")));
  EXPECT_EQ(r2020.at("PROG_POD1"), Value(Decimal(85528)));
  EXPECT_EQ(lata.at(2005).at("ILOSC_PR"), Value(0));
  EXPECT_EQ(lata.at(2005).at("STAWKA3"), Value(40));
  EXPECT_THROW(XdlData("NIEMA"), DataError);
}

TEST(DataDictionary, SameTableAgainIsAcceptedAnotherDefinitionIsNot) {
  DataDictionary d;
  d.addText("TABLE T ROOT\nA C 3\nEND\n", "a");
  d.addText("TABLE T ROOT\nA C 3\nEND\n", "b");
  EXPECT_THROW(d.addText("TABLE T ROOT\nA C 4\nEND\n", "c"), DataError);
}

TEST(DataDictionary, TheProjectDictionaryHasTheCompanyTables) {
  const TableDef& firma = XdlTable("FIRMA");
  EXPECT_EQ(firma.home, TableHome::YearFolder);
  EXPECT_EQ(XdlLength("FIRMA", "M_KASR"), 12);
  EXPECT_EQ(XdlFill("USTAW", "KLUCZ", "ZAMK_DATA"), "ZAMK_DATA ");
  EXPECT_EQ(XdlTable("USTAW").home, TableHome::Root);
  EXPECT_THROW(XdlTable("NIEMA"), DataError);
  EXPECT_THROW(XdlLength("FIRMA", "NIEMA"), DataError);
}

// The files come embedded in the libraries, so a program that is moved or installed without its
// sources has them; a table a second file declares again is refused, naming that file, and the other
// files are read all the same.
TEST(DataDictionary, LibrariesRegisterTheirFilesAsTheyLoad) {
  const TableDef& wspolnik = XdlTable("WSPOLNIK");
  EXPECT_EQ(wspolnik.home, TableHome::YearFolder);
  for (const char* kolumna : {"Z_RDOK", "UDZIAL12", "ZMIANA01", "NAUDZ12E", "INWENT12", "PKPIR_Z", "LIMIT_N"})
    EXPECT_NE(wspolnik.column(kolumna), nullptr) << kolumna;
  static const DictionaryFile powtorzona{"powtorzona.xdl", "TABLE FIRMA YEAR\nNAZWA C 60\nEND\n"};
  static const DictionaryFile nowa{"nowa.xdl", "TABLE TPOZNIEJ ROOT\nA C 1\nEND\n"};
  try {
    DataDictionary::instance();
    ADD_FAILURE() << "FIRMA declared twice was accepted";
  } catch (const DataError& e) {
    EXPECT_NE(std::string(e.what()).find("powtorzona.xdl"), std::string::npos) << e.what();
  }
  EXPECT_NE(DataDictionary::instance().table("TPOZNIEJ"), nullptr);
  EXPECT_NE(XdlTable("FIRMA").column("NIP"), nullptr);
}

}  // namespace
}  // namespace platform
