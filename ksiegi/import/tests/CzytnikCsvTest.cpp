// The generic CSV import: the delimited-text reader's splitting as a table of texts (no company
// needed), and on both backends sample files with "," and ";", in UTF-8 and Windows-1250, staged
// through the writer with Polish letters intact; a record that fails named by its line; the same file
// staged twice staging nothing the second time.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "FirmaImportu.h"
#include "ksiegi/import/text/PlikDsv.h"
#include "platform/core/Hash.h"
#include "platform/data/dictionary/IMPORT.h"
#include "platform/testing/ScriptedDialogs.h"

namespace ksiegi::testy {
namespace {

using platform::DialogKind;
using platform::ScriptedDialogs;
namespace k = kolumny::IMPORT;

// Checks how delimited text is split into records and how such files end up as IMPORT rows. The
// first two tests hand text to PlikDsv::zTekstu and step through it with nastepny, after which
// rekord and linia describe the current record; the header is not among the records but answers
// hasColumns. The CzytnikCsvTest cases go through plan_->importuj and read the rows back by
// document number. The table keeps its rows between imports of one test, which lets a repeated
// file show that it adds nothing.
TEST(PlikDsv, SplitsRecordsAndFields) {
  struct Przypadek {
    const char* nazwa;
    std::string tekst;
    char separator;
    std::vector<std::vector<std::string>> wiersze;
    std::vector<int> linie;
  };
  const std::vector<Przypadek> przypadki = {
      {"CR LF", "A,B\r\n1,2\r\n3,4\r\n", ',', {{"1", "2"}, {"3", "4"}}, {2, 3}},
      {"LF and no last line end", "A;B\n1;2\n3;4", ';', {{"1", "2"}, {"3", "4"}}, {2, 3}},
      {"CR alone", "A,B\r1,2\r3,4", ',', {{"1", "2"}, {"3", "4"}}, {2, 3}},
      {"quoted separator and doubled quotes", "A,B\n\"x, \"\"y\"\"\",2\n", ',', {{"x, \"y\"", "2"}}, {2}},
      {"quoted line end", "A,B\n\"x\ny\",2\n3,4\n", ',', {{"x\ny", "2"}, {"3", "4"}}, {2, 4}},
      {"blank lines skipped", "A,B\n\n1,2\n\n", ',', {{"1", "2"}}, {3}},
      {"empty fields kept", "A,B,C\n,,\n", ',', {{"", "", ""}}, {2}},
      {"tabs", "A\tB\n1\t2\n", '\t', {{"1", "2"}}, {2}},
      {"Windows-1250 at the edge", std::string("A;B\n\xa3\xf3\x64\x9f;2\n"), ';', {{"Łódź", "2"}}, {2}},
      {"byte order mark dropped",
       "\xef\xbb\xbf"
       "A,B\n1,2\n",
       ',',
       {{"1", "2"}},
       {2}},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.nazwa);
    PlikDsv d = PlikDsv::zTekstu(p.tekst);
    // The separator is not passed in; the reader has to find it from the text.
    EXPECT_EQ(d.separator(), p.separator);
    std::vector<std::vector<std::string>> wiersze;
    std::vector<int> linie;
    while (d.nastepny()) {
      wiersze.push_back(d.rekord());
      linie.push_back(d.linia());
    }
    EXPECT_EQ(wiersze, p.wiersze);
    EXPECT_EQ(linie, p.linie);
    // Spaces around a name are ignored as well. In the next check A exists but C2 does not, so one
    // missing column is enough for false.
    EXPECT_TRUE(d.hasColumns({"a", " B "})) << "header names in any case";
    EXPECT_FALSE(d.hasColumns({"A", "C2"}));
  }
}

// A file is read in blocks of 64 KiB: a letter cut by a block's end is still UTF-8, a Windows-1250
// letter far into the file still makes the whole file Windows-1250, and the digest is the whole file's.
TEST(PlikDsv, ReadInBlocksAsAWhole) {
  struct Przypadek {
    const char* nazwa;
    size_t dlugosc;      // of the filler before the last record
    std::string litera;  // in the last record
    std::string oczekiwana;
  };
  // The letter starts at byte dlugosc + 7, after "A;B\n" and ";1\n". With 65536 - 8 that is 65535,
  // so one byte of Ł falls in each block; with 65536 - 9 the € has two bytes before the cut and
  // one after. 200007 lies in the fourth block.
  const std::vector<Przypadek> przypadki = {
      {"UTF-8 letter across the block's end", 65536 - 8, "\xc5\x81", "Ł"},
      {"UTF-8 letter of three bytes across it", 65536 - 9, "\xe2\x82\xac", "€"},
      {"Windows-1250 letter past the first block", 200000, "\xa3", "Ł"},
      {"UTF-8 letter far into the file", 200000, "\xc5\x81", "Ł"},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.nazwa);
    const std::string tekst = "A;B\n" + std::string(p.dlugosc, 'x') + ";1\n" + p.litera + ";2\n";
    PlikDsv d = PlikDsv::zTekstu(tekst);
    // The digest is of the bytes as given, before recoding: the Windows-1250 case must match too,
    // though its text comes out as UTF-8.
    EXPECT_EQ(d.skrot(), platform::Sha256(tekst));
    ASSERT_TRUE(d.nastepny());
    EXPECT_EQ(d.rekord().front().size(), p.dlugosc);
    ASSERT_TRUE(d.nastepny());
    EXPECT_EQ(d.rekord(), (std::vector<std::string>{p.oczekiwana, "2"}));
    EXPECT_EQ(d.linia(), 3);
    EXPECT_FALSE(d.nastepny());
  }
}

class CzytnikCsvTest : public FirmaImportu {
 protected:
  static std::string probka(const std::string& nazwa) {
    return std::string(KSIEGI_TESTDATA) + "/csv/" + nazwa;
  }
};

TEST_P(CzytnikCsvTest, SampleFilesStageThroughTheWriter) {
  ScriptedDialogs dialogi;
  // The comma file brings C/1 and C/2, the semicolon file S/1, which makes the 3 rows counted at
  // the end.
  EXPECT_EQ(plan_->importuj(probka("przecinki.csv"), true), 2);
  EXPECT_EQ(plan_->importuj(probka("sredniki.csv"), true), 1);
  struct Oczekiwane {
    const char* numer;
    const platform::Column* pole;
    const char* tekst;
  };
  for (const Oczekiwane& o :
       {Oczekiwane{"C/1", &k::NAZWA_PEL, "Zakład \"Świt\", Łódź"}, Oczekiwane{"C/1", &k::NAZWA_SKR, "ŚWIT"},
        Oczekiwane{"C/1", &k::NIP, "7010005518"}, Oczekiwane{"C/1", &k::NIP_KOD, "PL"},
        Oczekiwane{"C/2", &k::OPIS, "Towar, partia 2"}, Oczekiwane{"S/1", &k::NAZWA_PEL, "Spółdzielnia Żółw"},
        Oczekiwane{"S/1", &k::NAZWA_SKR, "ŻÓŁW"}}) {
    SCOPED_TRACE(std::string(o.numer) + " " + o.tekst);
    EXPECT_EQ(tekst(o.numer, *o.pole), o.tekst);
  }
  struct Kwota {
    const char* numer;
    const platform::Column* pole;
    const char* kwota;
  };
  // The figures belong together: 100 + 23 = 123 for C/1, while 1230 and 246 are the nets 1000 and
  // 200 with 23 % added.
  for (const Kwota& o :
       {Kwota{"C/1", &k::NETTO22, "100"}, Kwota{"C/1", &k::VAT22, "23"}, Kwota{"C/1", &k::KWOTA, "123"},
        Kwota{"C/2", &k::NETTO22, "1000"}, Kwota{"C/2", &k::KWOTA, "1230"}, Kwota{"S/1", &k::KWOTA, "246"},
        Kwota{"S/1", &k::NETTO22, "200"}}) {
    SCOPED_TRACE(std::string(o.numer) + " " + o.kwota);
    EXPECT_EQ(kwota(o.numer, *o.pole), d(o.kwota));
  }
  // The sample writes one date in two forms; equal stored texts show that both were understood
  // alike.
  EXPECT_EQ(tekst("C/2", k::DATA), tekst("C/1", k::DATA)) << "both date forms read";
  EXPECT_FALSE(tekst("C/1", k::UID).empty()) << "the writer gives a row without one its UID";
  // The same files again stage nothing.
  EXPECT_EQ(plan_->importuj(probka("przecinki.csv"), true), 0);
  EXPECT_EQ(plan_->importuj(probka("sredniki.csv"), true), 0);
  EXPECT_EQ(staged(), 3);
}

TEST_P(CzytnikCsvTest, ABadRecordIsNamedByItsLineAndTheOthersStaged) {
  const std::string p = plik("zla-data.csv",
                             "NUMER_DOK;DATA;NAZWA_SKR;KWOTA\n"
                             "Z/1;2024-03-05;NOWAK;10\n"
                             "Z/2;jutro;NOWAK;20\n"
                             "Z/3;2024-03-06;NOWAK;123456789012345678\n"
                             "Z/4;2024-03-07;NOWAK;40\n");
  ScriptedDialogs dialogi({{DialogKind::Niepowodzenie, "wiersz 3: nieprawidłowa data \"jutro\""}});
  EXPECT_EQ(plan_->importuj(p, true), 2);
  dialogi.finish();
  ASSERT_EQ(dialogi.asked().size(), 1U);
  const std::string& tekstBledu = dialogi.asked().front().request.text;
  EXPECT_NE(tekstBledu.find("zla-data.csv"), std::string::npos) << "the file named";
  EXPECT_NE(tekstBledu.find("wiersz 4: "), std::string::npos) << tekstBledu;
  EXPECT_EQ(staged(), 2);
  sprawdzOdblokowane();
}

TEST_P(CzytnikCsvTest, AFileNamingNoStagedFieldIsNotThisFormat) {
  ScriptedDialogs dialogi;
  // Neither header name is a field of the staged table, so the import returns 0 and no message is
  // scripted.
  EXPECT_EQ(plan_->importuj(plik("obce.csv", "kolor,waga\nczerwony,2\n"), true), 0);
  EXPECT_EQ(staged(), 0);
}

// Runs the TEST_P cases of this fixture on each backend; the PlikDsv tests above need none and run
// once.
KSIEGI_BOTH_BACKENDS(CzytnikCsvTest);

}  // namespace
}  // namespace ksiegi::testy
