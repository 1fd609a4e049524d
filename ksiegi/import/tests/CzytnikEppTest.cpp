// The EDI++ (EPP) reader: the reconciliation of the rate slots with the header's totals as a table (no
// company needed), and on both backends sample files in Windows-1250 and code page 852 with a sale of
// rate rows, a purchase of item rows, headers not taken and a block of JPK marks; the marks of one file
// never reach another file's rows; a rate without a slot named in the remarks; a failing document
// (a date that cannot be read among its causes) dropped whole.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "FirmaImportu.h"
#include "ksiegi/import/text/CzytnikEpp.h"
#include "platform/data/dictionary/IMPORT.h"
#include "platform/testing/ScriptedDialogs.h"

namespace ksiegi::testy {
namespace {

using platform::ScriptedDialogs;
namespace k = kolumny::IMPORT;
using Kwoty = CzytnikEpp::KwotyStawek;

TEST(UzgodnienieEpp, SlotsAgreeWithTheHeadersTotals) {
  const std::map<int, Decimal> procent = {{22, d("23")}, {7, d("8")},  {12, d("4")}, {3, d("5")},
                                          {81, d("0")},  {82, d("0")}, {83, d("0")}, {84, d("0")}};
  struct Przypadek {
    const char* nazwa;
    Kwoty przed;
    const char* netto;
    const char* brutto;
    bool bezPozycji;
    Kwoty po;
  };
  const std::vector<Przypadek> przypadki = {
      {"header alone fits 23 %", {}, "100", "123", true, {{22, {d("100"), d("23")}}}},
      {"header alone fits 8 %", {}, "100", "108", true, {{7, {d("100"), d("8")}}}},
      {"header alone fits no rate", {}, "100", "150", true, {{22, {d("100"), d("50")}}}},
      {"sums agree", {{22, {d("100"), d("23")}}}, "100", "123", false, {{22, {d("100"), d("23")}}}},
      {"gross agrees: net from gross",
       {{22, {d("99"), d("24")}}},
       "100",
       "123",
       false,
       {{22, {d("100"), d("23")}}}},
      {"net agrees: gross from net",
       {{22, {d("100"), d("22")}}},
       "100",
       "123",
       false,
       {{22, {d("100"), d("23")}}}},
      {"exempt and zero amounts are not the slots' business",
       {{22, {d("100"), d("23")}}, {-1, {d("50"), d("0")}}, {0, {d("10"), d("0")}}},
       "160",
       "183",
       false,
       {{22, {d("100"), d("23")}}, {-1, {d("50"), d("0")}}, {0, {d("10"), d("0")}}}},
      {"both differ: scaled, the difference on the first slot",
       {{22, {d("50"), d("11.50")}}},
       "100",
       "123",
       false,
       {{22, {d("100"), d("23")}}}},
      {"nothing placed stays nothing", {}, "100", "123", false, {}},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.nazwa);
    Kwoty kwoty = p.przed;
    CzytnikEpp::uzgodnij(kwoty, d(p.netto), d(p.brutto), p.bezPozycji, procent);
    ASSERT_EQ(kwoty.size(), p.po.size());
    for (const auto& [kod, kw] : p.po) {
      SCOPED_TRACE(kod);
      EXPECT_EQ(kwoty[kod].netto, kw.netto);
      EXPECT_EQ(kwoty[kod].vat, kw.vat);
    }
  }
}

class CzytnikEppTest : public FirmaImportu {
 protected:
  static std::string probka(const std::string& nazwa) {
    return std::string(KSIEGI_TESTDATA) + "/epp/" + nazwa;
  }
};

TEST_P(CzytnikEppTest, SampleFilesInBothCodePages) {
  struct Probka {
    const char* plik;
    const char* seria;
  };
  for (const Probka& p : {Probka{"dokumenty-1250.epp", "A"}, Probka{"dokumenty-852.epp", "B"}}) {
    SCOPED_TRACE(p.plik);
    const std::string s = p.seria;
    const std::string fs = s + "/1/2024";
    const std::string fz = s + "/Z/7";
    ScriptedDialogs dialogi;
    EXPECT_EQ(plan_->importuj(probka(p.plik), true), 2) << "a sale and a purchase; the rest not taken";
    EXPECT_EQ(tekst(fs, k::NAZWA_SKR), "ŻABKA");
    EXPECT_EQ(tekst(fs, k::NAZWA_PEL), "Żabka \"Polska\" sp. z o.o.");
    EXPECT_EQ(tekst(fs, k::MIASTO), "Łódź");
    EXPECT_EQ(tekst(fs, k::ADRES), "ul. Świętokrzyska 12");
    EXPECT_EQ(tekst(fs, k::NIP), "1234563218") << "the leading PL only";
    EXPECT_EQ(kwota(fs, k::NETTO22), d("100"));
    EXPECT_EQ(kwota(fs, k::VAT22), d("23"));
    EXPECT_EQ(kwota(fs, k::NETTO07), d("50"));
    EXPECT_EQ(kwota(fs, k::VAT07), d("4"));
    EXPECT_EQ(kwota(fs, k::KWOTA), d("177"));
    EXPECT_EQ(tekst(fs, k::KOREKTA), ".F.");
    // The file's marks: SW, GTU_05 and the split payment.
    EXPECT_EQ(tekst(fs, k::SW), ".T.");
    EXPECT_EQ(tekst(fs, k::GTU_05), ".T.");
    EXPECT_EQ(kwota(fs, k::TYP_FAKT), d("20"));
    // The purchase's items at 23 %; without a receipt date it takes the sale date.
    EXPECT_EQ(kwota(fz, k::NETTO22), d("200"));
    EXPECT_EQ(kwota(fz, k::VAT22), d("46"));
    EXPECT_EQ(tekst(fz, k::DATA_OTRZ), tekst(fz, k::DATA_SPRZ));
    for (const char* nie : {"/ANUL", "/FM", "/F"})
      EXPECT_EQ(ile("FROM IMPORT WHERE NUMER_DOK={1}", {s + nie}), 0) << nie;
    EXPECT_EQ(plan_->importuj(probka(p.plik), true), 0) << "the same file twice";
  }
  EXPECT_EQ(staged(), 4);
  // Another file's marks naming A's document leave A's row alone.
  std::string marks = "\"FS A/1/2024\"";
  for (int n = 2; n <= 28; ++n) marks += ",1";
  ScriptedDialogs dialogi;
  EXPECT_EQ(plan_->importuj(
                plik("znaczniki.epp",
                     "[NAGLOWEK]\r\n\"DOKUMENTYZNACZNIKIJPKVAT\"\r\n\r\n[ZAWARTOSC]\r\n" + marks + "\r\n"),
                true),
            0);
  EXPECT_EQ(tekst("A/1/2024", k::GTU_13), ".F.");
  EXPECT_EQ(tekst("A/1/2024", k::EE), ".F.");
}

TEST_P(CzytnikEppTest, ARateWithoutASlotIsNamedInTheRemarks) {
  std::string naglowek = "\"FS\",1,,,\"R/1\"";
  for (int n = 6; n <= 62; ++n) {
    naglowek += ",";
    if (n == 22) naglowek += "20240305000000";
    if (n == 28) naglowek += "200.00";
    if (n == 30) naglowek += "240.00";
  }
  const std::string tresc =
      "[NAGLOWEK]\r\n" + naglowek +
      "\r\n\r\n[ZAWARTOSC]\r\n\"23\",23.00,100.00,23.00,123.00\r\n\"17\",17.00,100.00,17.00,117.00";
  ScriptedDialogs dialogi;
  EXPECT_EQ(plan_->importuj(plik("stawka.epp", tresc), true), 1);
  EXPECT_NE(tekst("R/1", k::UWAGI).find("stawka 17%: netto 100.00, VAT 17.00"), std::string::npos)
      << tekst("R/1", k::UWAGI);
}

// The middle one of three documents fails (an amount too wide for its field, a row of its contents
// whose quoted text never ends, a date that cannot be read): it goes whole, named by its header's line
// (CR LF counted as one line end), and the documents before and after it are staged.
TEST_P(CzytnikEppTest, AFailingDocumentGoesWholeAndTheNextIsStaged) {
  using Pola = std::map<int, std::string>;  // header fields written instead of the usual ones
  const auto naglowek = [](const std::string& numer, const std::string& brutto, const Pola& pola) {
    std::string h = "\"FS\",1,,,\"" + numer + "\"";
    for (int n = 6; n <= 62; ++n) {
      h += ",";
      if (const auto it = pola.find(n); it != pola.end()) {
        h += it->second;
        continue;
      }
      if (n == 22) h += "20240305000000";
      if (n == 28) h += "100.00";
      if (n == 30) h += brutto;
    }
    return h;
  };
  struct Przypadek {
    const char* nazwa;
    std::string brutto;     // of the middle document
    std::string zawartosc;  // its contents' row
    const char* komunikat;
    Pola pola;  // of its header
  };
  const std::string dobra = "\"23\",23.00,100.00,23.00,123.00";
  const std::vector<Przypadek> przypadki = {
      {"an amount too wide", "123456789012345678.00", dobra, "nie mieści się w polu KWOTA", {}},
      {"a quoted text that never ends",
       "123.00",
       "\"23,23.00,100.00,23.00,123.00",
       "wiersz 11: tekst bez zamykającego cudzysłowu",
       {}},
      // Left empty, the issue date was taken from the sale date, or the sale date from the issue date:
      // the document went to another VAT month unseen.
      {"an issue date in a thirteenth month", "123.00", dobra,
       "nieprawidłowa data \"20241305000000\" w polu 22.",
       Pola{{22, "20241305000000"}, {23, "20240229000000"}}},
      {"a sale date cut short", "123.00", dobra, "nieprawidłowa data \"2024030\" w polu 23.",
       Pola{{23, "2024030"}}},
      {"a due date in words", "123.00", dobra, "nieprawidłowa data \"jutro\" w polu 35.",
       Pola{{35, "\"jutro\""}}},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.nazwa);
    std::string tresc;
    for (const auto& [numer, brutto, zawartosc, pola] :
         std::vector<std::tuple<std::string, std::string, std::string, Pola>>{
             {"D/1", "123.00", dobra, {}},
             {"D/2", p.brutto, p.zawartosc, p.pola},
             {"D/3", "123.00", dobra, {}}})
      tresc += "[NAGLOWEK]\r\n" + naglowek(numer, brutto, pola) + "\r\n\r\n[ZAWARTOSC]\r\n" + zawartosc +
               "\r\n\r\n";
    ScriptedDialogs dialogi({{platform::DialogKind::Niepowodzenie, "dokumentów z pliku trzy.epp"}});
    EXPECT_EQ(plan_->importuj(plik("trzy.epp", tresc), true), 2);
    dialogi.finish();
    ASSERT_EQ(dialogi.asked().size(), 1U);
    const std::string& tekstBledu = dialogi.asked().front().request.text;
    EXPECT_NE(tekstBledu.find("sekcja „NAGLOWEK” w wierszu 7: "), std::string::npos) << tekstBledu;
    EXPECT_NE(tekstBledu.find(p.komunikat), std::string::npos) << tekstBledu;
    EXPECT_EQ(ile("FROM IMPORT WHERE NUMER_DOK={1}", {"D/1"}), 1);
    EXPECT_EQ(ile("FROM IMPORT WHERE NUMER_DOK={1}", {"D/2"}), 0) << "nothing half-written";
    EXPECT_EQ(ile("FROM IMPORT WHERE NUMER_DOK={1}", {"D/3"}), 1) << "the document after the failing one";
    wyczyscImport();
  }
}

TEST_P(CzytnikEppTest, ABrokenFileIsNamedAndStagesNothing) {
  ScriptedDialogs dialogi({{platform::DialogKind::Niepowodzenie, "zepsuty.epp"}});
  EXPECT_EQ(plan_->importuj(plik("zepsuty.epp", "[NAGLOWEK]\r\n\"FS,1,,,\"Z/1\"\r\n"), true), 0);
  dialogi.finish();
  EXPECT_EQ(staged(), 0);
}

KSIEGI_BOTH_BACKENDS(CzytnikEppTest);

}  // namespace
}  // namespace ksiegi::testy
