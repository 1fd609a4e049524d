// The reader of the other accounting program's export on both backends: the same lines in Windows-1250,
// Mazovia and UTF-8 staged alike, Polish letters intact; the side, the rate groups, the marks column and
// the payment forms as the layout gives them; a rate of no slot named in the remarks; a line with a bad
// date dropped whole with a message naming file and line; the file staged twice staging nothing the
// second time; the three ways of splitting a line and the column counts of the layout.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "FirmaImportu.h"
#include "ksiegi/import/text/CzytnikComarchErpKlasyka.h"
#include "ksiegi/ports/CzytnikiImportu.h"
#include "platform/data/StatementCounts.h"
#include "platform/data/dictionary/IMPORT.h"
#include "platform/services/KluczeUstawienFirmy.h"
#include "platform/testing/ScriptedDialogs.h"

namespace ksiegi::testy {
namespace {

using platform::DialogKind;
using platform::ScriptedDialogs;
using Tryb = PodzialDsv::Tryb;
namespace k = kolumny::IMPORT;

// Checks the import of comma-separated accounting exports from file to staged row, and on their
// own the line splitter, the date reader and the code page test beneath it. The import tests build
// lines with sprzedaz and linia or take sample files, pass a path to importuj and read the IMPORT
// rows back by document number with tekst, kwota and data. The table and the ERP_KOD setting keep
// their contents between imports of one test, so the cases use document numbers of their own or
// clear the table first. A ScriptedDialogs object is set up before an import and lists the
// messages it should raise.
std::string probka(const std::string& nazwa) { return std::string(KSIEGI_TESTDATA) + "/klasyka/" + nazwa; }

// A line of the export: the cells given by column number, the others empty, ile columns in all.
std::string linia(const std::map<size_t, std::string>& komorki, size_t ile) {
  // Columns count from 1 and a line of ile columns has ile - 1 commas. A cell numbered above ile
  // is dropped silently, and cells are written without quoting, so a comma inside one adds a
  // column.
  std::string t;
  for (size_t c = 1; c <= ile; ++c) {
    if (c > 1) t += ',';
    if (const auto it = komorki.find(c); it != komorki.end()) t += it->second;
  }
  return t;
}

// The cells shared by the built documents: date in 3, number in 6, kind in 8, short name in 13,
// amount in 40. Tests overwrite or add cells in the returned map before handing it to linia.
std::map<size_t, std::string> sprzedaz(const std::string& numer) {
  return {{3, "24/03/05"}, {6, numer}, {8, "2"}, {13, "NOWAK"}, {40, "123.00"}};
}

class CzytnikComarchErpKlasykaTest : public FirmaImportu {
 protected:
  void TearDown() override {
    // The code page test changes this setting; 0 goes back while the fixture is still up, so the
    // next test starts from guessing. A skipped test leaves the setting alone.
    if (!IsSkipped()) platform::host().oUstawieniaFirmy->zapisz(platform::ustawienia::ERP_KOD, 0);
    FirmaImportu::TearDown();
  }
  // The stored text is parsed and formatted again, so the expected dates can be written as
  // year-month-day whatever form tekst returns.
  static std::string data(const std::string& numer, const platform::Column& c) {
    return platform::FormatujDate(platform::ParsujDate(tekst(numer, c)), "RRRR-MM-DD");
  }
  int importuj(const std::string& sciezka) {
    return ports::CzytnikiImportu::ImportujComarchErpKlasyka(plan_, sciezka);
  }
};

TEST_P(CzytnikComarchErpKlasykaTest, TheExportInEitherCodePageStagesItsDocuments) {
  // The two samples carry the series KL and KM. Without different numbers the second file's
  // documents could not be told from the first's, and the total at the end would not reach 8.
  for (const auto& [plik, s] :
       {std::pair{"dokumenty-1250.txt", "KL"}, std::pair{"dokumenty-mazovia.txt", "KM"}}) {
    SCOPED_TRACE(plik);
    const std::string n = std::string(s) + "/";
    {
      // The whole message is given here, so a second failing line would not go unnoticed in it.
      // The braces end this script before the second import sets up its own.
      ScriptedDialogs dialogi({{DialogKind::Niepowodzenie,
                                "Nie zaimportowano niektórych dokumentów z pliku " + std::string(plik) +
                                    ":\r\nwiersz 5: nieprawidłowa data \"24/13/45\" w kolumnie 3."}});
      // Documents 1, 2, 3 and 6 are staged; 4 and 5 are the ones checked as absent below.
      EXPECT_EQ(importuj(probka(plik)), 4);
    }
    const std::string sp = n + "1/2024";
    EXPECT_EQ(tekst(sp, k::NAZWA_SKR), "ŻABKA");
    EXPECT_EQ(tekst(sp, k::NAZWA_PEL), "Żabka Polska sp. z o.o.");
    EXPECT_EQ(tekst(sp, k::ADRES), "ul. Świętokrzyska 12");
    EXPECT_EQ(tekst(sp, k::KOD), "90-001");
    EXPECT_EQ(tekst(sp, k::MIASTO), "Łódź");
    EXPECT_EQ(tekst(sp, k::NIP), "1234563218");
    EXPECT_EQ(tekst(sp, k::OPIS), "Sprzedaż towarów");
    EXPECT_EQ(tekst(sp, k::FORMA_P), "przelew");
    EXPECT_EQ(data(sp, k::DATA), "2024-03-05");
    EXPECT_EQ(data(sp, k::DATA_OTRZ), "2024-03-05");
    EXPECT_EQ(data(sp, k::DATA_SPRZ), "2024-03-04");
    EXPECT_EQ(data(sp, k::TERMIN_P), "2024-03-19");
    EXPECT_EQ(kwota(sp, k::KWOTA), d("1230"));
    EXPECT_EQ(kwota(sp, k::WARTOSC_Z), d("1230"));
    EXPECT_EQ(kwota(sp, k::NETTO22), d("1000"));
    EXPECT_EQ(kwota(sp, k::VAT22), d("230"));
    // A sale takes its register from the options of the plan, so the expected value is read from
    // there and not written as a number.
    EXPECT_EQ(kwota(sp, k::REJESTR), Decimal(plan_->oOpcjeWpisu.oPrzychod.nRejestr));
    EXPECT_EQ(tekst(sp, k::OZN_VAT), "FP");
    EXPECT_EQ(tekst(sp, k::GTU_06), ".T.");
    EXPECT_EQ(tekst(sp, k::GTU_12), ".T.");
    // Marks that the line does not carry must be stored as ".F.", which shows that the two set
    // above were picked out one by one.
    EXPECT_EQ(tekst(sp, k::GTU_01), ".F.");
    EXPECT_EQ(tekst(sp, k::TP), ".F.");
    // A purchase of kind 3: register 2 whatever the options say; 8 % and an exempt net; the marks
    // after its second group.
    const std::string zk = n + "2/2024";
    EXPECT_EQ(kwota(zk, k::REJESTR), d("2"));
    EXPECT_EQ(kwota(zk, k::TYP_FAKT), d("1"));
    // The field names do not follow the current rates: the 07 pair takes 8 % (100 and 8), the 22
    // pair 23 % (1000 and 230 in the sale above).
    EXPECT_EQ(kwota(zk, k::NETTO07), d("100"));
    EXPECT_EQ(kwota(zk, k::VAT07), d("8"));
    EXPECT_EQ(kwota(zk, k::NETTOZWOL), d("50"));
    EXPECT_EQ(tekst(zk, k::TP), ".T.");
    EXPECT_EQ(tekst(zk, k::FORMA_P), "gotówka") << "code 8";
    // A correction at 17 % (no slot in 2024, named in the remarks) and 5 %; payment code 9 gives none.
    const std::string kor = n + "3/2024";
    EXPECT_EQ(tekst(kor, k::KOREKTA), ".T.");
    EXPECT_EQ(kwota(kor, k::TYP_FAKT), d("3"));
    EXPECT_EQ(tekst(kor, k::NAZWA_SKR), "GĄSKA");
    EXPECT_EQ(tekst(kor, k::FORMA_P), "");
    EXPECT_EQ(kwota(kor, k::NETTO03), d("100"));
    EXPECT_EQ(kwota(kor, k::VAT03), d("5"));
    // The 17 % amounts must not slip into the basic rate's slot; they appear in the remarks alone.
    EXPECT_EQ(kwota(kor, k::NETTO22), Decimal());
    EXPECT_EQ(tekst(kor, k::UWAGI), "Stawka 17% bez pozycji w dniu dokumentu: netto 100.00, VAT 17.00");
    // A short name in quotes holding the separator and doubled quotes.
    EXPECT_EQ(tekst(n + "6/2024", k::NAZWA_SKR), "ABC, \"Firma\"");
    EXPECT_EQ(ile("FROM IMPORT WHERE NUMER_DOK={1}", {n + "4/2024"}), 0) << "side 9 is no document";
    EXPECT_EQ(ile("FROM IMPORT WHERE NUMER_DOK={1}", {n + "5/2024"}), 0) << "the bad date's line went whole";
    // The bad line is read again on the second run, so its message returns even though nothing is
    // staged.
    ScriptedDialogs dialogi({{DialogKind::Niepowodzenie, "wiersz 5"}});
    EXPECT_EQ(importuj(probka(plik)), 0) << "the same file twice";
  }
  EXPECT_EQ(staged(), 8);
}

TEST_P(CzytnikComarchErpKlasykaTest, TheMarksFollowTheLastGroupWithAnAmount) {
  struct Przypadek {
    const char* co;
    std::map<size_t, std::string> komorki;
    size_t kolumn;
    bool gtu06;
  };
  // insert keeps a key that is already there, so extra cells cannot replace those of sprzedaz; the
  // cases add only columns from 61 up. The number "M" is replaced in the loop.
  auto z = [](std::map<size_t, std::string> dodatkowe) {
    auto m = sprzedaz("M");
    m.insert(dodatkowe.begin(), dodatkowe.end());
    return m;
  };
  // Groups of rate, net and VAT start at column 62 and each is followed by a marks column: group 1
  // is 62 to 64 with marks in 65, group 2 is 66 to 68 with marks in 69. The third and fourth cases
  // belong together: with no amount, a mark in 65 alone gives nothing, so the mark found in the
  // third came from 61.
  const std::vector<Przypadek> przypadki = {
      {"61 columns: no group, the marks in 61", z({{61, "GTU_06"}}), 61, true},
      {"65, an amount: the marks in 65", z({{62, "23"}, {63, "100"}, {64, "23"}, {65, "GTU_06"}}), 65, true},
      {"65, no amount: column 61 searched", z({{61, "GTU_06"}, {65, "GTU_06"}}), 65, true},
      {"65, no amount, nothing in 61", z({{65, "GTU_06"}}), 65, false},
      {"64: one group, no marks column", z({{62, "23"}, {63, "100"}, {64, "23"}}), 64, false},
      {"133, amounts in groups 1 and 2: the marks in 69",
       z({{62, "23"}, {63, "100"}, {64, "23"}, {66, "8"}, {67, "100"}, {68, "8"}, {69, "GTU_06"}}), 133,
       true},
  };
  int n = 0;
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.co);
    auto komorki = p.komorki;
    // Rows of earlier cases stay in the table, so each case needs its own number for tekst to find
    // its row.
    const std::string numer = "M/" + std::to_string(++n);
    komorki[6] = numer;
    ScriptedDialogs dialogi;
    ASSERT_EQ(importuj(plik("m" + std::to_string(n) + ".txt", linia(komorki, p.kolumn) + "\n")), 1);
    EXPECT_EQ(tekst(numer, k::GTU_06), p.gtu06 ? ".T." : ".F.");
  }
}

TEST_P(CzytnikComarchErpKlasykaTest, TheCodePageIsUtf8OrTheSettingOrGuessed) {
  // "Łódź" in Mazovia: its letters are no Windows-1250 letters. In UTF-8 (a file saved again by an
  // editor, with or without its byte order mark) it is read as such whatever the setting says.
  const std::string mazovia = "\x9c\xa2\x64\xa6";
  const std::string utf8 = "Łódź";
  const std::string bom = "\xEF\xBB\xBF";
  struct Przypadek {
    std::string miastoWPliku;
    std::string przed;
    int erpKod;
    const char* miasto;
  };
  // Setting 0 guesses, 1 reads Windows-1250 and 2 Mazovia. The second row shows the setting
  // winning over the guess: the same bytes 9c a2 64 a6 come out as ś˘d¦.
  const std::vector<Przypadek> przypadki = {
      {mazovia, "", 0, "Łódź"}, {mazovia, "", 1, "ś˘d¦"}, {mazovia, "", 2, "Łódź"}, {utf8, "", 0, "Łódź"},
      {utf8, "", 1, "Łódź"},    {utf8, "", 2, "Łódź"},    {utf8, bom, 0, "Łódź"},
  };
  int n = 0;
  for (const auto& p : przypadki) {
    SCOPED_TRACE(std::to_string(++n) + ": " + std::to_string(p.erpKod));
    auto komorki = sprzedaz("KP/1");
    komorki[18] = p.miastoWPliku;
    const std::string sciezka = plik("kp" + std::to_string(n) + ".txt", p.przed + linia(komorki, 60) + "\n");
    platform::host().oUstawieniaFirmy->zapisz(platform::ustawienia::ERP_KOD, p.erpKod);
    // Every case stages KP/1, so the previous row has to go, or it would count as already staged.
    wyczyscImport();
    ScriptedDialogs dialogi;
    ASSERT_EQ(importuj(sciezka), 1);
    // Only the start is compared, in bytes of UTF-8: 7 for "Łódź", whose three Polish letters take
    // two each.
    EXPECT_EQ(tekst("KP/1", k::MIASTO).substr(0, std::string(p.miasto).size()), p.miasto);
  }
}

TEST_P(CzytnikComarchErpKlasykaTest, AnotherProgramsTextIsLeftToTheOthers) {
  // Text that is not this layout gives 0 with no message scripted: an empty file, another
  // separator, a file of sections, and lines of only three columns.
  for (const char* tresc :
       {"", "Nagłówek;Kolumna\r\n1;2\r\n", "[Info]\r\nProgram=SMALL BUSINESS\r\n", "1,2,3\n4,5,6\n"}) {
    SCOPED_TRACE(tresc);
    ScriptedDialogs dialogi;
    EXPECT_EQ(importuj(plik("inny.txt", tresc)), 0);
  }
  ScriptedDialogs dialogi;
  EXPECT_EQ(importuj(std::string(KSIEGI_TESTDATA) + "/kadry/lista.txt"), 0);
  EXPECT_EQ(staged(), 0);
}

TEST_P(CzytnikComarchErpKlasykaTest, ALineTheQuotesSpoilIsSplitTheNextWay) {
  // An unclosed quote swallows the lines after it when quotes are honoured: the plain split reads the
  // file. A quoted part in the middle of a name holds a comma: only the forced split reads that one.
  auto a = sprzedaz("Q/1");
  // With quotes honoured, the field opened in column 13 runs to the end of the file, leaving one
  // row of 13 columns, which the layout refuses. The plain split drops the quote and finds two
  // rows of 60.
  a[13] = "\"NOWAK";
  auto b = sprzedaz("Q/2");
  ScriptedDialogs dialogi;
  EXPECT_EQ(importuj(plik("q1.txt", linia(a, 60) + "\n" + linia(b, 60) + "\n")), 2);
  EXPECT_EQ(tekst("Q/1", k::NAZWA_SKR), "NOWAK");
  auto c = sprzedaz("Q/3");
  // Two cells hold a comma on purpose. The first two ways split at both commas and get 62 columns,
  // a count the layout refuses; with one comma they would get 61, which it takes, and the later
  // cells would be read one column off.
  c[14] = "Firma \"A,B\" sp";
  c[16] = "ul. \"X,Y\" 1";
  EXPECT_EQ(importuj(plik("q2.txt", linia(c, 60) + "\n")), 1);
  EXPECT_EQ(tekst("Q/3", k::NAZWA_PEL), "Firma A,B sp");
  EXPECT_EQ(tekst("Q/3", k::ADRES), "ul. X,Y 1");
}

TEST_P(CzytnikComarchErpKlasykaTest, TheStatementsOfALineDoNotGrowWithTheFile) {
  // No statement per field or per line already staged: each line costs what the first ones do.
  const auto zapytania = [this](int linii) {
    std::string tresc;
    for (int i = 0; i < linii; ++i) {
      // The number of lines is part of the document number, so the second run of 200 meets none of
      // the 20 staged by the first.
      auto komorki = sprzedaz("N" + std::to_string(linii) + "/" + std::to_string(i));
      komorki[62] = "23";
      komorki[63] = "100.00";
      komorki[64] = "23.00";
      tresc += linia(komorki, 65) + "\n";
    }
    const std::string sciezka = plik("n" + std::to_string(linii) + ".txt", tresc);
    // The snapshot is taken after the file is written, so the difference holds what the import
    // itself sent.
    const auto przed = platform::data::CountedStatements();
    ScriptedDialogs dialogi;
    EXPECT_EQ(importuj(sciezka), linii);
    return platform::data::CountedStatements().since(przed).sent();
  };
  const long long malo = zapytania(20);
  const long long duzo = zapytania(200);
  // Compared per line with 5 % to spare: 200 statements for 20 lines would allow 2100 for 200.
  // Fixed costs spread over more lines, so only a cost growing with the table or the file breaks
  // this.
  EXPECT_LE(static_cast<double>(duzo) / 200, static_cast<double>(malo) / 20 * 1.05) << malo << " / " << duzo;
  EXPECT_LT(duzo / 200, 20) << "fewer statements a line than the fields it stages";
}

TEST(PodzialDsv, TheThreeWaysSplitALineDifferently) {
  struct Przypadek {
    const char* tekst;
    Tryb tryb;
    std::vector<std::vector<std::string>> wiersze;
  };
  // The last long text shows the difference best. Honoured quotes keep its line end inside a cell;
  // the forced way ends the row there, and the quote after b then opens a new quoted part that
  // holds the comma, giving "b,c". Plain splitting drops quotes, and blank lines make no row.
  const std::vector<Przypadek> przypadki = {
      {"a,\"b,c\",d\n", Tryb::Cudzyslowy, {{"a", "b,c", "d"}}},
      {"a,\"b,c\",d\n", Tryb::Proste, {{"a", "b", "c", "d"}}},
      {"a,\"b,c\",d\n", Tryb::Wymuszone, {{"a", "b,c", "d"}}},
      {"a,\"x \"\"y\"\"\",b", Tryb::Cudzyslowy, {{"a", "x \"y\"", "b"}}},
      {"a,x \"y,z\" w,b\r\n", Tryb::Cudzyslowy, {{"a", "x \"y", "z\" w", "b"}}},
      {"a,x \"y,z\" w,b\r\n", Tryb::Wymuszone, {{"a", "x y,z w", "b"}}},
      {"\"a\nb\",c\rd,e", Tryb::Cudzyslowy, {{"a\nb", "c"}, {"d", "e"}}},
      {"\"a\nb\",c\rd,e", Tryb::Wymuszone, {{"a"}, {"b,c"}, {"d", "e"}}},
      {"\"a,b\n\nc,d\n", Tryb::Proste, {{"a", "b"}, {"c", "d"}}},
      {"", Tryb::Cudzyslowy, {}},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(std::string(p.tekst) + " / " + std::to_string(static_cast<int>(p.tryb)));
    const PodzialDsv podzial = PodzialDsv::zTekstu(p.tekst, ',', p.tryb);
    ASSERT_EQ(podzial.rowCount(), p.wiersze.size());
    for (size_t r = 0; r < p.wiersze.size(); ++r) {
      for (size_t c = 0; c < p.wiersze[r].size(); ++c)
        EXPECT_EQ(podzial.getData(r + 1, c + 1), p.wiersze[r][c]);
      // Rows and columns count from 1. Asking one cell past the expected end also catches a row
      // with an extra cell of text.
      EXPECT_EQ(podzial.getData(r + 1, p.wiersze[r].size() + 1), "") << "past the end of the row";
    }
  }
}

TEST(CzytnikComarchErpKlasyka, TheLayoutTakesItsColumnCounts) {
  // The counts taken are 60 or 61 plus whole groups of four, up to 133, which is 61 + 4 * 18. 137
  // would fit the step but lies above the limit. The x puts text in the last column, so the count
  // does not hang on an empty trailing cell.
  for (const size_t n : {60, 61, 64, 65, 69, 132, 133}) {
    EXPECT_TRUE(CzytnikComarchErpKlasyka::prawidlowyPlik(
        PodzialDsv::zTekstu(linia({}, n) + "x\n", ',', Tryb::Cudzyslowy)))
        << n;
  }
  for (const size_t n : {59, 62, 63, 66, 134, 137}) {
    EXPECT_FALSE(CzytnikComarchErpKlasyka::prawidlowyPlik(
        PodzialDsv::zTekstu(linia({}, n) + "x\n", ',', Tryb::Cudzyslowy)))
        << n;
  }
  EXPECT_FALSE(CzytnikComarchErpKlasyka::prawidlowyPlik(PodzialDsv::zTekstu("", ',', Tryb::Cudzyslowy)));
}

TEST(CzytnikComarchErpKlasyka, DatesAreYearMonthDayOfThisCentury) {
  struct Przypadek {
    const char* tekst;
    const char* data;
  };
  // Two-digit years fall in 2000 to 2099, so 99 is 2099. Only slashes separate, spaces around the
  // text are ignored, and a day missing from the calendar or a year of three digits gives an empty
  // date.
  for (const auto& p : std::vector<Przypadek>{{"24/03/05", "2024-03-05"},
                                              {" 99/12/31 ", "2099-12-31"},
                                              {"2024/03/05", "2024-03-05"},
                                              {"24/02/30", ""},
                                              {"24/3/5", "2024-03-05"},
                                              {"24-03-05", ""},
                                              {"", ""},
                                              {"ab/cd/ef", ""},
                                              {"240/03/05", ""}}) {
    SCOPED_TRACE(p.tekst);
    const platform::Date d = CzytnikComarchErpKlasyka::data(p.tekst);
    EXPECT_EQ(d.isEmpty() ? std::string() : d.toIso(), p.data);
  }
}

TEST(CzytnikComarchErpKlasyka, MazoviaIsTakenOnlyWithoutWindows1250Letters) {
  // 0x9c is a letter in both pages (Ł in Mazovia, ś in Windows-1250) and decides nothing; 0xa2 and
  // 0xa6 are letters in Mazovia alone. In the false cases below there is either a letter of
  // Windows-1250 alone, such as 0xf3 or 0xb9, or nothing that points to Mazovia alone.
  EXPECT_TRUE(CzytnikComarchErpKlasyka::zawieraMazoviaAleNieWindows1250("\x9c\xa2\x64\xa6"));
  EXPECT_FALSE(CzytnikComarchErpKlasyka::zawieraMazoviaAleNieWindows1250("\xa3\xf3\x64\x9f"))
      << "Łódź in 1250";
  EXPECT_FALSE(CzytnikComarchErpKlasyka::zawieraMazoviaAleNieWindows1250("\x86\xb9")) << "ą of both";
  EXPECT_FALSE(CzytnikComarchErpKlasyka::zawieraMazoviaAleNieWindows1250("abc"));
  EXPECT_FALSE(CzytnikComarchErpKlasyka::zawieraMazoviaAleNieWindows1250("\xa5\xa3"))
      << "letters of both pages";
}

KSIEGI_BOTH_BACKENDS(CzytnikComarchErpKlasykaTest);

}  // namespace
}  // namespace ksiegi::testy
