// Invoice numbers, kinds and printed extras of a stock document, on both backends.
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/DZIENNIK.h"
#include "platform/expr/ClassRegistry.h"
#include "platform/ports/KartotekaTowarowCelowych.h"
#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"
#include "platform/testing/DataTest.h"
#include "podstawy/dictionary/OBROTYD.h"
#include "podstawy/dictionary/OBROTYT.h"
#include "podstawy/dictionary/PRZEDHAN.h"
#include "podstawy/dictionary/TOWAR.h"
#include "podstawy/stock/FunkcjeMagazynu.h"

namespace podstawy {
namespace {

using F = FunkcjeMagazynu;
using platform::Date;
using platform::Decimal;
using platform::Value;
using platform::testing::Pola;

class FakturyTest : public platform::testing::DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    if (IsSkipped()) return;
    platform::host().oFirma = std::make_shared<platform::Firma>();
  }
  static long long dopisz(const char* tabela, const Pola& pola) {
    return platform::testing::DopiszWiersz(tabela, pola);
  }
  static Pola klucz(const char* symbol, int numer) {
    return {{kolumny::OBROTYT::ROK, 2024},
            {kolumny::OBROTYT::SYMBOL, symbol},
            {kolumny::OBROTYT::MIESIAC, 3},
            {kolumny::OBROTYT::NUMER, numer}};
  }
  static long long naglowek(const char* symbol, int numer, const Pola& pola) {
    Pola k = klucz(symbol, numer);
    k.insert(k.end(), pola.begin(), pola.end());
    return dopisz("OBROTYD", k);
  }
  static long long linia(const char* symbol, int numer, const Pola& pola) {
    Pola k = klucz(symbol, numer);
    k.insert(k.end(), pola.begin(), pola.end());
    return dopisz("OBROTYT", k);
  }
  template <class Fn>
  static auto na(long long rekord, Fn fn) {
    platform::KontekstZbioru obszar;
    EXPECT_TRUE(obszar.otworz("OBROTYD"));
    EXPECT_TRUE(platform::GoTo(rekord));
    return fn();
  }
};

TEST_P(FakturyTest, InvoiceNumbersAndKinds) {
  auto& firma = *platform::host().oFirma;
  const long long fa = naglowek("FA ", 1,
                                {{kolumny::OBROTYD::FAKTURA, "12/2024"},
                                 {kolumny::OBROTYD::LFAKT, true},
                                 {kolumny::OBROTYD::DATA_FAKT, Date::fromYmd(2024, 3, 5)}});
  const long long kfa = naglowek("KFA", 1,
                                 {{kolumny::OBROTYD::FAKTURA, "K1/2024"},
                                  {kolumny::OBROTYD::LFAKT, true},
                                  {kolumny::OBROTYD::KROK, 2024},
                                  {kolumny::OBROTYD::KSYMBOL, "FA "},
                                  {kolumny::OBROTYD::KMIESIAC, 3},
                                  {kolumny::OBROTYD::KNUMER, 1}});
  const struct {
    int sposob;
    const char* numer;
  } sposoby[] = {{0, "12/2024"}, {1, "FA 12/2024"}, {2, "FA12/2024"}, {7, "12/2024"}};
  for (const auto& s : sposoby) {
    firma.nSposobKsiegowaniaFakturyZMagazynu = s.sposob;
    EXPECT_EQ(platform::AllTrim(na(fa, [] { return F::numerFaktury(); })), s.numer)
        << "FAKTURA as stored, padded";
  }
  firma.nSposobKsiegowaniaFakturyZMagazynu = 1;
  EXPECT_EQ(F::numerFaktury("12/2024 ", "WZ ", false), " 12/2024 ") << "no symbol part, blanks kept";
  EXPECT_EQ(F::numerFaktury("12/2024", "FA", true), " 12/2024");
  EXPECT_EQ(platform::AllTrim(na(kfa, [] { return F::numerFakturyKorygowanej(); })), "FA 12/2024");
  EXPECT_EQ(na(kfa, [] { return F::dataFakturyKorygowanej(); }), Date::fromYmd(2024, 3, 5));
  EXPECT_EQ(na(fa, [] { return F::numerFakturyKorygowanej(); }), "");
  EXPECT_EQ(platform::AllTrim(F::numerFakturyKorygowanej(2024, "KFA", 3, 1)), "FA 12/2024");
  EXPECT_TRUE(F::korekta("K"));
  EXPECT_FALSE(F::korekta(""));
  EXPECT_FALSE(F::korekta("FA "));
  const long long marza =
      naglowek("FA ", 2, {{kolumny::OBROTYD::FAKTURAT, "marża"}, {kolumny::OBROTYD::LPARA, true}});
  const long long wz = naglowek("WZ ", 1, {{kolumny::OBROTYD::ZREALIZ, true}});
  const long long pa = naglowek(
      "PA ", 1,
      {{kolumny::OBROTYD::LPARA, true}, {kolumny::OBROTYD::LFISK, true}, {kolumny::OBROTYD::FAKTURA, "P7"}});
  const long long wz2 = naglowek("WZ ", 2, {});
  EXPECT_EQ(na(marza, [] { return F::typDokumentu(); }), "FA Marża");
  EXPECT_EQ(na(wz, [] { return F::typDokumentu(); }), "WZ-");
  EXPECT_EQ(na(pa, [] { return F::typDokumentu(); }), "PF");
  EXPECT_EQ(na(wz2, [] { return F::typDokumentu(); }), "WZ");
  EXPECT_EQ(platform::AllTrim(na(pa, [] { return F::numerParagonu(); })), "P7");
  EXPECT_EQ(na(fa, [] { return F::numerParagonu(); }), "");
  auto& druk = platform::host().MagDrukUstawieniaBiezace;
  EXPECT_EQ(F::oryginalKopia(), "Oryginał/Kopia");
  EXPECT_EQ(F::oryginalKopia(2), "Oryginał");
  druk.DrukowanaFakturaOryginalKopia = 3;
  EXPECT_EQ(F::oryginalKopia(), "Kopia");
  druk.DrukowanaFakturaOryginalKopia = 4;
  EXPECT_EQ(F::oryginalKopia(), "");
}

TEST_P(FakturyTest, BeforeCorrectionCopiesFollowAnUncorrectedInvoice) {
  naglowek("FA ", 5, {});
  linia("FA ", 5,
        {{kolumny::OBROTYT::ILOSC, 2},
         {kolumny::OBROTYT::CENA, 10},
         {kolumny::OBROTYT::STAWKAVAT, 22},
         {kolumny::OBROTYT::ILOSC_RZ, 2},
         {kolumny::OBROTYT::CENA_RZ, 9},
         {kolumny::OBROTYT::STAWKA_RZ, 22}});
  auto cenaRz = [] {
    platform::KontekstZbioru obszar;
    EXPECT_TRUE(obszar.zapytanie("FROM OBROTYT WHERE SYMBOL={1} AND NUMER={2}", {"FA ", 5}));
    return platform::FieldN(kolumny::OBROTYT::CENA_RZ);
  };
  F::sprawdzDokumentKorygujacy(2024, "WZ ", 3, 5);
  EXPECT_EQ(cenaRz(), 9);
  F::sprawdzDokumentKorygujacy(2024, "FA ", 3, 5);
  EXPECT_EQ(cenaRz(), 10);
  naglowek("KFA", 5,
           {{kolumny::OBROTYD::KROK, 2024},
            {kolumny::OBROTYD::KSYMBOL, "FA "},
            {kolumny::OBROTYD::KMIESIAC, 3},
            {kolumny::OBROTYD::KNUMER, 5}});
  {
    platform::KontekstZbioru obszar;
    ASSERT_TRUE(obszar.zapytanie("FROM OBROTYT WHERE SYMBOL={1} AND NUMER={2}", {"FA ", 5}));
    ASSERT_TRUE(platform::RecLock());
    platform::FieldPut(kolumny::OBROTYT::CENA, 11);
    platform::RecUnlock();
  }
  F::sprawdzDokumentKorygujacy(2024, "FA ", 3, 5);
  EXPECT_EQ(cenaRz(), 10) << "a correction points at the invoice: its copies stay";
}

TEST_P(FakturyTest, KindsAndPrintedExtras) {
  const struct {
    const char* opis;
    Pola pola;
    bool uproszczona;
  } paragony[] = {
      {"450.00",
       {{kolumny::OBROTYD::LPARA, true},
        {kolumny::OBROTYD::LFISK, true},
        {kolumny::OBROTYD::NIP, "1234563218"},
        {kolumny::OBROTYD::DATA_FAKT, Date::fromYmd(2024, 3, 1)},
        {kolumny::OBROTYD::WARTOSC_F, Decimal::parse("450.00")}},
       true},
      {"450.01",
       {{kolumny::OBROTYD::LPARA, true},
        {kolumny::OBROTYD::LFISK, true},
        {kolumny::OBROTYD::NIP, "1234563218"},
        {kolumny::OBROTYD::DATA_FAKT, Date::fromYmd(2024, 3, 1)},
        {kolumny::OBROTYD::WARTOSC_F, Decimal::parse("450.01")}},
       false},
      {"not fiscal",
       {{kolumny::OBROTYD::LPARA, true},
        {kolumny::OBROTYD::NIP, "1"},
        {kolumny::OBROTYD::DATA_FAKT, Date::fromYmd(2024, 3, 1)}},
       false},
      {"no NIP",
       {{kolumny::OBROTYD::LPARA, true},
        {kolumny::OBROTYD::LFISK, true},
        {kolumny::OBROTYD::DATA_FAKT, Date::fromYmd(2024, 3, 1)}},
       false},
      {"a type",
       {{kolumny::OBROTYD::LPARA, true},
        {kolumny::OBROTYD::LFISK, true},
        {kolumny::OBROTYD::NIP, "1"},
        {kolumny::OBROTYD::DATA_FAKT, Date::fromYmd(2024, 3, 1)},
        {kolumny::OBROTYD::TYP_FAKT, 2}},
       false},
  };
  int numer = 10;
  for (const auto& p : paragony) {
    SCOPED_TRACE(p.opis);
    naglowek("PA ", ++numer, p.pola);
    EXPECT_EQ(F::fakturaUproszczona(2024, "PA ", 3, numer), p.uproszczona);
  }
  // GTU of the lines, or of their goods.
  naglowek("FA ", 7, {{kolumny::OBROTYD::PRZED_HAND, "JK"}});
  linia("FA ", 7,
        {{kolumny::OBROTYT::GTU, 12}, {kolumny::OBROTYT::MAGAZYN, "M1"}, {kolumny::OBROTYT::INDEX, "A"}});
  linia("FA ", 7, {{kolumny::OBROTYT::MAGAZYN, "M1"}, {kolumny::OBROTYT::INDEX, "B"}});
  linia("FA ", 7,
        {{kolumny::OBROTYT::GTU, 12},
         {kolumny::OBROTYT::MAGAZYN, "M1"},
         {kolumny::OBROTYT::INDEX, "C"},
         {kolumny::OBROTYT::RABAT, 5}});
  dopisz("TOWAR", {{kolumny::TOWAR::MAGAZYN, "M1"}, {kolumny::TOWAR::INDEX, "B"}, {kolumny::TOWAR::GTU, 6}});
  EXPECT_EQ(F::GTU(2024, "FA ", 3, 7), (std::vector<std::string>{"GTU_12", "GTU_06"}));
  dopisz("PRZEDHAN", {{kolumny::PRZEDHAN::PRZED_HAND, "JK"},
                      {kolumny::PRZEDHAN::NAZWISKO, "Kowal "},
                      {kolumny::PRZEDHAN::IMIE, "Jan"}});
  EXPECT_EQ(F::przedstawicielHandlowy("JK"), "Kowal Jan");
  EXPECT_EQ(F::przedstawicielHandlowy("XX"), "XX");
  // Rebate information: of a correction without discounts, its invoice's.
  auto& firma = *platform::host().oFirma;
  firma.drukujRabat = true;
  firma.drukujRabatNiezerowy = true;
  naglowek("FA ", 8, {});
  linia("FA ", 8, {{kolumny::OBROTYT::RABAT, 0}});
  naglowek("KFA", 7,
           {{kolumny::OBROTYD::KROK, 2024},
            {kolumny::OBROTYD::KSYMBOL, "FA "},
            {kolumny::OBROTYD::KMIESIAC, 3},
            {kolumny::OBROTYD::KNUMER, 7}});
  naglowek("KFA", 8,
           {{kolumny::OBROTYD::KROK, 2024},
            {kolumny::OBROTYD::KSYMBOL, "FA "},
            {kolumny::OBROTYD::KMIESIAC, 3},
            {kolumny::OBROTYD::KNUMER, 8}});
  EXPECT_TRUE(F::drukujInformacjeORabacie(2024, "FA ", 3, 7));
  EXPECT_TRUE(F::drukujInformacjeORabacie(2024, "KFA", 3, 7));
  EXPECT_FALSE(F::drukujInformacjeORabacie(2024, "KFA", 3, 8));
  firma.drukujRabatNiezerowy = false;
  EXPECT_TRUE(F::drukujInformacjeORabacie(2024, "KFA", 3, 8));
  // A final invoice carries the stock module's advance-payment goods.
  EXPECT_ANY_THROW(F::fakturaKoncowa(2024, "FA ", 3, 7))
      << "no catalogue of goods kept for a purpose registered";
  const platform::ClassRegistrar celowe{
      platform::ClassDef("KartotekaTowarowCelowych")
          .classMethod(platform::ports::KartotekaTowarowCelowych::pobierz, [](const std::string&, bool) {
            return platform::Array{"M1", "C"};
          })};
  EXPECT_TRUE(F::fakturaKoncowa(2024, "FA ", 3, 7));
  EXPECT_FALSE(F::fakturaKoncowa(2024, "FA ", 3, 8));
  linia("FZ ", 1, {{kolumny::OBROTYT::MAGAZYN, "M1"}, {kolumny::OBROTYT::INDEX, "C"}});
  EXPECT_FALSE(F::fakturaKoncowa(2024, "FZ ", 3, 1));
}

KSIEGI_BOTH_BACKENDS(FakturyTest);

}  // namespace
}  // namespace podstawy
