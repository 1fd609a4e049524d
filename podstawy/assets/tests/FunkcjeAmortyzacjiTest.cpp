// Depreciation worked by hand: an asset's values from its documents, its write-offs, the month texts,
// the monthly, quarterly and one-off schedules with the limit and the remainder, the settlement of the
// documents with the row's write (none while another user holds one), and the month in which
// depreciation ends; on both backends.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Text.h"
#include "platform/core/Words.h"
#include "platform/data/DataLayer.h"
#include "platform/data/StatementCounts.h"
#include "platform/data/dictionary/AMORTYZ.h"
#include "platform/data/dictionary/DOKUMENT.h"
#include "platform/data/dictionary/SRODKI.h"
#include "platform/data/dictionary/WSST.h"
#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"
#include "platform/testing/DataTest.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/testing/TestCompany.h"
#include "platform/testing/WierszInnejStacji.h"
#include "podstawy/assets/FunkcjeAmortyzacji.h"
#include "podstawy/assets/FunkcjeSrodkowTrwalych.h"
#include "podstawy/common/DaneRoczne.h"

namespace podstawy {
namespace {

using platform::Date;
using platform::Decimal;
using platform::Value;
using platform::testing::n;
using platform::testing::Pola;
namespace S = kolumny::SRODKI;
namespace D = kolumny::DOKUMENT;
namespace A = kolumny::AMORTYZ;
using F = FunkcjeAmortyzacji;

TEST(FunkcjeAmortyzacjiMiesiace, TekstyMiesiecy) {
  platform::HostScope h;
  platform::host().RokKsiegowy = 2024;
  EXPECT_EQ(F::NumerycznyMiesiacAmortyzacji(Value(14), 2023), "202402");
  EXPECT_EQ(F::NumerycznyMiesiacAmortyzacji(Value(Date::fromYmd(2024, 3, 15))), "202403");
  EXPECT_EQ(F::NumerycznyMiesiacAmortyzacji(Value(0)), "");
  EXPECT_EQ(F::NumerycznyMiesiacAmortyzacji(Value(5)), "202405");
  EXPECT_EQ(F::NastepnyNumerycznyMiesiacAmortyzacji(Value("202412")), "202501");
  EXPECT_EQ(F::NastepnyNumerycznyMiesiacAmortyzacji(Value(0)), "");
  EXPECT_EQ(F::SlownyMiesiacAmortyzacji("202413"), platform::MiesiacE(12) + " 2024");
  EXPECT_EQ(F::SlownyMiesiacAmortyzacji("202400"), platform::MiesiacE(1) + " 2024");
  EXPECT_EQ(F::CzestotliwoscOdpisu("M"), "miesięczna");
  EXPECT_EQ(F::CzestotliwoscOdpisu(" "), "miesięczna");
  EXPECT_EQ(F::CzestotliwoscOdpisu("K"), "kwartalna");
  EXPECT_EQ(F::CzestotliwoscOdpisu("R"), "roczna");
  EXPECT_EQ(F::CzestotliwoscOdpisu("X"), "X");
  platform::host().KatalogKorzenia = "/dane/";
  EXPECT_EQ(F::tabela(2024, std::nullopt, "SRODKI"), "/dane/2024\\SRODKI");
  EXPECT_EQ(F::tabela(2024, 3, "AMORTYZ"), "/dane/2024\\ST-03\\AMORTYZ");
  EXPECT_EQ(F::tabela(2024, std::nullopt, "WSST"), "/dane/2024\\WSST");
}

class FunkcjeAmortyzacjiTest : public platform::testing::DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    if (IsSkipped()) return;
    company().createCompanyRecord();
    platform::host().MiesiacKsiegowy = 1;
  }
  // The asset's row of 2024, current.
  static void srodek(Pola pola) {
    pola.insert(pola.begin(), {S::NR_INWEN, "ST/1"});
    platform::testing::DopiszWierszBiezacy("SRODKI", pola);
  }
  static void dokument(int rok, const char* rodzaj, Date data, Pola pola = {}) {
    pola.insert(pola.begin(), {{D::NR_INWEN, "ST/1"}, {D::DOKUMENT, rodzaj}, {D::DATA_DOK, data}});
    platform::testing::DopiszWiersz("DOKUMENT", pola, rok);
  }
  static void odpis(int rok, int miesiac, const char* kwota) {
    platform::testing::DopiszWiersz(
        "AMORTYZ", {{A::NR_INWEN, "ST/1"}, {A::MSC_AMO, miesiac}, {A::WARTOSC, n(kwota)}}, rok);
  }
  // The month's write-off, written to the row.
  static Decimal miesiac(int m, bool zapis = true) { return F::przelicz(2024, m, zapis)[0].toNumber(); }
};

TEST_P(FunkcjeAmortyzacjiTest, WartosciZDokumentow) {
  company().createYear(2023);
  dokument(2023, "MT", Date::fromYmd(2023, 4, 1), {{D::WARTOSC, n("1000")}, {D::ROZLICZ, true}});
  dokument(2024, "LT", Date::fromYmd(2024, 2, 1), {{D::WARTOSC, n("300")}, {D::ROZLICZ, true}});
  const Date zakup = Date::fromYmd(2022, 5, 1);
  EXPECT_EQ(F::WartoscPoczatkowaPelna("ST/1", n("5000"), zakup), n("6000"));
  EXPECT_EQ(F::WartoscPoczatkowa("ST/1", n("5000"), zakup), n("5700"));
  EXPECT_EQ(F::WartoscInwentarzowa("ST/1", n("5000"), n("700"), zakup), n("5000"));
  EXPECT_EQ(F::WartoscPoczatkowa("ST/1", n("200"), zakup), n("900"));
  EXPECT_EQ(F::WartoscPoczatkowa("", n("200"), zakup), n("0"));
  dokument(2024, "LT", Date::fromYmd(2024, 3, 1), {{D::WARTOSC, n("99999")}});
  EXPECT_EQ(F::WartoscPoczatkowa("ST/1", n("5000"), zakup), n("0"));
  // An unsettled row ahead of a settled "PK" keeps the PK out of the settled value.
  dokument(2024, "PK", Date::fromYmd(2024, 4, 1), {{D::ZM_WINWEN, n("50")}, {D::ROZLICZ, true}});
  EXPECT_EQ(F::WartoscPoczatkowaRozliczona("ST/1", n("5000"), zakup), n("6000"));
  EXPECT_EQ(F::WartoscPoczatkowaPelna("ST/1", n("5000"), zakup), n("6050"));
}

TEST_P(FunkcjeAmortyzacjiTest, OdpisyRokuIDoRoku) {
  company().createYear(2023);
  srodek({{S::KUP, true}, {S::KUP_PROC, n("30")}, {S::DATA_PRZ, Date::fromYmd(2023, 6, 1)}});
  platform::ZamknijZbior();
  odpis(2024, 1, "10.01");
  odpis(2024, 2, "10.01");
  odpis(2023, 12, "100");
  dokument(2023, "BO", Date::fromYmd(2023, 6, 1), {{D::UMORZENIE, n("1000")}});
  EXPECT_EQ(F::WartoscOdpisowAmortyzacyjnychWRoku("ST/1"), n("20.02"));
  EXPECT_EQ(F::WartoscOdpisowAmortyzacyjnychWRoku("ST/1", 2024, true), n("6.00"));
  // 2023 has no row of the asset: wholly deductible.
  EXPECT_EQ(F::WartoscOdpisowAmortyzacyjnychWRoku("ST/1", 2023, true), n("100"));
  EXPECT_EQ(F::WartoscOdpisowAmortyzacyjnychDoRokuWlacznie("ST/1"), n("1120.02"));
  EXPECT_EQ(F::WartoscOdpisowAmortyzacyjnychDoRokuWlacznie("ST/1", 2024, true), n("1106.00"));
  // Without a date of taking into use the walk ends with the year itself.
  EXPECT_EQ(F::WartoscOdpisowAmortyzacyjnychDoRokuWlacznie("ST/2"), n("0"));
  EXPECT_TRUE(F::BylaAmortyzacjaDlaSrodka("ST/1"));
  EXPECT_FALSE(F::BylaAmortyzacjaDlaSrodka("ST/2"));
  EXPECT_EQ(F::OstatniMiesiacAmortyzacji(), Value(Decimal(2)));
  EXPECT_FALSE(F::BylaAmortyzacja());
  EXPECT_EQ(F::limitDeMinimis(), Decimal(999999999));
  platform::testing::DopiszWiersz("WSST", {});
  EXPECT_EQ(F::limitDeMinimis(), Decimal(0));
}

TEST_P(FunkcjeAmortyzacjiTest, LiczbaMiesiecySezonu) {
  const struct {
    const char* sezon;
    bool sezonr;
    int miesiace;
  } przypadki[] = {{"NNNNTTTTTNNN", false, 5}, {"NNNNNNNNNNNN", false, 12}, {"NNNNTTTTTNNN", true, 12}};
  for (const auto& p : przypadki) {
    srodek({{S::SEZON, p.sezon}, {S::SEZONR, p.sezonr}});
    EXPECT_EQ(F::liczbaMiesiecy(), p.miesiace) << p.sezon;
    platform::ZamknijZbior();
  }
}

// 5 000.00 at 20 % from February 2024: 83.33 a month, December 83.37 with the year's balance; then
// 1 000.00 a year and the last 83.33 in January 2029.
TEST_P(FunkcjeAmortyzacjiTest, HarmonogramMiesieczny) {
  srodek({{S::WART_POCZ, n("5000")},
          {S::DATA_ZAK, Date::fromYmd(2024, 1, 10)},
          {S::DATA_PRZ, Date::fromYmd(2024, 1, 15)},
          {S::MIES_NAMOR, "202402"},
          {S::AMORTYZ, 1},
          {S::ST_AMORT, n("20")},
          {S::WSKAZNIK, n("1")},
          {S::CZEST_O, "M"}});
  Decimal rok;
  for (int m = 1; m <= 12; ++m) {
    const Decimal o = miesiac(m);
    EXPECT_EQ(o, m == 1 ? n("0") : m == 12 ? n("83.37") : n("83.33")) << m;
    rok += o;
  }
  EXPECT_EQ(rok, n("916.67"));
  EXPECT_EQ(platform::FieldN(S::UMORZENIE), n("916.67"));
  EXPECT_EQ(platform::FieldN(S::WART_INWEN), n("4083.33"));
  EXPECT_EQ(platform::FieldD(S::DATA_OAM), Date::fromYmd(2024, 12, 31));
  // The years after, run without writing.
  Decimal reszta = n("4083.33");
  for (int r = 2025; r <= 2028; ++r) {
    Decimal roku;
    for (int m = 1; m <= 12; ++m) {
      const Decimal o = F::przelicz(r, m, false, reszta)[0].toNumber();
      roku += o;
      reszta -= o;
    }
    EXPECT_EQ(roku, n("1000")) << r;
  }
  EXPECT_EQ(F::przelicz(2029, 1, false, reszta)[0].toNumber(), n("83.33"));
  EXPECT_EQ(F::dataZakonczeniaAmortyzacji(), platform::MiesiacE(1) + " 2029");
  platform::ZamknijZbior();
}

TEST_P(FunkcjeAmortyzacjiTest, MetodaDrugaIKwartalnie) {
  srodek({{S::WART_POCZ, n("5000")},
          {S::DATA_PRZ, Date::fromYmd(2023, 5, 1)},
          {S::AMORTYZ, 2},
          {S::MIES_OA, n("120")}});
  for (int m = 1; m <= 12; ++m) EXPECT_EQ(miesiac(m, false), n("120")) << m;
  platform::ZamknijZbior();
  // 10 000.00 at 10 % quarterly: 249.99 three times and 250.03 with December's balance.
  srodek({{S::WART_POCZ, n("10000")},
          {S::DATA_PRZ, Date::fromYmd(2023, 12, 10)},
          {S::MIES_NAMOR, "202401"},
          {S::AMORTYZ, 1},
          {S::ST_AMORT, n("10")},
          {S::WSKAZNIK, n("1")},
          {S::CZEST_O, "K"}});
  EXPECT_EQ(miesiac(2), n("0"));
  EXPECT_EQ(platform::FieldN(S::UMORZENIE), n("0"));
  EXPECT_EQ(platform::FieldD(S::DATA_OAM), Date::fromYmd(2024, 2, 29));
  for (int m : {3, 6, 9}) EXPECT_EQ(miesiac(m), n("249.99")) << m;
  EXPECT_EQ(miesiac(12), n("250.03"));
  EXPECT_EQ(platform::FieldN(S::UMORZENIE), n("1000"));
  platform::ZamknijZbior();
  // Yearly: everything in December.
  srodek({{S::WART_POCZ, n("10000")},
          {S::DATA_PRZ, Date::fromYmd(2023, 12, 10)},
          {S::AMORTYZ, 1},
          {S::ST_AMORT, n("10")},
          {S::WSKAZNIK, n("1")},
          {S::CZEST_O, "R"}});
  EXPECT_EQ(miesiac(11, false), n("0"));
  EXPECT_EQ(miesiac(12, false), n("1000"));
  platform::ZamknijZbior();
}

TEST_P(FunkcjeAmortyzacjiTest, OdpisyJednorazowe) {
  const Date marzec1 = Date::fromYmd(2024, 3, 1);
  const struct {
    const char* nazwa;
    Pola pola;
    int miesiac;
    const char* odpis;
  } przypadki[] = {
      {"TRZY", {{S::TRZY, true}, {S::DATA_PRZ, marzec1}}, 3, "3000"},
      {"TRZY przed", {{S::TRZY, true}, {S::DATA_PRZ, marzec1}}, 2, "0"},
      {"PROPORCJA 1.", {{S::PROPORCJA, true}, {S::DATA_PRZ, marzec1}, {S::WART_POCZ, n("12000")}}, 3, "6000"},
      {"PROPORCJA 15.",
       {{S::PROPORCJA, true}, {S::DATA_PRZ, Date::fromYmd(2024, 3, 15)}, {S::WART_POCZ, n("12000")}},
       3,
       "5400"},
      {"STO", {{S::STO, true}, {S::WART_100, n("7000")}, {S::DATA_PRZ, marzec1}}, 3, "7000"},
      {"metoda 3", {{S::AMORTYZ, 3}, {S::DATA_PRZ, marzec1}}, 3, "10000"},
      {"bez jednorazowych", {{S::DATA_PRZ, marzec1}}, 3, "0"},
  };
  for (const auto& p : przypadki) {
    Pola pola{{S::WART_POCZ, n("10000")}, {S::AMORTYZ, 1}, {S::ST_AMORT, n("20")}, {S::WSKAZNIK, n("1")}};
    pola.insert(pola.end(), p.pola.begin(), p.pola.end());
    srodek(pola);
    const platform::Array wynik = F::przelicz(2024, p.miesiac, false);
    EXPECT_EQ(wynik[0].toNumber(), n(p.odpis)) << p.nazwa;
    if (!n(p.odpis).isZero()) {
      EXPECT_EQ(wynik[2], Value(Decimal(3))) << p.nazwa;
    }
    platform::ZamknijZbior();
  }
}

TEST_P(FunkcjeAmortyzacjiTest, LimitDeMinimis) {
  platform::testing::DopiszWiersz("WSST", {{kolumny::WSST::LIMITDM, n("100000")}});
  srodek({{S::PIECDZIES, true},
          {S::WART_50, n("8000")},
          {S::WART_POCZ, n("8000")},
          {S::AMORTYZ, 1},
          {S::DATA_PRZ, Date::fromYmd(2024, 3, 1)}});
  platform::Array wynik = F::przelicz(2024, 3, false, std::nullopt, n("95000"));
  EXPECT_EQ(wynik[0].toNumber(), n("5000"));
  EXPECT_EQ(wynik[3], Value(n("100000")));
  EXPECT_EQ(F::przelicz(2024, 3, false, std::nullopt, n("100000"))[0].toNumber(), n("0"));
  // Without the sum given, the year's one-off write-offs of every asset are added up.
  platform::testing::DopiszWiersz(
      "SRODKI", {{S::NR_INWEN, "ST/9"}, {S::PIECDZIES, true}, {S::DATA_PRZ, Date::fromYmd(2024, 1, 5)}});
  platform::testing::DopiszWiersz("AMORTYZ",
                                  {{A::NR_INWEN, "ST/9"}, {A::MSC_AMO, 1}, {A::WARTOSC, n("97000")}});
  wynik = F::przelicz(2024, 3, false);
  EXPECT_EQ(wynik[0].toNumber(), n("3000"));
  EXPECT_EQ(wynik[3], Value(n("100000")));
  platform::ZamknijZbior();
}

TEST_P(FunkcjeAmortyzacjiTest, DokumentyRozliczaneZZapisemWiersza) {
  srodek({{S::WART_POCZ, n("10000")},
          {S::DATA_PRZ, Date::fromYmd(2023, 5, 1)},
          {S::AMORTYZ, 1},
          {S::ST_AMORT, n("12")},
          {S::WSKAZNIK, n("1")},
          {S::UMORZENIE, n("500")}});
  dokument(2024, "PK", Date::fromYmd(2024, 2, 10), {{D::ZM_WUMORZ, n("100")}, {D::ZM_WAMORT, n("50")}});
  dokument(2024, "MT", Date::fromYmd(2024, 3, 5), {{D::WARTOSC, n("1200")}});
  const platform::Array wynik = F::przelicz(2024, 3, true);
  EXPECT_EQ(wynik[0].toNumber(), n("150"));  // 100.00 a month, the PK's 50.00 on top
  EXPECT_EQ(wynik[1].toNumber(), n("600"));
  EXPECT_EQ(platform::FieldN(S::UMORZENIE), n("700"));
  auto rozliczone = [] {
    platform::KontekstZbioru q;
    std::string r;
    if (q.zapytanie("FROM DOKUMENT WHERE ROK={1} ORDER BY DATA_DOK", {Value(2024)})) {
      while (q.nastepny()) r += platform::FieldL(D::ROZLICZ) ? "T" : "N";
    }
    return r;
  };
  // The improvement of the month itself counts from the next month.
  EXPECT_EQ(rozliczone(), "TN");
  EXPECT_EQ(miesiac(4), n("112"));  // 11 200.00 × 12 % / 12
  EXPECT_EQ(rozliczone(), "TT");
  platform::ZamknijZbior();
  // Not started yet: the row is not written, and so no document is settled.
  srodek({{S::NR_INWEN, "ST/2"}, {S::WART_POCZ, n("10000")}, {S::AMORTYZ, 1}, {S::MIES_NAMOR, "202406"}});
  platform::testing::DopiszWiersz(
      "DOKUMENT", {{D::NR_INWEN, "ST/2"}, {D::DOKUMENT, "PK"}, {D::DATA_DOK, Date::fromYmd(2024, 1, 2)}});
  F::przelicz(2024, 3, true);
  EXPECT_EQ(rozliczone(), "NTT");
  EXPECT_TRUE(platform::FieldD(S::DATA_OAM).isEmpty());
  platform::ZamknijZbior();
}

// A document to settle that another user holds fails the recalculation at once, nothing written: it once
// waited for the row without end. The other user lets the row go after two seconds, so that a
// recalculation that waits ends too.
TEST_P(FunkcjeAmortyzacjiTest, TrzymanyDokumentPrzerywaPrzeliczenie) {
  srodek({{S::WART_POCZ, n("10000")},
          {S::DATA_PRZ, Date::fromYmd(2023, 5, 1)},
          {S::AMORTYZ, 1},
          {S::ST_AMORT, n("12")},
          {S::WSKAZNIK, n("1")},
          {S::UMORZENIE, n("500")}});
  dokument(2024, "PK", Date::fromYmd(2024, 2, 10), {{D::ZM_WUMORZ, n("100")}});
  platform::testing::WierszInnejStacji inny([](platform::KontekstZbioru& q) {
    return q.zapytanie("FROM DOKUMENT WHERE ROK={1}", {Value(2024)}) && platform::RecLock();
  });
  ASSERT_TRUE(inny.waitReady());
  try {
    F::przelicz(2024, 3, true);
    ADD_FAILURE() << "waited for the document and settled it";
  } catch (const platform::DataError& blad) {
    EXPECT_EQ(std::string(blad.what()),
              "Nie można rozliczyć dokumentu PK środka trwałego ST/1: jest w tej chwili edytowany przez "
              "innego użytkownika");
  }
  inny.kill();
  EXPECT_EQ(platform::FieldN(S::UMORZENIE), n("500"));
  EXPECT_TRUE(platform::FieldD(S::DATA_OAM).isEmpty());
  platform::KontekstZbioru q;
  ASSERT_TRUE(q.zapytanie("FROM DOKUMENT WHERE ROK={1}", {Value(2024)}));
  EXPECT_FALSE(platform::FieldL(D::ROZLICZ));
  q.zamknij();
  platform::ZamknijZbior();
}

// The asset's row another user holds, or has deleted, fails the recalculation with the reason, the
// document it settled taken back: it once failed with a write refused for want of the row's lock.
TEST_P(FunkcjeAmortyzacjiTest, WierszSrodkaInnegoUzytkownikaPrzerywaPrzeliczenie) {
  const struct {
    bool usun;
    const char* powod;
  } przypadki[] = {{false, "jest w tej chwili edytowany przez innego użytkownika"},
                   {true, "został już usunięty przez innego użytkownika"}};
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.powod);
    srodek({{S::WART_POCZ, n("10000")},
            {S::DATA_PRZ, Date::fromYmd(2023, 5, 1)},
            {S::AMORTYZ, 1},
            {S::ST_AMORT, n("12")},
            {S::WSKAZNIK, n("1")},
            {S::UMORZENIE, n("500")}});
    dokument(2024, "PK", Date::fromYmd(2024, 2, 10), {{D::ZM_WUMORZ, n("100")}});
    const bool usun = p.usun;
    platform::testing::WierszInnejStacji inny([usun](platform::KontekstZbioru& q) {
      return q.zapytanie("FROM SRODKI WHERE ROK={1}", {Value(2024)}) &&
             (usun ? platform::UsunRekord() : platform::RecLock());
    });
    ASSERT_TRUE(inny.waitReady());
    try {
      F::przelicz(2024, 3, true);
      ADD_FAILURE() << "the recalculation ended as if written";
    } catch (const platform::DataError& blad) {
      EXPECT_EQ(std::string(blad.what()),
                std::string("Nie można zapisać przeliczenia środka trwałego ST/1: ") + p.powod);
    }
    inny.kill();
    platform::ZamknijZbior();
    platform::KontekstZbioru q;
    if (!usun) {
      ASSERT_TRUE(q.zapytanie("FROM SRODKI WHERE ROK={1}", {Value(2024)}));
      EXPECT_EQ(platform::FieldN(S::UMORZENIE), n("500"));
      EXPECT_TRUE(platform::FieldD(S::DATA_OAM).isEmpty());
      ASSERT_TRUE(platform::UsunRekord());
    }
    ASSERT_TRUE(q.zapytanie("FROM DOKUMENT WHERE ROK={1}", {Value(2024)}));
    EXPECT_FALSE(platform::FieldL(D::ROZLICZ));
    ASSERT_TRUE(platform::UsunRekord());
    q.zamknij();
  }
}

// A month recalculated in one transaction of the caller's: an asset not started yet, one without a
// method and one of an unknown frequency write nothing and settle no document, and the others' rows
// and documents are kept when the caller commits.
TEST_P(FunkcjeAmortyzacjiTest, SrodkiBezZapisuWTransakcjiWywolujacego) {
  srodek({{S::WART_POCZ, n("12000")},
          {S::DATA_PRZ, Date::fromYmd(2023, 5, 1)},
          {S::AMORTYZ, 1},
          {S::ST_AMORT, n("10")},
          {S::WSKAZNIK, n("1")}});
  const long long zaczety = platform::RecNo();
  dokument(2024, "PK", Date::fromYmd(2024, 1, 2), {{D::ZM_WUMORZ, n("10")}});
  const struct {
    const char* nrInwen;
    Pola pola;
  } bezZapisu[] = {
      {"ST/2", {{S::AMORTYZ, 1}, {S::MIES_NAMOR, "202406"}}},
      {"ST/3", {{S::AMORTYZ, 7}}},
      {"ST/4", {{S::AMORTYZ, 1}, {S::CZEST_O, "X"}}},
  };
  std::vector<long long> wiersze;
  for (const auto& b : bezZapisu) {
    Pola pola{{S::NR_INWEN, b.nrInwen}, {S::WART_POCZ, n("10000")}, {S::ST_AMORT, n("10")}};
    pola.insert(pola.end(), b.pola.begin(), b.pola.end());
    wiersze.push_back(platform::testing::Dopisz(pola));
    platform::testing::DopiszWiersz("DOKUMENT", {{D::NR_INWEN, b.nrInwen},
                                                 {D::DOKUMENT, "PK"},
                                                 {D::DATA_DOK, Date::fromYmd(2024, 1, 2)},
                                                 {D::ZM_WUMORZ, n("10")}});
  }
  {
    platform::Transakcja transakcja;
    for (const long long w : wiersze) {
      ASSERT_TRUE(platform::GoTo(w));
      F::przelicz(2024, 3, true);
    }
    ASSERT_TRUE(platform::GoTo(zaczety));
    EXPECT_EQ(F::przelicz(2024, 3, true)[0].toNumber(), n("100"));
    EXPECT_NO_THROW(transakcja.commit());
  }
  ASSERT_TRUE(platform::GoTo(zaczety));
  EXPECT_EQ(platform::FieldN(S::UMORZENIE), n("110"));
  EXPECT_EQ(platform::FieldD(S::DATA_OAM), Date::fromYmd(2024, 3, 31));
  for (const long long w : wiersze) {
    ASSERT_TRUE(platform::GoTo(w));
    EXPECT_TRUE(platform::FieldD(S::DATA_OAM).isEmpty()) << platform::FieldC(S::NR_INWEN);
  }
  platform::KontekstZbioru q;
  ASSERT_TRUE(q.zapytanie("FROM DOKUMENT WHERE ROK={1}", {Value(2024)}));
  while (q.nastepny()) {
    EXPECT_EQ(platform::FieldL(D::ROZLICZ), platform::RTrim(platform::FieldC(D::NR_INWEN)) == "ST/1")
        << platform::FieldC(D::NR_INWEN);
  }
  q.zamknij();
  platform::ZamknijZbior();
}

// An asset that writes nothing settles no document and answers none of its changes: a change answered
// and left unsettled was answered again by every later month, until the month that settled it answered
// it once more, each time a write-off of the caller's.
TEST_P(FunkcjeAmortyzacjiTest, DokumentNierozliczonyNieWchodziDoOdpisu) {
  const struct {
    const char* nrInwen;
    Pola pola;
    const char *czerwiec, *umorzenieCzerwca;
  } przypadki[] = {
      {"ST/2", {{S::AMORTYZ, 1}, {S::MIES_NAMOR, "202406"}}, "150", "600"},  // 100.00 a month from June
      {"ST/3", {{S::AMORTYZ, 7}}, "0", "500"},
      {"ST/4", {{S::AMORTYZ, 1}, {S::CZEST_O, "X"}}, "0", "500"},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.nrInwen);
    Pola pola{{S::NR_INWEN, p.nrInwen},
              {S::WART_POCZ, n("12000")},
              {S::ST_AMORT, n("10")},
              {S::WSKAZNIK, n("1")},
              {S::UMORZENIE, n("500")}};
    pola.insert(pola.end(), p.pola.begin(), p.pola.end());
    platform::testing::DopiszWierszBiezacy("SRODKI", pola);
    platform::testing::DopiszWiersz("DOKUMENT", {{D::NR_INWEN, p.nrInwen},
                                                 {D::DOKUMENT, "PK"},
                                                 {D::DATA_DOK, Date::fromYmd(2024, 1, 2)},
                                                 {D::ZM_WUMORZ, n("100")},
                                                 {D::ZM_WAMORT, n("50")}});
    for (const int m : {2, 3}) {
      const platform::Array wynik = F::przelicz(2024, m, true);
      EXPECT_EQ(wynik[0].toNumber(), n("0")) << m;
      EXPECT_EQ(wynik[1].toNumber(), n("500")) << m;
    }
    const platform::Array czerwiec = F::przelicz(2024, 6, true);
    EXPECT_EQ(czerwiec[0].toNumber(), n(p.czerwiec));
    EXPECT_EQ(czerwiec[1].toNumber(), n(p.umorzenieCzerwca));
    platform::ZamknijZbior();
  }
}

// December's rounding balance belongs to an asset that is depreciated: one marked as not depreciated
// writes off nothing in December either, and its row keeps its depreciation.
TEST_P(FunkcjeAmortyzacjiTest, BilansGrudniaTylkoAmortyzowanego) {
  const struct {
    bool brakAmortyzacji;
    const char* grudzien;
  } przypadki[] = {{false, "83.37"}, {true, "0"}};
  for (const auto& p : przypadki) {
    srodek({{S::WART_POCZ, n("10000")},
            {S::DATA_PRZ, Date::fromYmd(2023, 5, 1)},
            {S::AMORTYZ, 1},
            {S::ST_AMORT, n("10")},
            {S::WSKAZNIK, n("1")},
            {S::UMORZENIE, n("500")},
            {S::BRAK_AMO, p.brakAmortyzacji}});
    EXPECT_EQ(miesiac(11, false), p.brakAmortyzacji ? n("0") : n("83.33")) << p.brakAmortyzacji;
    EXPECT_EQ(miesiac(12), n(p.grudzien)) << p.brakAmortyzacji;
    EXPECT_EQ(platform::FieldN(S::UMORZENIE), n("500") + n(p.grudzien)) << p.brakAmortyzacji;
    platform::ZamknijZbior();
  }
}

TEST_P(FunkcjeAmortyzacjiTest, ResztaZawieszenieIInnyRok) {
  srodek({{S::WART_POCZ, n("10000")},
          {S::DATA_PRZ, Date::fromYmd(2023, 5, 1)},
          {S::AMORTYZ, 1},
          {S::ST_AMORT, n("10")},
          {S::WSKAZNIK, n("1")}});
  EXPECT_EQ(F::przelicz(2024, 3, false, n("0.50"))[0].toNumber(), n("0.50"));
  EXPECT_EQ(F::przelicz(2024, 3, false, n("83.73"))[0].toNumber(), n("83.73"));  // 0.40 left joins it
  platform::host().oFirma->zawieszona[3] = true;
  platform::Array wynik = F::przelicz(2024, 4, true);
  EXPECT_EQ(wynik[0].toNumber(), n("0"));
  EXPECT_EQ(wynik[4], Value(true));
  EXPECT_EQ(platform::FieldD(S::DATA_OAM), Date::fromYmd(2024, 4, 30));
  EXPECT_TRUE(F::CzyFirmaZawieszona(2025, -8));  // April 2024
  EXPECT_FALSE(F::CzyFirmaZawieszona(2025, 0));
  // Another year's company is read, and the accounting year, its folder and company put back.
  company().createYear(2023);
  const std::string katalog = platform::host().KatalogDanych;
  EXPECT_FALSE(F::CzyFirmaZawieszona(2023, 4));
  EXPECT_EQ(platform::host().RokKsiegowy, 2024);
  EXPECT_EQ(platform::host().KatalogDanych, katalog);
  ASSERT_TRUE(platform::host().oFirma);
  platform::host().oFirma->zawieszona[3] = true;
  {
    platform::ScriptedDialogs dialogi({{platform::DialogKind::Niepowodzenie, "innego roku księgowego"}});
    wynik = F::przelicz(2023, 5, true);
    dialogi.finish();
  }
  EXPECT_EQ(wynik.size(), 5U);
  EXPECT_EQ(platform::FieldD(S::DATA_OAM), Date::fromYmd(2024, 4, 30));
  platform::ZamknijZbior();
}

TEST_P(FunkcjeAmortyzacjiTest, KoniecAmortyzacji) {
  srodek({{S::DATA_LIK, Date::fromYmd(2024, 5, 20)}, {S::WART_POCZ, n("1000")}});
  EXPECT_EQ(F::dataZakonczeniaAmortyzacji(), platform::MiesiacE(5) + " 2024");
  platform::ZamknijZbior();
  srodek({{S::BRAK_AMO, true}, {S::WART_POCZ, n("1000")}});
  EXPECT_EQ(F::dataZakonczeniaAmortyzacji(), "");
  platform::ZamknijZbior();
  // 1 000.00 left after March 2024, 100.00 a month: January 2025.
  srodek({{S::WART_POCZ, n("1000")},
          {S::DATA_OAM, Date::fromYmd(2024, 3, 31)},
          {S::AMORTYZ, 2},
          {S::MIES_OA, n("100")},
          {S::DATA_PRZ, Date::fromYmd(2023, 1, 1)}});
  EXPECT_EQ(F::dataZakonczeniaAmortyzacji(), platform::MiesiacE(1) + " 2025");
  platform::ZamknijZbior();
  // Used up in the 120th month of the run: that month, not the too-long text.
  srodek({{S::WART_POCZ, n("12000")},
          {S::DATA_OAM, Date::fromYmd(2024, 1, 31)},
          {S::AMORTYZ, 2},
          {S::MIES_OA, n("100")},
          {S::DATA_PRZ, Date::fromYmd(2023, 1, 1)}});
  EXPECT_EQ(F::dataZakonczeniaAmortyzacji(), platform::MiesiacE(1) + " 2034");
  platform::ZamknijZbior();
  srodek({{S::WART_POCZ, n("12100")},
          {S::DATA_OAM, Date::fromYmd(2024, 1, 31)},
          {S::AMORTYZ, 2},
          {S::MIES_OA, n("100")},
          {S::DATA_PRZ, Date::fromYmd(2023, 1, 1)}});
  EXPECT_EQ(F::dataZakonczeniaAmortyzacji(), "(więcej niż 10 lat)");
  platform::ZamknijZbior();
  // Written off completely in March, recalculated up to June: the trace back ends in March.
  srodek({{S::WART_POCZ, n("300")},
          {S::UMORZENIE, n("300")},
          {S::DATA_OAM, Date::fromYmd(2024, 6, 30)},
          {S::DATA_PRZ, Date::fromYmd(2023, 11, 5)}});
  odpis(2024, 3, "100");
  EXPECT_EQ(F::dataZakonczeniaAmortyzacji(), platform::MiesiacE(3) + " 2024");
  platform::ZamknijZbior();
}

// An asset never recalculated yet: the month named is the one in which recalculating it month by month
// uses its value up, its first month of depreciation (or January of the year) counted as well.
TEST_P(FunkcjeAmortyzacjiTest, KoniecAmortyzacjiNieprzeliczonegoJakPrzeliczenie) {
  const struct {
    const char* miesNamor;
    int koniec;  // the month of 2024
  } przypadki[] = {{"202402", 11}, {"202305", 10}, {"", 10}};
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.miesNamor);
    srodek({{S::WART_POCZ, n("1000")},
            {S::DATA_PRZ, Date::fromYmd(2023, 1, 15)},
            {S::MIES_NAMOR, p.miesNamor},
            {S::AMORTYZ, 2},
            {S::MIES_OA, n("100")}});
    EXPECT_EQ(F::dataZakonczeniaAmortyzacji(), platform::MiesiacE(p.koniec) + " 2024");
    int uzyty = 0;
    for (int m = 1; m <= 12 && uzyty == 0; ++m) {
      miesiac(m);
      if (!platform::FieldD(S::DATA_OAM).isEmpty() && platform::FieldN(S::WART_INWEN).isZero()) uzyty = m;
    }
    EXPECT_EQ(uzyty, p.koniec);
    platform::ZamknijZbior();
  }
}

// Reading an asset's other years (its documents since the purchase, write-offs since taking into use, a
// run into the years ahead, a trace back, a year's limit) makes no year the company has no data of.
TEST_P(FunkcjeAmortyzacjiTest, OdczytInnychLatNieZakladaLat) {
  srodek({{S::WART_POCZ, n("12000")},
          {S::DATA_PRZ, Date::fromYmd(2021, 5, 1)},
          {S::AMORTYZ, 2},
          {S::MIES_OA, n("100")},
          {S::DATA_OAM, Date::fromYmd(2024, 1, 31)}});
  const std::vector<int> lata = DaneRoczne::dostepneLata();
  EXPECT_EQ(F::WartoscPoczatkowa("ST/1", n("5000"), Date()), n("5000"));
  EXPECT_EQ(F::WartoscOdpisowAmortyzacyjnychDoRokuWlacznie("ST/1", 2024, true), n("0"));
  EXPECT_EQ(F::limitDeMinimis(2026), Decimal(999999999));
  EXPECT_EQ(Value(FunkcjeSrodkowTrwalych::informacjeODokumencieSprzedazy("ST/1", 2019)),
            Value(platform::Array{Value(""), Value("")}));
  EXPECT_EQ(F::dataZakonczeniaAmortyzacji(), platform::MiesiacE(1) + " 2034");
  platform::ZamknijZbior();
  srodek({{S::WART_POCZ, n("300")}, {S::UMORZENIE, n("300")}, {S::DATA_PRZ, Date::fromYmd(2021, 11, 5)}});
  EXPECT_EQ(F::dataZakonczeniaAmortyzacji(), platform::MiesiacE(11) + " 2021");
  platform::ZamknijZbior();
  EXPECT_EQ(DaneRoczne::dostepneLata(), lata);
}

// The value in a month's copy of the tables (a folder "ST-MM" of the year, its tables opened by path),
// asked in another accounting year with another table selected: both put back afterwards.
TEST_P(FunkcjeAmortyzacjiTest, WartoscWKopiiMiesiaca) {
  {
    platform::KontekstZbioru kopia;
    std::filesystem::create_directories(root() + "2024/ST-03");
    ASSERT_TRUE(kopia.otworz(F::tabela(2024, 3, "SRODKI")));
    for (const char* umorzenie : {"2000", "2500"}) {
      platform::testing::Dopisz(
          {{S::NR_INWEN, " ST/1"}, {S::WART_POCZ, n("10000")}, {S::UMORZENIE, n(umorzenie)}});
    }
    platform::testing::Dopisz({{S::NR_INWEN, "ST/2"}, {S::WART_POCZ, n("300")}, {S::UMORZENIE, n("500")}});
  }
  setYear(2025);
  platform::KontekstZbioru wybrany;
  ASSERT_TRUE(wybrany.otworz("WSPOLNIK"));
  const int obszar = platform::Wybrany();
  const struct {
    const char *numer, *miesiac;
    Value wartosc;
  } przypadki[] = {{"ST/1 ", "202403", Value(n("7500"))},
                   {"ST/2", "202403", Value(n("0"))},
                   {"ST/3", "202403", Value()},
                   {"ST/1", "202404", Value()}};
  for (const auto& p : przypadki) {
    EXPECT_EQ(F::WartoscInwentarzowaSrodkaTrwalego(p.numer, p.miesiac), p.wartosc) << p.numer << p.miesiac;
    EXPECT_EQ(platform::host().RokKsiegowy, 2025);
    EXPECT_EQ(platform::host().KatalogDanych, root() + "2025/");
    EXPECT_EQ(platform::Wybrany(), obszar);
  }
}

// A month of assets as the fixed-asset module recalculates it, the one-off sum passed from each answer
// to the next: the statements per asset do not grow with the assets (no walk of SRODKI per asset).
TEST_P(FunkcjeAmortyzacjiTest, MiesiacWieluSrodkowBezPrzegladuNaSrodek) {
  auto naSrodek = [](int ile) {
    {
      platform::KontekstZbioru t;
      EXPECT_TRUE(t.otworz("SRODKI"));
      platform::Transakcja transakcja;
      for (int i = 0; i < ile; ++i) {
        platform::testing::Dopisz({{S::NR_INWEN, "M" + std::to_string(ile) + "/" + std::to_string(i)},
                                   {S::WART_POCZ, n("12000")},
                                   {S::DATA_ZAK, Date::fromYmd(2024, 1, 2)},
                                   {S::DATA_PRZ, Date::fromYmd(2024, 1, 2)},
                                   {S::AMORTYZ, 1},
                                   {S::ST_AMORT, n("10")},
                                   {S::WSKAZNIK, n("1")},
                                   {S::PIECDZIES, i % 10 == 0},
                                   {S::WART_50, n("1000")}});
      }
      transakcja.commit();
    }
    platform::KontekstZbioru t;
    EXPECT_TRUE(t.otworz("SRODKI"));
    const auto przed = platform::data::CountedStatements();
    Value suma = Value(Decimal(0));
    int policzone = 0;
    for (platform::GoTop(); !platform::Eof(); platform::Skip(1)) {
      if (platform::FieldC(S::NR_INWEN).rfind("M" + std::to_string(ile) + "/", 0) != 0) continue;
      const platform::Array wynik = F::przelicz(2024, 3, true, std::nullopt, suma.toNumber());
      if (!wynik[3].isNil()) suma = wynik[3];
      ++policzone;
    }
    EXPECT_EQ(policzone, ile);
    const auto roznica = platform::data::CountedStatements().since(przed);
    return std::make_pair(
        static_cast<double>(roznica.sent()) / ile,
        static_cast<double>(roznica.sent("SRODKI", platform::data::StatementKind::Select)) / ile);
  };
  const auto [maly, srodkiMaly] = naSrodek(10);
  const auto [duzy, srodkiDuzy] = naSrodek(100);
  EXPECT_LE(duzy, maly * 1.05) << maly << " " << duzy;
  EXPECT_LE(srodkiDuzy, srodkiMaly * 1.05) << srodkiMaly << " " << srodkiDuzy;
}

KSIEGI_BOTH_BACKENDS(FunkcjeAmortyzacjiTest);

}  // namespace
}  // namespace podstawy
