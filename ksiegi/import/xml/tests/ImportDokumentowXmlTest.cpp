// The records and their staging: the split by book column and the totals; on both backends the
// options on the book and the registers, the slots of the rates (one without a slot named in the
// remarks), the formats' own codes and fields, a document the writer refuses dropped whole with a
// message naming file and document while the others are staged, and the same-document option.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WierszeImportu.h"
#include "ksiegi/import/tests/FirmaImportu.h"
#include "ksiegi/import/xml/ImportDokumentowXml.h"
#include "platform/data/dictionary/IMPORT.h"
#include "platform/testing/ScriptedDialogs.h"
#include "podstawy/documents/FunkcjeKsiegowe.h"

namespace ksiegi::testy {
namespace {

using platform::DialogKind;
using platform::ScriptedDialogs;

PlikXmlDokumentKwota linia(const char* stawka, int pkpir, int ryczalt, const char* netto = "1") {
  PlikXmlDokumentKwota k(stawka, pkpir, ryczalt);
  k.nNetto = d(netto);
  return k;
}

std::string uklad(const std::vector<PlikXmlDokument>& dokumenty) {
  std::string t;
  for (const auto& r : dokumenty) {
    t += r.cNumerDok + ":";
    for (const auto& k : r.aKwoty) t += k.cStawkaVAT;
    t += " ";
  }
  return t;
}

TEST(PlikXmlDokumentTest, TheSplitKeepsEachColumnPairsLinesTogetherInTheOrderTheyCome) {
  std::vector<PlikXmlDokument> dokumenty(3);
  dokumenty[0].cNumerDok = "P";
  dokumenty[1].cNumerDok = "S";
  dokumenty[2].cNumerDok = "N";
  dokumenty[1].nWartoscZaplacona = d("7");
  // Pairs A, B, C, B, A; the rate names the line.
  dokumenty[1].aKwoty = {linia("1", 7, -1), linia("2", 10, -1), linia("3", 10, 5), linia("4", 10, -1),
                         linia("5", 7, -1)};
  dokumenty[2].aKwoty = {linia("6", -1, -1), linia("7", -1, -1)};
  PlikXmlDokument::RozbijWszystkie(dokumenty);
  EXPECT_EQ(uklad(dokumenty), "P: S:15 S:24 S:3 N:67 ");
  for (size_t i = 1; i <= 3; ++i) EXPECT_EQ(dokumenty[i].nWartoscZaplacona, d("7")) << "the header copied";
}

TEST(PlikXmlDokumentTest, TheTotalsSumTheLinesUnroundedAndTakeTheFirstLinesColumns) {
  PlikXmlDokument r;
  r.nRejestr = 2;
  r.nKolumna = 9;
  r.PodliczKwoty(true);
  EXPECT_EQ(r.nKwota, Decimal());
  EXPECT_EQ(r.nRejestr, 2) << "no lines: the columns and register stay";
  EXPECT_EQ(r.nKolumna, 9);
  EXPECT_FALSE(r.jakakolwiekKwota());
  r.aKwoty = {linia("23", 10, 3, "100"), linia("23", 10, 3, "-50.005")};
  r.aKwoty[0].nVAT = d("23");
  r.aKwoty[1].nVAT = d("-11.5");
  r.PodliczKwoty(true);
  EXPECT_EQ(r.nKwota, d("61.495"));
  EXPECT_EQ(r.nKolumna, 10);
  EXPECT_EQ(r.nRyczalt, 3);
  EXPECT_EQ(r.nRejestr, -1);
  PlikXmlDokument f;
  f.nRejestr = 1;
  f.nKolumna = 7;
  f.aKwoty = {linia("23", 10, 3, "100")};
  f.PodliczKwoty(false);
  EXPECT_EQ(f.nKwota, d("100"));
  EXPECT_EQ(f.nRejestr, 1) << "the totals alone";
  EXPECT_EQ(f.nKolumna, 7);
  PlikXmlDokument z;
  z.aKwoty = {linia("0", 7, -1, "0")};
  z.aKwoty[0].nVAT = d("0.01");
  EXPECT_TRUE(z.jakakolwiekKwota());
}

class ImportDokumentowXmlTest : public FirmaImportu {
 protected:
  static PlikXmlDokument dokument(const std::string& numer, bool sprzedaz = true) {
    PlikXmlDokument r;
    r.cNumerDok = numer;
    r.cNazwaSkr = "NOWAK";
    r.lSprzedaz = sprzedaz;
    r.dData = r.dDataOtrz = Date::fromYmd(2024, 3, 5);
    return r;
  }
  int importuj(std::vector<PlikXmlDokument> dokumenty, const FormatXml& format) {
    plan_->zrodlo("plik.xml", "treść");
    return ImportDokumentowXml(*plan_, "plik.xml", format).importuj(dokumenty);
  }
};

constexpr FormatXml kOptima{"NETTOZWOL", "NETTO_NP", true, true};
constexpr FormatXml kRaks{"ZWOL", "NP", false, false, true, false, false, true};
constexpr FormatXml kWapro{"ZWOL", "NP", false, true, false, false, true, true, true};

TEST_P(ImportDokumentowXmlTest, TheRatesGoToTheirSlotsAndOneWithoutASlotIsNamedInTheRemarks) {
  PlikXmlDokument r = dokument("A/1");
  r.aKwoty = {linia("23", 7, -1, "100"), linia("23.0", 7, -1, "10"),     linia("8", 7, -1, "50"),
              linia("0", 7, -1, "5"),    linia("NETTOZWOL", 7, -1, "3"), linia("NETTO_NP", 7, -1, "2"),
              linia("17", 7, -1, "40"),  linia("ZWOL", 7, -1, "1")};
  for (auto& k : r.aKwoty) k.nVAT = k.nNetto / Decimal(10);
  r.cUwagi = "Uwaga z pliku";
  ASSERT_EQ(importuj({r}, kOptima), 1);
  EXPECT_EQ(
      wierszeImportu({"NETTO22", "VAT22", "NETTO07", "VAT07", "NETTO0", "NETTOZWOL", "NETTO_NP", "UWAGI"}),
      std::vector<std::string>{"110.00|11.00|50.00|5.00|5.00|3.00|2.00|Uwaga z pliku\r\n"
                               "Stawka 17% bez pozycji w dniu dokumentu: netto 40.00, VAT 4.00\r\n"
                               "Stawka „ZWOL” bez pozycji w dniu dokumentu: netto 1.00, VAT 0.10"})
      << "'ZWOL' is no code of this format and no number: not taken for 0 %";
}

TEST_P(ImportDokumentowXmlTest, TheFormatsOwnCodesAndFields) {
  PlikXmlDokument r = dokument("R/1");
  r.aKwoty = {linia("ZWOL", 7, -1, "100"), linia("NP", 7, -1, "10")};
  r.dDataKs = Date::fromYmd(2024, 2, 28);
  r.dDataSprz = Date::fromYmd(2024, 3, 1);
  r.nNrEwid = 5;
  r.lGTU[11] = true;
  r.lB_SPV_PROWIZJA = true;
  r.cOznaczenieVat = "RO";
  r.cWaluta = "EUR";
  r.nKurs = d("4.3");
  const std::vector<std::string> pola = {"NETTOZWOL", "NETTO_NP",   "DATA_OTRZ", "DATA_SPRZ", "NR_EWID",
                                         "GTU_12",    "B_MPV_PROW", "OZN_VAT",   "WALUTA",    "KURS"};
  ASSERT_EQ(importuj({r}, kRaks), 1);
  EXPECT_EQ(wierszeImportu(pola), std::vector<std::string>{"100.00|10.00|2024-03-05|2024-03-05||||||"});
  EXPECT_EQ(wierszeImportu({"DZIEN", "MIES_KS"}), std::vector<std::string>{"28.00|2.00"})
      << "the booking date";
  wyczyscImport();
  r.cNumerDok = "W/1";
  ASSERT_EQ(importuj({r}, kWapro), 1);
  EXPECT_EQ(wierszeImportu(pola),
            std::vector<std::string>{"100.00|10.00|2024-03-05|2024-03-01|5.00|T|T|RO||"});
  wyczyscImport();
  r.cNumerDok = "F/1";
  ASSERT_EQ(importuj({r}, FormatXml{"NETTOZWOL", "NETTO_NP", false, true, false, true}), 1);
  EXPECT_EQ(wierszeImportu({"WALUTA", "KURS"}), std::vector<std::string>{"EUR|4.30"}) << "the currency kept";
}

TEST_P(ImportDokumentowXmlTest, TheOptionsDecideTheBookColumnAndTheRegister) {
  PlikXmlDokument bez = dokument("K/1", false);
  bez.aKwoty = {linia("23", -1, -1, "100")};
  PlikXmlDokument zero = dokument("K/2", false);
  zero.nKolumna = 0;
  PlikXmlDokument sp = dokument("S/1");
  sp.nKolumna = 10;
  sp.nRejestr = 1;
  sp.lFP = true;
  const int koszt = podstawy::FunkcjeKsiegowe::kolumnaKsiazki(plan_->oOpcjeWpisu.oKoszt.nKolumna);
  ASSERT_EQ(importuj({bez, zero, sp}, kOptima), 3);
  EXPECT_EQ(kwota("K/1", kolumny::IMPORT::KOLUMNA), Decimal(koszt)) << "the cost options' column";
  EXPECT_EQ(kwota("K/2", kolumny::IMPORT::KOLUMNA), Decimal(0));
  EXPECT_EQ(kwota("S/1", kolumny::IMPORT::KOLUMNA), Decimal(10));
  EXPECT_EQ(kwota("S/1", kolumny::IMPORT::REJESTR), Decimal(1));
  EXPECT_EQ(tekst("S/1", kolumny::IMPORT::OZN_VAT), "FP");
  wyczyscImport();
  plan_->oOpcjeWpisu.lImportujPKPIR = false;
  plan_->oOpcjeWpisu.lImportujVAT = false;
  for (const FormatXml* f : {&kOptima, &kRaks}) {
    ASSERT_EQ(importuj({sp}, *f), 1);
    EXPECT_EQ(kwota("S/1", kolumny::IMPORT::KOLUMNA), Decimal(0)) << "no book";
    EXPECT_EQ(kwota("S/1", kolumny::IMPORT::REJESTR), Decimal(0)) << "no register";
    wyczyscImport();
  }
}

TEST_P(ImportDokumentowXmlTest, ADocumentTheWriterRefusesGoesWholeAndTheOthersAreStaged) {
  PlikXmlDokument dobry = dokument("D/1");
  dobry.aKwoty = {linia("23", 7, -1, "100")};
  PlikXmlDokument zly = dobry;
  zly.cNumerDok = "D/2";
  zly.aKwoty.push_back(linia("8", 7, -1, "1"));
  zly.aKwoty.back().nVAT = d("9999999999999999");
  PlikXmlDokument trzeci = dobry;
  trzeci.cNumerDok = "D/3";
  {
    ScriptedDialogs dialogi(
        {{DialogKind::Niepowodzenie,
          "Nie zaimportowano niektórych dokumentów z pliku plik.xml:\r\ndokument D/2: Plik „plik.xml”, "
          "dokument „D/2”: liczba 9999999999999999.00 nie mieści się w polu VAT07 (15 znaków). "
          "Dokumentu nie zaimportowano."}});
    EXPECT_EQ(importuj({dobry, zly, trzeci}, kOptima), 2);
  }
  EXPECT_EQ(wierszeImportu({"NUMER_DOK", "NETTO22"}), (std::vector<std::string>{"D/1|100.00", "D/3|100.00"}));
  EXPECT_FALSE(plan_->wToku());
  ScriptedDialogs dialogi({{DialogKind::Niepowodzenie, "plik.xml"}});
  EXPECT_EQ(importuj({dobry, zly, trzeci}, kOptima), 0) << "the same file twice";
  EXPECT_EQ(staged(), 2);
}

TEST_P(ImportDokumentowXmlTest, WithTheSameDocumentOptionTheSplitRecordsFillOneRow) {
  plan_->oOpcjeWpisu.lImportujTenSamDokument = true;
  PlikXmlDokument a = dokument("T/1");
  a.aKwoty = {linia("23", 7, -1, "100")};
  PlikXmlDokument b = a;
  b.aKwoty = {linia("23", 10, -1, "30")};
  PlikXmlDokument bezNumeru = a;
  bezNumeru.cNumerDok.clear();
  EXPECT_EQ(importuj({a, b, bezNumeru, bezNumeru}, kOptima), 4);
  EXPECT_EQ(wierszeImportu({"NUMER_DOK", "NETTO22"}),
            (std::vector<std::string>{"T/1|130.00", "|100.00", "|100.00"}));
}

KSIEGI_BOTH_BACKENDS(ImportDokumentowXmlTest);

}  // namespace
}  // namespace ksiegi::testy
