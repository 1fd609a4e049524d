// The reader of the payroll export on both backends: a row per book column a line gives an amount for,
// złoty and grosze of a column together; lines of no amount one row without a column; a date in another
// layout refused with a message naming file and line, the other lines staged; a line failing in a later
// column dropped with its earlier columns; each column its own row also when the rows of the same
// document are reused; each line end read; the file staged twice staging nothing the second time; other
// texts left to the other readers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FirmaImportu.h"
#include "ksiegi/import/text/CzytnikKadryIPlace.h"
#include "ksiegi/ports/CzytnikiImportu.h"
#include "platform/data/dictionary/IMPORT.h"
#include "platform/testing/ScriptedDialogs.h"

namespace ksiegi::testy {
namespace {

using platform::DialogKind;
using platform::ScriptedDialogs;
namespace k = kolumny::IMPORT;

class CzytnikKadryIPlaceTest : public FirmaImportu {
 protected:
  // Each staged row of that number as "column:amount", in the order staged.
  static std::vector<std::string> wiersze(const std::string& numer) {
    std::vector<std::string> wynik;
    platform::KontekstZbioru q;
    if (q.zapytanie("FROM IMPORT WHERE NUMER_DOK={1} ORDER BY KOLUMNA", {numer})) {
      while (q.nastepny())
        wynik.push_back(platform::FieldN(k::KOLUMNA).toString() + ":" +
                        platform::FieldN(k::KWOTA).toString(2));
    }
    return wynik;
  }
};

TEST_P(CzytnikKadryIPlaceTest, ALineIsARowPerColumnWithAnAmount) {
  const std::string tresc =
      "KP\twersja 1\r\n"
      "NUMER_DOWODU\tNAZWA_SKROCONA\tDATA_ZDARZENIA\tOPIS_ZDARZENIA\t kol_7_zlotych \tKOL_7_GROSZY\t"
      "KOL_12_ZLOTYCH\tKOL_13_ZLOTYCH\tKOL_13_GROSZY\tKOL_07_ZLOTYCH\tUWAGI\r\n"
      "LP/1\tNOWAK\t2024-03-31\tWynagrodzenia\t1200\t50\t\t\t\t999\tmarzec\r\n"
      "\r\n"
      "LP/2\tNOWAK\t2024-03-31\tZUS\t\t\t3000\t500\t25\r\n"
      "LP/3\tNOWAK\t31.03.2024\tZła data\t10\r\n"
      "LP/4\tKOWALSKI\t2024-03-15\tBez kwot\n"
      "   \tNOWAK\t2024-03-15\tPusty numer\r"
      "LP/5\tNOWAK\t2024-03-16\tOstatni\t\t\t1";
  const std::string sciezka = plik("lista.txt", tresc);
  {
    ScriptedDialogs dialogi({{DialogKind::Niepowodzenie,
                              "Wystąpił błąd w trakcie importowania wiersza 6.\r\n\r\nPlik: lista.txt"}});
    EXPECT_EQ(plan_->importujTxt(sciezka), 5);
  }
  EXPECT_EQ(wiersze("LP/1"), std::vector<std::string>{"7:1200.50"});
  EXPECT_EQ(tekst("LP/1", k::OPIS), "Wynagrodzenia");
  EXPECT_EQ(tekst("LP/1", k::UWAGI), "marzec");
  EXPECT_EQ(platform::FormatujDate(platform::ParsujDate(tekst("LP/1", k::DATA)), "RRRR-MM-DD"), "2024-03-31");
  EXPECT_EQ(kwota("LP/1", k::REJESTR), Decimal(0));
  EXPECT_EQ(wiersze("LP/2"), (std::vector<std::string>{"12:3000.00", "13:500.25"}));
  EXPECT_EQ(wiersze("LP/3"), std::vector<std::string>{}) << "a date in another layout";
  EXPECT_EQ(wiersze("LP/4"), std::vector<std::string>{"-1:0.00"});
  EXPECT_EQ(wiersze("LP/5"), std::vector<std::string>{"12:1.00"}) << "the last line without its end";
  EXPECT_EQ(staged(), 6) << "a number of blanks is no empty number";
  ScriptedDialogs dialogi;
  EXPECT_EQ(plan_->importujTxt(sciezka), 0) << "staged again, nothing";
}

TEST_P(CzytnikKadryIPlaceTest, AFailingLineGoesWithTheColumnsStagedBeforeIt) {
  // Column 7 of the middle line was staged before its column 12 failed: half of a document stayed
  // while the line was told as not imported.
  const std::string sciezka =
      plik("polowa.txt",
           "KP\tx\r\n"
           "NUMER_DOWODU\tNAZWA_SKROCONA\tDATA_ZDARZENIA\tKOL_7_ZLOTYCH\tKOL_12_ZLOTYCH\r\n"
           "LP/1\tNOWAK\t2024-03-31\t100\t200\r\n"
           "LP/2\tNOWAK\t2024-03-31\t100\t123456789012345678\r\n"
           "LP/3\tNOWAK\t2024-03-31\t300\t400\r\n");
  for (const int ile : {2, 0}) {
    SCOPED_TRACE(ile == 0 ? "the same file again" : "the file");
    ScriptedDialogs dialogi({{DialogKind::Niepowodzenie, "Wystąpił błąd w trakcie importowania wiersza 4."}});
    EXPECT_EQ(plan_->importujTxt(sciezka), ile);
    dialogi.finish();
    ASSERT_EQ(dialogi.asked().size(), 1U);
    EXPECT_NE(dialogi.asked().front().request.text.find("nie mieści się w polu KWOTA"), std::string::npos)
        << dialogi.asked().front().request.text;
    EXPECT_EQ(wiersze("LP/1"), (std::vector<std::string>{"7:100.00", "12:200.00"}));
    EXPECT_EQ(wiersze("LP/2"), std::vector<std::string>{}) << "no half of the line";
    EXPECT_EQ(wiersze("LP/3"), (std::vector<std::string>{"7:300.00", "12:400.00"}));
    EXPECT_EQ(staged(), 4);
  }
  // A line of which one column is known and another was removed since is told, not staged in part.
  {
    platform::KontekstZbioru q;
    ASSERT_TRUE(q.zapytanie("FROM IMPORT WHERE NUMER_DOK={1} AND KOLUMNA=12", {"LP/1"}));
    ASSERT_TRUE(platform::RecLock());
    ASSERT_TRUE(platform::UsunRekord());
  }
  ScriptedDialogs dialogi(
      {{DialogKind::Niepowodzenie, "wiersza 3."}, {DialogKind::Niepowodzenie, "wiersza 4."}});
  EXPECT_EQ(plan_->importujTxt(sciezka), 0);
  dialogi.finish();
  ASSERT_FALSE(dialogi.asked().empty());
  EXPECT_NE(
      dialogi.asked().front().request.text.find("część kolumn tego wiersza zaimportowano już wcześniej"),
      std::string::npos)
      << dialogi.asked().front().request.text;
  EXPECT_EQ(wiersze("LP/1"), std::vector<std::string>{"7:100.00"});
}

TEST_P(CzytnikKadryIPlaceTest, WithTheSameDocumentOptionEachColumnKeepsItsRow) {
  // The option reuses a staged row of the same number and contractor: a line's second column took its
  // first column's row, and one of the two amounts was lost.
  plan_->oOpcjeWpisu.lImportujTenSamDokument = true;
  const std::string naglowek =
      "KP\tx\r\n"
      "NUMER_DOWODU\tNAZWA_SKROCONA\tDATA_ZDARZENIA\tUWAGI\tKOL_7_ZLOTYCH\tKOL_12_ZLOTYCH\tKOL_13_"
      "ZLOTYCH\r\n";
  {
    ScriptedDialogs dialogi;
    EXPECT_EQ(plan_->importujTxt(plik("lista.txt", naglowek + "LP/1\tNOWAK\t2024-03-31\t\t100\t200\t\r\n")),
              1);
  }
  EXPECT_EQ(wiersze("LP/1"), (std::vector<std::string>{"7:100.00", "12:200.00"}));
  // The same document in another file fills its own rows and adds the column they lacked.
  {
    ScriptedDialogs dialogi;
    EXPECT_EQ(plan_->importujTxt(
                  plik("poprawka.txt", naglowek + "LP/1\tNOWAK\t2024-03-31\tmarzec\t100\t200\t300\r\n")),
              1);
  }
  EXPECT_EQ(wiersze("LP/1"), (std::vector<std::string>{"7:100.00", "12:200.00", "13:300.00"}));
  EXPECT_EQ(ile("FROM IMPORT WHERE NUMER_DOK={1} AND UWAGI={2}", {"LP/1", "marzec"}), 3);
}

TEST_P(CzytnikKadryIPlaceTest, ALumpSumCompanyTakesNoColumn) {
  firma().ryczalt = true;
  ScriptedDialogs dialogi;
  EXPECT_EQ(plan_->importujTxt(
                plik("r.txt", "KP\tx\r\nNUMER_DOWODU\tKOL_7_ZLOTYCH\tKOL_8_ZLOTYCH\r\nR/1\t100\t200\r\n")),
            1);
  EXPECT_EQ(wiersze("R/1"), std::vector<std::string>{"-1:0.00"});
}

TEST_P(CzytnikKadryIPlaceTest, OnlyAKpExportIsTaken) {
  struct Przypadek {
    const char* tresc;
    int ile;
  };
  for (const auto& p : std::vector<Przypadek>{{"KPX\tx\r\nNUMER_DOWODU\r\nA/1\r\n", 1},
                                              {"kp\tx\r\nNUMER_DOWODU\r\nA/2\r\n", 0},
                                              {"KP\r\nNUMER_DOWODU\r\nA/3\r\n", 0},
                                              {"KP\tx\r\n", 0},
                                              {"", 0}}) {
    SCOPED_TRACE(p.tresc);
    ScriptedDialogs dialogi;
    EXPECT_EQ(ports::CzytnikiImportu::ImportujKadryIPlace(plan_, plik("k.txt", p.tresc)), p.ile);
  }
  EXPECT_EQ(staged(), 1);
}

KSIEGI_BOTH_BACKENDS(CzytnikKadryIPlaceTest);

}  // namespace
}  // namespace ksiegi::testy
