// The transaction-type tests, the field readers of Pole, the printed number of a stock document and the
// search of the stock documents an accounting document's number names, on both backends.
#include <gtest/gtest.h>

#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/DZIENNIK.h"
#include "platform/data/dictionary/WPISY.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/services/Firma.h"
#include "platform/testing/DataTest.h"
#include "podstawy/dictionary/OBROTYD.h"
#include "podstawy/dictionary/OBROTYT.h"
#include "podstawy/stock/FunkcjeMagazynu.h"
#include "podstawy/stock/Pole.h"

namespace podstawy {
namespace {

using platform::Decimal;
using platform::Value;

TEST(FunkcjeMagazynu, TransactionTypes) {
  struct Przypadek {
    int typ;
    bool nabywca, poza, odwrotne, importUslug, walutaObca;
  };
  const Przypadek przypadki[] = {
      {0, false, false, false, false, false},  {2, true, false, true, false, false},
      {9, true, false, true, false, false},    {4, false, true, true, false, false},
      {6, false, true, true, false, false},    {7, false, false, false, true, false},
      {19, false, false, false, true, false},  {21, false, false, false, false, true},
      {22, false, false, false, false, true},  {23, false, false, false, false, true},
      {24, false, false, false, false, false}, {25, false, false, false, false, false},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.typ);
    EXPECT_EQ(FunkcjeMagazynu::podatnikiemJestNabywca(p.typ), p.nabywca);
    EXPECT_EQ(FunkcjeMagazynu::pozaTerytoriumKraju(p.typ), p.poza);
    EXPECT_EQ(FunkcjeMagazynu::odwrotneObciazenie(p.typ), p.odwrotne);
    EXPECT_EQ(FunkcjeMagazynu::importUslug(p.typ), p.importUslug);
    EXPECT_EQ(FunkcjeMagazynu::wartosciDokumentuZapisaneWWalucieObcej(p.typ), p.walutaObca);
  }
  EXPECT_FALSE(FunkcjeMagazynu::wartosciDokumentuZapisaneWWalucieObcej(Decimal::parse("21.5")));
  EXPECT_TRUE(FunkcjeMagazynu::wewnatrzwspolnotoweNabycieTowarow(1, 2));
  EXPECT_TRUE(FunkcjeMagazynu::wewnatrzwspolnotoweNabycieTowarow(1, 13));
  EXPECT_FALSE(FunkcjeMagazynu::wewnatrzwspolnotoweNabycieTowarow(1, 1));
  EXPECT_FALSE(FunkcjeMagazynu::wewnatrzwspolnotoweNabycieTowarow(1, 0));
  EXPECT_TRUE(FunkcjeMagazynu::wewnatrzwspolnotoweNabycieSrodkaTransportu(5, 2));
  EXPECT_FALSE(FunkcjeMagazynu::wewnatrzwspolnotoweNabycieSrodkaTransportu(1, 2));
  EXPECT_TRUE(FunkcjeMagazynu::wewnatrzwspolnotoweNabyciePaliwSilnikowych(10, 5));
  EXPECT_FALSE(FunkcjeMagazynu::wewnatrzwspolnotoweNabyciePaliwSilnikowych(10, 1));
  // No table selected: the type and the register are 0.
  EXPECT_EQ(Pole::TYP_FAKT(), 0);
  EXPECT_EQ(Pole::REJESTR(), 0);
  EXPECT_EQ(Pole::TYP_FAKT(0), 0);
  EXPECT_EQ(Pole::REJESTR(7), 7);
}

class MagazynTest : public platform::testing::DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    if (IsSkipped()) return;
    platform::host().oFirma = std::make_shared<platform::Firma>();
    platform::host().oFirma->wVat = true;
  }
  void TearDown() override {
    while (platform::Wybrany() != 0) platform::ZamknijZbior();
    DataTest::TearDown();
  }
  // Appends a stock-document header; answers its record number.
  long long dokument(int rok, const char* symbol, int miesiac, int numer, const char* faktura, int typ = 0) {
    return platform::testing::DopiszWiersz("OBROTYD", {{kolumny::OBROTYD::ROK, rok},
                                                       {kolumny::OBROTYD::SYMBOL, symbol},
                                                       {kolumny::OBROTYD::MIESIAC, miesiac},
                                                       {kolumny::OBROTYD::NUMER, numer},
                                                       {kolumny::OBROTYD::FAKTURA, faktura},
                                                       {kolumny::OBROTYD::TYP_FAKT, typ}});
  }
};

TEST_P(MagazynTest, PoleReadsStockAndAccountingRows) {
  const long long fa = dokument(2024, "FA+", 3, 15, "", 2);
  const long long fz = dokument(2024, "FZ ", 3, 16, "");
  ASSERT_GT(platform::OtworzZbior("OBROTYD"), 0);
  ASSERT_TRUE(platform::GoTo(fa));
  EXPECT_EQ(Pole::REJESTR(), 1);
  EXPECT_EQ(Pole::TYP_FAKT(), 2);
  EXPECT_TRUE(FunkcjeMagazynu::podatnikiemJestNabywca());
  EXPECT_EQ(Pole::TYP_FAKT(0), 0) << "a type given is used even when the row holds another";
  ASSERT_TRUE(platform::GoTo(fz));
  EXPECT_EQ(Pole::REJESTR(), 5);
  platform::ZamknijZbior();
  platform::testing::DopiszWierszBiezacy("WPISY", {{kolumny::WPISY::REJESTR, 0},
                                                   {kolumny::OBROTYD::TYP_FAKT, 1},
                                                   {kolumny::OBROTYD::KURS, Decimal::parse("4.25")}});
  EXPECT_EQ(Pole::REJESTR(), 0);
  EXPECT_FALSE(FunkcjeMagazynu::wewnatrzwspolnotoweNabycieTowarow());
  EXPECT_EQ(Pole::KURSV(), Decimal::parse("4.25"));
  ASSERT_TRUE(platform::RecLock());
  platform::FieldPut(kolumny::WPISY::KURSV, Decimal::parse("4.3"));
  platform::FieldPut(kolumny::WPISY::REJESTR, 3);
  platform::RecUnlock();
  EXPECT_EQ(Pole::KURSV(), Decimal::parse("4.3"));
  ASSERT_TRUE(platform::RecLock());
  platform::FieldPut(kolumny::WPISY::TABELA, "12/A/NBP/2024");
  platform::FieldPut(kolumny::WPISY::TABELA_D, platform::Date::fromYmd(2024, 1, 17));
  platform::RecUnlock();
  EXPECT_EQ(platform::AllTrim(Pole::TABELAV()), "12/A/NBP/2024");
  EXPECT_EQ(Pole::TABELA_DV(), platform::Date::fromYmd(2024, 1, 17));
  ASSERT_TRUE(platform::RecLock());
  platform::FieldPut(kolumny::WPISY::TABELAV, "13/A/NBP/2024");
  platform::RecUnlock();
  EXPECT_EQ(platform::AllTrim(Pole::TABELAV()), "13/A/NBP/2024");
  EXPECT_TRUE(FunkcjeMagazynu::wewnatrzwspolnotoweNabycieTowarow());
  ASSERT_TRUE(platform::RecLock());
  platform::FieldPut(kolumny::WPISY::TYP_FAKT, 20);
  platform::RecUnlock();
  EXPECT_TRUE(FunkcjeMagazynu::mechanizmPodzielonejPlatnosci()) << "type 20 of the row";
  EXPECT_FALSE(FunkcjeMagazynu::mechanizmPodzielonejPlatnosci(Decimal(21)));
  platform::ZamknijZbior();
}

TEST_P(MagazynTest, PrintedNumbers) {
  EXPECT_EQ(FunkcjeMagazynu::numerDokumentu(2024, "FA ", 3, 15, "15/03/2024/ABC"), "FA 15/03/2024/ABC");
  EXPECT_EQ(FunkcjeMagazynu::numerDokumentu(2024, "FA", 3, 15, "  7/2024 "), "FA 7/2024");
  EXPECT_EQ(FunkcjeMagazynu::numerDokumentu(2024, "PZ ", 3, 15, ""), "PZ 15/03/2024");
  EXPECT_EQ(FunkcjeMagazynu::numerDokumentu(2024, "PZ ", 0, 15, ""), "PZ 15/2024");
  EXPECT_EQ(FunkcjeMagazynu::numerDokumentu(2024, "KFA", 3, 15, ""), "KFA ");
  const long long wz = dokument(2023, "WZ ", 5, 12, "");
  const long long fa = dokument(2024, "FA ", 1, 3, "FA 3/2024");
  ASSERT_GT(platform::OtworzZbior("OBROTYD"), 0);
  ASSERT_TRUE(platform::GoTo(wz));
  EXPECT_EQ(FunkcjeMagazynu::numerDokumentu(), "WZ 12/05/2023");
  ASSERT_TRUE(platform::GoTo(fa));
  EXPECT_EQ(FunkcjeMagazynu::numerDokumentu(), "FA FA 3/2024");
  platform::ZamknijZbior();
}

TEST_P(MagazynTest, StockDocumentsNamedByAnAccountingNumber) {
  const long long zSymbolem = dokument(2023, "FA ", 0, 12, "FA 12/2023");
  const long long bezSymbolu = dokument(2023, "FA ", 0, 13, "   12/2023");
  dokument(2023, "FP ", 0, 14, "12/2023");  // a pro forma: never by its invoice number
  const long long wz = dokument(2023, "WZ ", 5, 12, "");
  const long long pz = dokument(2023, "PZ ", 0, 7, "");
  auto numer = [](const char* tekst) { return platform::Fill(tekst, 45); };
  using Lista = std::vector<OdnosnikDokumentu>;
  EXPECT_EQ(FunkcjeMagazynu::wyszukajDokumentMagazynowy(numer("FA 12/2023")),
            (Lista{{"OBROTYD", zSymbolem}, {"OBROTYD", bezSymbolu}}));
  EXPECT_EQ(FunkcjeMagazynu::wyszukajDokumentMagazynowy(numer("WZ 12/05/2023")), (Lista{{"OBROTYD", wz}}));
  EXPECT_EQ(FunkcjeMagazynu::wyszukajDokumentMagazynowy(numer("PZ 7/2023")), (Lista{{"OBROTYD", pz}}));
  // A number that fills its column, or comes trimmed, used to make no key search.
  EXPECT_EQ(FunkcjeMagazynu::wyszukajDokumentMagazynowy("PZ 7/2023"), (Lista{{"OBROTYD", pz}}));
  EXPECT_EQ(FunkcjeMagazynu::wyszukajDokumentMagazynowy("PZ 7/x2023"), Lista{});
  EXPECT_EQ(FunkcjeMagazynu::wyszukajDokumentMagazynowy(numer("WZ 12/05/2023"), "FA |KFA"), Lista{});
  EXPECT_EQ(FunkcjeMagazynu::wyszukajDokumentMagazynowy(numer("FV 1/2023")), Lista{});
  EXPECT_EQ(FunkcjeMagazynu::wyszukajKluczeDokumentowMagazynowych(numer("WZ 12/05/2023")),
            (std::vector<platform::Array>{{"OBROTYD", 2023, "WZ ", 5, 12}}));
  EXPECT_EQ(platform::ClassRegistry::callClassMethod("FunkcjeMagazynu", "wyszukajDokumentMagazynowy",
                                                     {Value(numer("PZ 7/2023")), Value(""), Value(1)}),
            Value(platform::Array{platform::Array{"OBROTYD", 2023, "PZ ", 0, 7}}));
  EXPECT_EQ(platform::Wybrany(), 0) << "the caller's work area is kept";
}

// Appends a line of a document.
void linia(const char* symbol, int numer, const platform::testing::Pola& pola) {
  platform::testing::Pola wiersz{{kolumny::OBROTYD::ROK, 2024},
                                 {kolumny::OBROTYD::SYMBOL, symbol},
                                 {kolumny::OBROTYD::MIESIAC, 3},
                                 {kolumny::OBROTYD::NUMER, numer},
                                 {kolumny::OBROTYT::INDEX, "TOWAR-1"}};
  wiersz.insert(wiersz.end(), pola.begin(), pola.end());
  platform::testing::DopiszWiersz("OBROTYT", wiersz);
}

void naglowek(const char* symbol, int numer, const platform::testing::Pola& pola) {
  platform::testing::Pola wiersz{{kolumny::OBROTYD::ROK, 2024},
                                 {kolumny::OBROTYD::SYMBOL, symbol},
                                 {kolumny::OBROTYD::MIESIAC, 3},
                                 {kolumny::OBROTYD::NUMER, numer},
                                 {kolumny::OBROTYD::DATA_DOK, platform::Date::fromYmd(2024, 3, 15)}};
  wiersz.insert(wiersz.end(), pola.begin(), pola.end());
  platform::testing::DopiszWiersz("OBROTYD", wiersz);
}

using platform::testing::n;

template <class... A>
Decimal netto(A... a) {
  return FunkcjeMagazynu::liczba(FunkcjeMagazynu::wartoscDokumentuNetto(a...));
}

TEST_P(MagazynTest, NetValueOfADocument) {
  // Net prices: the lines as they are; the unit price after discount is rounded before the quantity.
  naglowek("FA ", 1, {});
  linia("FA ", 1,
        {{kolumny::OBROTYT::ILOSC, 3},
         {kolumny::OBROTYT::CENA, n("10.004")},
         {kolumny::OBROTYT::STAWKAVAT, 22}});
  linia("FA ", 1,
        {{kolumny::OBROTYT::ILOSC, 2},
         {kolumny::OBROTYT::CENA, n("50")},
         {kolumny::OBROTYT::RABAT, 10},
         {kolumny::OBROTYT::STAWKAVAT, 7}});
  linia("FA ", 1,
        {{kolumny::OBROTYT::ILOSC, 1},
         {kolumny::OBROTYT::CENA, n("5")},
         {kolumny::OBROTYT::STAWKAVAT, 55}});  // no such code: not subject
  EXPECT_EQ(netto(2024, "FA ", 3, 1), n("125.00"));
  EXPECT_EQ(FunkcjeMagazynu::wartoscDokumentuKwoty(2024, "FA", 3, 1),
            (FunkcjeMagazynu::Kwoty{n("30.00"), n("90.00"), 0, 0, 0, 0, n("5.00"), 0, 0, 0, 0}));
  EXPECT_EQ(netto(2024, "FA ", 3, 1, std::nullopt, Decimal(7)), n("90.00"));
  // Gross prices: each rate's total turns net once.
  naglowek("FA ", 2, {{kolumny::OBROTYD::CENA_BRT, true}});
  linia("FA ", 2,
        {{kolumny::OBROTYT::ILOSC, 1},
         {kolumny::OBROTYT::CENA, n("61.50")},
         {kolumny::OBROTYT::STAWKAVAT, 22}});
  linia("FA ", 2,
        {{kolumny::OBROTYT::ILOSC, 1},
         {kolumny::OBROTYT::CENA, n("61.50")},
         {kolumny::OBROTYT::STAWKAVAT, 22}});
  EXPECT_EQ(netto(2024, "FA ", 3, 2), n("100.00"));
  EXPECT_EQ(netto(2024, "FA ", 3, 2, std::nullopt, Decimal(7)), 0);
  EXPECT_EQ(netto(2024, "FA ", 3, 99), 0) << "no document";
  // Three gross lines of 1.00 at 23%: 3.00 less its VAT of 0.56 once, not 3 x (1.00 - 0.19).
  naglowek("FA ", 6, {{kolumny::OBROTYD::CENA_BRT, true}});
  for (int i = 0; i < 3; ++i)
    linia("FA ", 6,
          {{kolumny::OBROTYT::ILOSC, 1},
           {kolumny::OBROTYT::CENA, n("1.00")},
           {kolumny::OBROTYT::STAWKAVAT, 22}});
  EXPECT_EQ(netto(2024, "FA ", 3, 6), n("2.44"));
}

TEST_P(MagazynTest, PromotionFundOfAFarmersInvoice) {
  naglowek("RR ", 4, {});
  linia("RR ", 4,
        {{kolumny::OBROTYT::ILOSC, 1000},
         {kolumny::OBROTYT::CENA, n("2.75")},
         {kolumny::OBROTYT::STAWKAVAT, 7}});
  naglowek("FA ", 5, {});
  linia("FA ", 5,
        {{kolumny::OBROTYT::ILOSC, 1000},
         {kolumny::OBROTYT::CENA, n("2.75")},
         {kolumny::OBROTYT::STAWKAVAT, 7}});
  EXPECT_EQ(FunkcjeMagazynu::funduszPromocji(2024, "RR ", 3, 4), 3) << "2750.00 x 0.001, whole złoty";
  EXPECT_EQ(FunkcjeMagazynu::funduszPromocji(2024, "RR ", 3, 4, n("0.01")), 28);
  EXPECT_EQ(FunkcjeMagazynu::funduszPromocji(2024, "FA ", 3, 5), 0);
  ASSERT_GT(platform::OtworzZbior("OBROTYD"), 0);
  platform::UstawPorzadek(1);
  ASSERT_TRUE(platform::Seek({2024, "RR ", 3, 4}));
  EXPECT_EQ(FunkcjeMagazynu::funduszPromocji(), 3) << "the current header's key";
  platform::ZamknijZbior();
}

KSIEGI_BOTH_BACKENDS(MagazynTest);

}  // namespace
}  // namespace podstawy

namespace podstawy {
namespace {

class DokumentyKsiegoweTest : public platform::testing::DataTest {
 protected:
  static long long wpis(const char* tabela, const char* numer, const platform::Date& data) {
    return platform::testing::DopiszWiersz(tabela, {{kolumny::DZIENNIK::ROK, 2024},
                                                    {kolumny::DZIENNIK::NUMER_DOK, numer},
                                                    {kolumny::DZIENNIK::DATA, data}});
  }
};

TEST_P(DokumentyKsiegoweTest, AccountingDocumentsOfAStockDocument) {
  const auto d1 = platform::Date::fromYmd(2024, 3, 1), d2 = platform::Date::fromYmd(2024, 3, 2);
  const long long posted = wpis("DZIENNIK", "FA 5/2024", d1);
  const long long entered = wpis("WPISY", "FA 5/2024", d2);
  using Lista = std::vector<OdnosnikDokumentu>;
  EXPECT_EQ(FunkcjeMagazynu::wyszukajDokumentKsiegowy("FA 5/2024"),
            (Lista{{"DZIENNIK", posted}, {"WPISY", entered}}));
  EXPECT_EQ(FunkcjeMagazynu::wyszukajDokumentKsiegowy("FA 5/2024", d2), (Lista{{"WPISY", entered}}));
  EXPECT_EQ(FunkcjeMagazynu::wyszukajDokumentKsiegowy("5/2024"),
            (Lista{{"DZIENNIK", posted}, {"WPISY", entered}}))
      << "found behind the prefix \"FA \"";
  EXPECT_EQ(FunkcjeMagazynu::wyszukajDokumentKsiegowy("5/2024", std::nullopt, true), Lista{});
}

KSIEGI_BOTH_BACKENDS(DokumentyKsiegoweTest);

}  // namespace
}  // namespace podstawy
