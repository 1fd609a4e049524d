// The builders' own rules beside the fixture year: the merge of rows, the renumbering into the journal,
// the SME record's euro total and limit, the OSS register, the rental and cash-method invoice
// registers, and the cash-method months of each company.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "ksiegi/dictionary/EWIDVAT.h"
#include "ksiegi/dictionary/PKPIR.h"
#include "ksiegi/registers/EwidencjaKsiegowa.h"
#include "ksiegi/registers/ZaplatyOkresu.h"
#include "ksiegi/registers/lump-sum/EwidencjaNajmu.h"
#include "ksiegi/registers/lump-sum/EwidencjaPrzychodow.h"
#include "ksiegi/registers/tax-book/EwidencjaFakturDokumentujacychPrzychodyRozliczaneMetodaKasowa.h"
#include "ksiegi/registers/tax-book/PodatkowaKsiegaPrzychodowIRozchodow.h"
#include "ksiegi/registers/tests/FirmaRejestrow.h"
#include "ksiegi/registers/vat/EwidencjaSme.h"
#include "ksiegi/registers/vat/EwidencjaVat.h"
#include "platform/data/DataLayer.h"
#include "platform/data/StatementCounts.h"
#include "platform/data/dictionary/DZIENNIK.h"
#include "platform/services/IniFile.h"
#include "platform/services/KluczeUstawienFirmy.h"
#include "platform/services/Opcje.h"
#include "platform/testing/LocalHttpServer.h"
#include "platform/testing/ScriptedDialogs.h"
#include "podstawy/rates/KursyEBC.h"
#include "podstawy/rates/UstawieniaKursow.h"

namespace ksiegi::testy {
namespace {

class BudowaRejestrowTest : public FirmaRejestrow {
 protected:
  // The rows of a built register (its work area closed afterwards).
  static std::vector<std::map<std::string, std::string>> zbuduj(int obszar, int porzadek = 1) {
    EXPECT_GT(obszar, 0);
    platform::Wybierz(obszar);
    auto w = wiersze(porzadek);
    platform::ZamknijZbior();
    return w;
  }
  // The VAT register of March 2024, built.
  static std::vector<std::map<std::string, std::string>> vatMarca() {
    return zbuduj(
        EwidencjaVat::otworz(platform::Date::fromYmd(2024, 3, 1), platform::Date::fromYmd(2024, 3, 31)));
  }
  static std::vector<std::string> kolumna(const std::vector<std::map<std::string, std::string>>& w,
                                          const std::string& nazwa) {
    std::vector<std::string> wynik;
    wynik.reserve(w.size());
    for (const auto& r : w) wynik.push_back(r.at(nazwa));
    return wynik;
  }
  // A cash-method document's journal row (settlement 1 a sale's, 2 a purchase's) of its date's VAT month,
  // in its date's year folder, with its amounts and other columns.
  static void dokumentKasowy(const std::string& skrot, const std::string& numer, const std::string& data,
                             const char* rejestr, const char* rozliczenie, const Kolumny& kwoty) {
    const int rok = std::stoi(data.substr(0, 4));
    Kolumny w{{"NAZWA_SKR", skrot},
              {"NUMER_DOK", numer},
              {"DATA", data},
              {"MIES_VAT", std::to_string(std::stoi(data.substr(5, 2)))},
              {"ROK_VAT", std::to_string(rok)},
              {"REJESTR", rejestr},
              {"ROZL_TYP", rozliczenie},
              {"OZN_VAT", "MK"}};
    w.insert(w.end(), kwoty.begin(), kwoty.end());
    dopisz("DZIENNIK", w, rok);
  }
  // A payment of the document of that contractor, number and date, in the table of its document's year.
  static void zaplata(const std::string& skrot, const std::string& numer, const std::string& dataDok,
                      const std::string& data, const std::string& kwota) {
    dopisz(
        "ZAPLATK",
        {{"NAZWA_SKR", skrot}, {"NUMER_DOK", numer}, {"DATA_DOK", dataDok}, {"DATA", data}, {"KWOTA", kwota}},
        std::stoi(dataDok.substr(0, 4)));
  }
  // The rates' settings of the program's folder point at that European Central Bank's service.
  void ustawEbc(const platform::LocalHttpServer& ebc) {
    platform::host().KatalogProgramu = katalog() + "program/";
    std::filesystem::create_directories(platform::host().KatalogProgramu);
    platform::IniFile ini(podstawy::UstawieniaKursow::sciezka());
    ini.load();
    ini.set("Aktualizacja", "AdresEBC", ebc.url("/service/"));
    ini.save();
    podstawy::KursyEBC::wyczyscPamiec();
  }
};

struct Kompresja : EwidencjaVat {
  using EwidencjaVat::EwidencjaVat;
  using EwidencjaVat::kompresuj;
};

TEST_P(BudowaRejestrowTest, MergeSumsRowsEqualButForTheirAmounts) {
  const int obszar = platform::OtworzZbior("EWIDVAT");
  namespace e = kolumny::EWIDVAT;
  auto dopiszWiersz = [](int nr, const char* uid, const char* netto, int konto) {
    platform::testing::Dopisz({{e::NR, nr},
                               {e::UID, std::string(uid)},
                               {e::NETTO22, platform::Decimal::parse(netto)},
                               {e::KONTO, konto}});
  };
  dopiszWiersz(4, "A", "100", 201);
  dopiszWiersz(5, "B", "10", 202);
  dopiszWiersz(6, "A", "50", 203);
  Kompresja(obszar).kompresuj();
  platform::Wybierz(obszar);
  auto w = wiersze();
  ASSERT_EQ(w.size(), 2u);
  EXPECT_EQ(kolumna(w, "UID"), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(kolumna(w, "NETTO22"), (std::vector<std::string>{"150", "10"}));
  EXPECT_EQ(kolumna(w, "KONTO"), (std::vector<std::string>{"0", "202"}));
  EXPECT_EQ(kolumna(w, "NR"), (std::vector<std::string>{"1", "2"}));
  // Nothing equal: the rows and their numbers stay.
  Kompresja(obszar).kompresuj();
  platform::Wybierz(obszar);
  EXPECT_EQ(kolumna(wiersze(), "NR"), (std::vector<std::string>{"1", "2"}));
  platform::ZamknijZbior();
}

TEST_P(BudowaRejestrowTest, RenumberingNumbersTheJournalRowsTheWorkRowsCameFrom) {
  dopisz("DZIENNIK", {{"UID", "U1"}, {"NUMER_DOK", "A"}, {"PKPIR", "0"}}, 2024);
  dopisz("DZIENNIK", {{"UID", "U2"}, {"NUMER_DOK", "B"}, {"PKPIR", "0"}}, 2024);
  ustawienia().ustaw(platform::ustawienia::PKPIR_NR, true);
  ASSERT_GT(platform::OtworzZbior("PKPIR"), 0);
  for (const char* uid : {"U2", "U1"}) {
    platform::testing::Dopisz({{kolumny::PKPIR::UID, std::string(uid)},
                               {kolumny::PKPIR::ROK_KS, 2024},
                               {kolumny::PKPIR::NR, uid[1] == '2' ? 1 : 2}});
  }
  EwidencjaKsiegowa::przenumeruj(1, 10);
  EXPECT_EQ(kolumna(wiersze(), "NR"), (std::vector<std::string>{"10", "11"}));
  platform::ZamknijZbior();
  // Both journal rows held the old number 0: each gets its own work row's number.
  platform::KontekstZbioru d;
  ASSERT_TRUE(d.zapytanie("FROM DZIENNIK WHERE ROK={1} ORDER BY NUMER_DOK", {2024}));
  std::vector<std::string> numery;
  while (d.nastepny()) numery.push_back(platform::FieldN("PKPIR").toString());
  EXPECT_EQ(numery, (std::vector<std::string>{"11", "10"}));
}

TEST_P(BudowaRejestrowTest, RenumberingFollowsTheOrderAndIdInAFixedNumberOfStatements) {
  // The rows appended in reverse booking order (a month's rows, two of one day with one NR, told apart
  // by ID): the same statements whatever their number, and every row numbered as the order has it.
  auto dopiszWiersze = [](int ile) {
    for (int i = 0; i < ile; ++i) {
      platform::testing::Dopisz({{kolumny::PKPIR::ROK_KS, 2024},
                                 {kolumny::PKPIR::MIES_KS, i < 2 ? 12 : 12 - i % 12},
                                 {kolumny::PKPIR::DZIEN, 1},
                                 {kolumny::PKPIR::NR, i < 2 ? 1 : 1000 + i},
                                 {kolumny::PKPIR::UID, "R" + std::to_string(i)}});
    }
  };
  // The table's first rows on a connection give its stored table their columns, by a statement of their
  // own (SqliteDatabase::holdColumns): an open before the counted ones.
  ASSERT_GT(platform::OtworzZbior("PKPIR"), 0);
  dopiszWiersze(1);
  EwidencjaKsiegowa::przenumeruj(2, 5);
  platform::ZamknijZbior();
  long long poprzednio = -1;
  for (const int ile : {4, 60}) {
    ASSERT_GT(platform::OtworzZbior("PKPIR"), 0);
    dopiszWiersze(ile);
    const auto przed = platform::data::CountedStatements();
    EwidencjaKsiegowa::przenumeruj(2, 5);
    const long long wyslane = platform::data::CountedStatements().since(przed).sent();
    if (poprzednio >= 0) {
      EXPECT_EQ(wyslane, poprzednio) << ile << " rows";
    }
    poprzednio = wyslane;
    // Each row's number is its place in the order of month, day, old number and ID, from 5.
    std::vector<std::tuple<int, int, std::string>> oczekiwane;
    oczekiwane.reserve(static_cast<size_t>(ile));
    for (int i = 0; i < ile; ++i)
      oczekiwane.emplace_back(i < 2 ? 12 : 12 - i % 12, i < 2 ? 1 : 1000 + i, "R" + std::to_string(i));
    std::sort(oczekiwane.begin(), oczekiwane.end());
    std::map<std::string, std::string> numery;
    for (size_t i = 0; i < oczekiwane.size(); ++i) numery[std::get<2>(oczekiwane[i])] = std::to_string(5 + i);
    platform::UstawPorzadek(1);
    auto w = wiersze(1);
    ASSERT_EQ(w.size(), static_cast<size_t>(ile));
    for (const auto& r : w) EXPECT_EQ(r.at("NR"), numery.at(r.at("UID"))) << r.at("UID");
    platform::ZamknijZbior();
  }
}

TEST_P(BudowaRejestrowTest, SmeTotalRunsInEventDateOrderAndFindsTheLimit) {
  // Entered in this order, the later event first.
  dopisz("DZIENNIK",
         {{"NUMER_DOK", "S/2"},
          {"REJESTR", "1"},
          {"WALUTA", "EUR"},
          {"WARTOSC_R", "50000.00"},
          {"DATA", "2024-03-20"},
          {"DATA_ZDAR", "2024-03-20"},
          {"MIES_KS", "3"}},
         2024);
  dopisz("DZIENNIK",
         {{"NUMER_DOK", "S/1"},
          {"REJESTR", "1"},
          {"WALUTA", "EUR"},
          {"WARTOSC_R", "60000.00"},
          {"DATA", "2024-03-05"},
          {"DATA_ZDAR", "2024-03-05"},
          {"MIES_KS", "3"}},
         2024);
  dopisz("DZIENNIK",
         {{"NUMER_DOK", "Z/1"},
          {"REJESTR", "5"},
          {"KSIEGA", "13"},
          {"WALUTA", "EUR"},
          {"WARTOSC_R", "1.00"},
          {"DATA_ZDAR", "2024-03-06"}},
         2024);
  EXPECT_FALSE(EwidencjaSme::lPrzekroczonoLimit);
  auto w =
      zbuduj(EwidencjaSme::otworz(platform::Date::fromYmd(2024, 3, 1), platform::Date::fromYmd(2024, 3, 31)));
  EXPECT_EQ(kolumna(w, "NUMER_DOK"), (std::vector<std::string>{"S/1", "S/2"}));
  EXPECT_EQ(kolumna(w, "NARAST"), (std::vector<std::string>{"60000", "110000"}));
  EXPECT_EQ(kolumna(w, "KURS_EUR"), (std::vector<std::string>{"1", "1"}));
  EXPECT_EQ(EwidencjaSme::nKwotaEUR, 110000);
  EXPECT_TRUE(EwidencjaSme::lPrzekroczonoLimit);
  EXPECT_EQ(EwidencjaSme::dDataPrzekroczeniaLimitu, platform::Date::fromYmd(2024, 3, 20));
  // 100000 exactly is not over.
  for (const char* numer : {"S/3", "S/4"}) {
    dopisz("DZIENNIK",
           {{"NUMER_DOK", numer},
            {"REJESTR", "1"},
            {"WALUTA", "EUR"},
            {"WARTOSC_R", "50000.00"},
            {"DATA", "2024-04-02"},
            {"DATA_ZDAR", "2024-04-02"}},
           2024);
  }
  zbuduj(EwidencjaSme::otworz(platform::Date::fromYmd(2024, 4, 1), platform::Date::fromYmd(2024, 4, 30)));
  EXPECT_EQ(EwidencjaSme::nKwotaEUR, 100000);
  EXPECT_FALSE(EwidencjaSme::lPrzekroczonoLimit);
  EXPECT_TRUE(EwidencjaSme::dDataPrzekroczeniaLimitu.isEmpty());
}

// Rows of one event day run in their record's order; the limit's date is the crossing row's DATA, not its
// event's; amounts in cents sum exactly.
TEST_P(BudowaRejestrowTest, SmeTotalTakesTiesInRecordOrderAndCents) {
  struct Dokument {
    const char* numer;
    const char* kwota;
    const char* data;
    const char* zdarzenie;
  };
  for (const Dokument& d :
       {Dokument{"A", "40000.10", "2024-03-10", "2024-03-10"},
        Dokument{"B", "30000.20", "2024-03-05", "2024-03-05"},
        Dokument{"C", "30000.30", "2024-03-12", "2024-03-10"},
        Dokument{"D", "0.05", "2024-03-01", "2024-03-01"}, Dokument{"E", "5.00", "2024-03-20", "2024-03-20"}})
    dopisz("DZIENNIK",
           {{"NUMER_DOK", d.numer},
            {"REJESTR", "1"},
            {"WALUTA", "EUR"},
            {"WARTOSC_R", d.kwota},
            {"DATA", d.data},
            {"DATA_ZDAR", d.zdarzenie}},
           2024);
  const int obszar =
      EwidencjaSme::otworz(platform::Date::fromYmd(2024, 3, 1), platform::Date::fromYmd(2024, 3, 31));
  ASSERT_GT(obszar, 0);
  platform::Wybierz(obszar);
  EXPECT_EQ(platform::AllTrim(platform::FieldC(kolumny::EWIDVAT::NUMER_DOK)), "D")
      << "the build stands on the first row of the numbers' order";
  const auto w = zbuduj(obszar);
  EXPECT_EQ(kolumna(w, "NUMER_DOK"), (std::vector<std::string>{"D", "B", "A", "C", "E"}));
  EXPECT_EQ(kolumna(w, "NR"), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
  EXPECT_EQ(kolumna(w, "NARAST"),
            (std::vector<std::string>{"0.05", "30000.25", "70000.35", "100000.65", "100005.65"}));
  EXPECT_EQ(EwidencjaSme::nKwotaEUR, platform::Decimal::parse("100005.65"));
  EXPECT_TRUE(EwidencjaSme::lPrzekroczonoLimit);
  EXPECT_EQ(EwidencjaSme::dDataPrzekroczeniaLimitu, platform::Date::fromYmd(2024, 3, 12));
}

// More rows than one statement writes, later records on earlier days: every row's number and total.
TEST_P(BudowaRejestrowTest, SmeTotalOfManyRowsRunsAcrossTheirWrites) {
  constexpr int kDokumenty = 520;
  std::vector<std::pair<platform::Date, std::string>> zdarzenia;
  for (int i = 0; i < kDokumenty; ++i) {
    const platform::Date dzien = platform::Date::fromYmd(2024, 3, 1) + (kDokumenty - 1 - i) / 20;
    const std::string numer = "S/" + std::to_string(i);
    zdarzenia.emplace_back(dzien, numer);
    dopisz("DZIENNIK",
           {{"NUMER_DOK", numer},
            {"REJESTR", "1"},
            {"WALUTA", "EUR"},
            {"WARTOSC_R", "200.01"},
            {"DATA", dzien.toIso()},
            {"DATA_ZDAR", dzien.toIso()}},
           2024);
  }
  std::stable_sort(zdarzenia.begin(), zdarzenia.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  const auto w =
      zbuduj(EwidencjaSme::otworz(platform::Date::fromYmd(2024, 3, 1), platform::Date::fromYmd(2024, 3, 31)));
  ASSERT_EQ(w.size(), static_cast<size_t>(kDokumenty));
  for (int k = 0; k < kDokumenty; ++k) {
    EXPECT_EQ(w[k].at("NUMER_DOK"), zdarzenia[k].second) << k;
    EXPECT_EQ(w[k].at("NR"), std::to_string(k + 1)) << k;
    EXPECT_EQ(platform::Decimal::parse(w[k].at("NARAST")), platform::Decimal::parse("200.01") * (k + 1)) << k;
  }
  // 500 rows make 100005 euro, 499 not 100000.
  EXPECT_TRUE(EwidencjaSme::lPrzekroczonoLimit);
  EXPECT_EQ(EwidencjaSme::dDataPrzekroczeniaLimitu, zdarzenia[499].first);
}

TEST_P(BudowaRejestrowTest, OssRegisterTakesOnlyItsTransactionTypes) {
  for (const auto& [numer, typ] : std::vector<std::pair<std::string, std::string>>{
           {"KRAJ", "0"}, {"OSS", "21"}, {"IOSS", "22"}, {"OSSU", "23"}}) {
    dopisz("DZIENNIK",
           {{"NUMER_DOK", numer},
            {"REJESTR", "1"},
            {"TYP_FAKT", typ},
            {"MIES_VAT", "3"},
            {"ROK_VAT", "2024"},
            {"NETTO22", "10.00"}},
           2024);
  }
  const auto od = platform::Date::fromYmd(2024, 3, 1);
  const auto doDnia = platform::Date::fromYmd(2024, 3, 31);
  auto oss = zbuduj(EwidencjaVat::otworz(od, doDnia, {}, {}, EwidencjaVat::kOSS));
  EXPECT_EQ(kolumna(oss, "NUMER_DOK"), (std::vector<std::string>{"OSS", "OSSU"}));
  EXPECT_EQ(kolumna(oss, "NR"), (std::vector<std::string>{"2", "4"})) << "a row not taken used up its number";
  auto ioss = zbuduj(EwidencjaVat::otworz(od, doDnia, {}, {}, EwidencjaVat::kIOSS));
  EXPECT_EQ(kolumna(ioss, "NUMER_DOK"), (std::vector<std::string>{"IOSS"}));
}

// A period over the turn of a year takes every VAT month between its ends, of each year, and no other,
// whatever the register kind.
TEST_P(BudowaRejestrowTest, APeriodOverTheTurnOfAYearTakesTheMonthsOfBothYears) {
  const std::pair<int, int> miesiace[] = {{2024, 10}, {2024, 11}, {2024, 12},
                                          {2025, 1},  {2025, 2},  {2025, 3}};
  for (const auto& [rok, miesiac] : miesiace) {
    for (const char* rejestr : {"1", "5"}) {
      const std::string m = std::to_string(miesiac);
      dopisz("DZIENNIK",
             {{"NAZWA_SKR", "ALFA"},
              {"NUMER_DOK", std::string(rejestr[0] == '1' ? "S/" : "Z/") + std::to_string(rok) + "/" + m},
              {"DATA", std::to_string(rok) + "-" + (miesiac < 10 ? "0" : "") + m + "-10"},
              {"MIES_VAT", m},
              {"ROK_VAT", std::to_string(rok)},
              {"REJESTR", rejestr},
              {"NETTO22", "100.00"},
              {"VAT22", "23.00"},
              {"BRUTTO", "123.00"}},
             rok);
    }
  }
  const std::vector<std::string> okres{"S/2024/11", "S/2024/12", "S/2025/1", "S/2025/2",
                                       "Z/2024/11", "Z/2024/12", "Z/2025/1", "Z/2025/2"};
  for (const char* typ : {"", EwidencjaVat::kSprzedazy, EwidencjaVat::kZakupow}) {
    SCOPED_TRACE(typ);
    auto numery = kolumna(zbuduj(EwidencjaVat::otworz(platform::Date::fromYmd(2024, 11, 1),
                                                      platform::Date::fromYmd(2025, 2, 28), false, {}, typ)),
                          "NUMER_DOK");
    std::sort(numery.begin(), numery.end());
    EXPECT_EQ(numery, okres);
  }
}

TEST_P(BudowaRejestrowTest, RentalRecordsTakeWholeMonthsAndNumberEachTableFromOne) {
  dopisz("DZIENNIK", {{"NUMER_DOK", "N/1"}, {"NAJEM_TYP", "1"}, {"DZIEN", "31"}, {"MIES_KS", "3"}}, 2024);
  dopisz("DZIENNIK", {{"NUMER_DOK", "BEZ"}, {"NAJEM_TYP", "0"}, {"DZIEN", "5"}, {"MIES_KS", "3"}}, 2024);
  dopisz("DZIENNIK",
         {{"NUMER_DOK", "N/2"},
          {"NAJEM_TYP", "2"},
          {"DZIEN", "2"},
          {"MIES_KS", "3"},
          {"REJESTR", "5"},
          {"NETTO22", "100.00"},
          {"VAT22", "23.00"},
          {"BEZODL_P", "50"},
          {"KUP", "T"}},
         2024);
  dopisz("DZIENNIK", {{"NUMER_DOK", "N/4"}, {"NAJEM_TYP", "1"}, {"DZIEN", "2"}, {"MIES_KS", "4"}}, 2024);
  dopisz("WPISY", {{"NUMER_DOK", "W/1"}, {"NAJEM_TYP", "1"}, {"DZIEN", "3"}, {"MIES_KS", "3"}}, 2024);
  auto w = zbuduj(EwidencjaNajmu::otworz(platform::Date::fromYmd(2024, 3, 1),
                                         platform::Date::fromYmd(2024, 3, 15), {}, true),
                  0);
  EXPECT_EQ(kolumna(w, "NUMER_DOK"), (std::vector<std::string>{"N/2", "N/1", "W/1"}));
  EXPECT_EQ(kolumna(w, "NR"), (std::vector<std::string>{"1", "2", "1"}));
  EXPECT_EQ(kolumna(w, "ROK_KS"), (std::vector<std::string>{"2024", "2024", "2024"}));
  EXPECT_EQ(w.at(0).at("VAT22"), "23") << "KUP: the rates stay as entered";
  auto pusta = zbuduj(
      EwidencjaNajmu::otworz(platform::Date::fromYmd(2024, 11, 1), platform::Date::fromYmd(2025, 2, 28)));
  EXPECT_TRUE(pusta.empty()) << "November to February: no month is both";
}

TEST_P(BudowaRejestrowTest, CashMethodInvoicesCarryTheirLastPaymentDate) {
  dopisz(
      "DZIENNIK",
      {{"NUMER_DOK", "P/1"}, {"NAZWA_SKR", "K"}, {"DATA", "2024-03-02"}, {"KAS_PIT", "T"}, {"KSIEGA", "7"}},
      2024);
  dopisz(
      "DZIENNIK",
      {{"NUMER_DOK", "P/2"}, {"NAZWA_SKR", "K"}, {"DATA", "2024-03-03"}, {"KAS_PIT", "F"}, {"KSIEGA", "7"}},
      2024);
  dopisz("DZIENNIK",
         {{"NUMER_DOK", "P/3"},
          {"NAZWA_SKR", "K"},
          {"DATA", "2024-03-04"},
          {"KAS_PIT", "T"},
          {"KSIEGA", "7"},
          {"ZLY_DLUG", "T"}},
         2024);
  dopisz(
      "DZIENNIK",
      {{"NUMER_DOK", "P/4"}, {"NAZWA_SKR", "K"}, {"DATA", "2024-03-05"}, {"KAS_PIT", "T"}, {"KSIEGA", "8"}},
      2024);
  dopisz("DZIENNIK",
         {{"NUMER_DOK", "P/5"},
          {"NAZWA_SKR", "K"},
          {"DATA", "2024-04-01"},
          {"DZIEN", "1"},
          {"MIES_KS", "3"},
          {"KAS_PIT", "T"},
          {"KSIEGA", "7"}},
         2024);
  for (const char* d : {"2024-03-05", "2024-04-20", "2024-04-02"})
    zaplata("K", "P/1", "2024-03-02", d, "1.00");
  auto w = zbuduj(EwidencjaFakturDokumentujacychPrzychodyRozliczaneMetodaKasowa::otworz(
      platform::Date::fromYmd(2024, 3, 1), platform::Date::fromYmd(2024, 3, 31)));
  EXPECT_EQ(kolumna(w, "NUMER_DOK"), (std::vector<std::string>{"P/1", "P/4"}));
  EXPECT_EQ(kolumna(w, "DATA_UN"), (std::vector<std::string>{"2024-04-20", ""}));
  // Every row met has an identifier now, also those not taken.
  platform::KontekstZbioru d;
  ASSERT_TRUE(d.zapytanie("FROM DZIENNIK WHERE ROK={1}", {2024}));
  while (d.nastepny()) EXPECT_FALSE(platform::AllTrim(platform::FieldC("UID")).empty());
}

TEST_P(BudowaRejestrowTest, CashMethodMonthsAreThoseOfTheCompanyAsked) {
  dopisz("FIRMA", {{"M_KASR", "NNNNNNTTTTTT"}}, 2024);
  EXPECT_EQ(EwidencjaVat::metoda(platform::Date::fromYmd(2024, 6, 30)), 0);
  EXPECT_EQ(EwidencjaVat::metoda(platform::Date::fromYmd(2024, 7, 1)), 1);
  EXPECT_EQ(EwidencjaVat::metoda(platform::Date()), 0);
  EXPECT_EQ(EwidencjaVat::metoda(platform::Date::fromYmd(2023, 7, 1)), 0) << "a year without its row";
  EXPECT_TRUE(EwidencjaVat::metodaJestUzywana(1));
  // Another company with other months, asked within the same minute.
  const std::string inna = otherCompany();
  const std::string nasza = platform::host().KatalogKorzenia;
  platform::host().KatalogKorzenia = inna;
  std::filesystem::create_directories(inna + "2024");
  dopisz("FIRMA", {{"M_KASR", "TNNNNNNNNNNN"}}, 2024);
  EXPECT_EQ(EwidencjaVat::metoda(platform::Date::fromYmd(2024, 7, 1)), 0);
  EXPECT_EQ(EwidencjaVat::metoda(platform::Date::fromYmd(2024, 1, 1)), 1);
  platform::host().KatalogKorzenia = nasza;
  EXPECT_EQ(EwidencjaVat::metoda(platform::Date::fromYmd(2024, 7, 1)), 1);
}

TEST_P(BudowaRejestrowTest, CashMethodFindsPaymentsOfEarlierYearsDocumentsAndSharesTheUndeductedAmount) {
  ustawienia().ustaw(platform::ustawienia::M_KASRDOK, true);
  // A December 2023 purchase marked for the cash method: 100.00 net at 23 %, 50.00 without deduction.
  dokumentKasowy("D", "Z/12", "2023-12-20", "5", "2",
                 {{"NETTO22", "100.00"}, {"VAT22", "23.00"}, {"BEZODL", "50.00"}, {"BRUTTO", "173.00"}});
  zaplata("D", "Z/12", "2023-12-20", "2024-01-10", "86.50");
  const auto w =
      zbuduj(EwidencjaVat::otworz(platform::Date::fromYmd(2024, 1, 1), platform::Date::fromYmd(2024, 1, 31)));
  ASSERT_EQ(w.size(), 1u) << "the payment of an earlier year's document, in that year's table";
  // Half of each amount: 61.50 of 123.00 gross at 23 % is 50.00 + 11.50; half the amount without
  // deduction, once.
  EXPECT_EQ(kolumna(w, "NETTO22"), (std::vector<std::string>{"50"}));
  EXPECT_EQ(kolumna(w, "VAT22"), (std::vector<std::string>{"11.5"}));
  EXPECT_EQ(kolumna(w, "BEZODL"), (std::vector<std::string>{"25"}));
  EXPECT_EQ(kolumna(w, "BRUTTO"), (std::vector<std::string>{"86.5"}));
  EXPECT_EQ(kolumna(w, "MIES_VAT"), (std::vector<std::string>{"1"}));
}

TEST_P(BudowaRejestrowTest, CashMethodMergesTheSharesOfOneDocumentsRowsOfOneDayOnly) {
  ustawienia().ustaw(platform::ustawienia::M_KASRDOK, true);
  // S/1 is posted in two journal rows without identifiers and paid whole on one day: its two shares are
  // one register row. S/2, paid on two days, keeps a row for each. Rows without identifiers are kept
  // whole: their description too, which the server's query of the payments' documents does not name.
  auto sprzedaz = [&](const char* numer, const char* netto, const char* vat, const char* brutto) {
    dokumentKasowy("D", numer, "2024-03-05", "1", "1",
                   {{"OPIS", "Sprzedaż towaru"}, {"NETTO22", netto}, {"VAT22", vat}, {"BRUTTO", brutto}});
  };
  sprzedaz("S/1", "100.00", "23.00", "123.00");
  sprzedaz("S/1", "50.00", "11.50", "61.50");
  sprzedaz("S/2", "10.00", "2.30", "12.30");
  zaplata("D", "S/1", "2024-03-05", "2024-03-12", "184.50");
  zaplata("D", "S/2", "2024-03-05", "2024-03-12", "2.30");
  zaplata("D", "S/2", "2024-03-05", "2024-03-20", "10.00");
  const auto w = vatMarca();
  EXPECT_EQ(kolumna(w, "NUMER_DOK"), (std::vector<std::string>{"S/1", "S/2", "S/2"}));
  EXPECT_EQ(kolumna(w, "NETTO22"), (std::vector<std::string>{"150", "1.87", "8.13"}));
  EXPECT_EQ(kolumna(w, "VAT22"), (std::vector<std::string>{"34.5", "0.43", "1.87"}));
  EXPECT_EQ(kolumna(w, "BRUTTO"), (std::vector<std::string>{"184.5", "2.3", "10"}));
  EXPECT_EQ(kolumna(w, "NR"), (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(kolumna(w, "OPIS"), std::vector<std::string>(3, "Sprzedaż towaru"));
}

// Documents of one number are told apart by their contractor and date: each payment shares out its own
// document's rows, whichever of them the query of the payments' documents gives first.
TEST_P(BudowaRejestrowTest, CashMethodPaysEachDocumentOfOneNumberFromItsOwnRows) {
  ustawienia().ustaw(platform::ustawienia::M_KASRDOK, true);
  struct Dokument {
    const char* skrot;
    const char* data;
    const char* netto;
    const char* vat;
    const char* brutto;
  };
  const std::vector<Dokument> dokumenty{{"D", "2024-03-05", "100.00", "23.00", "123.00"},
                                        {"E", "2024-03-05", "10.00", "2.30", "12.30"},
                                        {"D", "2024-03-07", "20.00", "4.60", "24.60"}};
  for (const Dokument& d : dokumenty) {
    dokumentKasowy(d.skrot, "S/1", d.data, "1", "1",
                   {{"NETTO22", d.netto}, {"VAT22", d.vat}, {"BRUTTO", d.brutto}});
    zaplata(d.skrot, "S/1", d.data, "2024-03-12", d.brutto);
  }
  const auto w = vatMarca();
  std::vector<std::tuple<std::string, std::string, std::string, std::string>> wiersze;
  wiersze.reserve(w.size());
  for (const auto& r : w)
    wiersze.emplace_back(r.at("NAZWA_SKR"), r.at("DATA"), r.at("NETTO22"), r.at("BRUTTO"));
  std::sort(wiersze.begin(), wiersze.end());
  EXPECT_EQ(wiersze, (std::vector<std::tuple<std::string, std::string, std::string, std::string>>{
                         {"D", "2024-03-05", "100", "123"},
                         {"D", "2024-03-07", "20", "24.6"},
                         {"E", "2024-03-05", "10", "12.3"}}));
}

// Each payment is read into its own document's list, whichever documents share its number and however
// the table orders it: D's S/7 of 2024 is paid in four parts, the one before the period written first and
// the later ones out of date order; E's S/7 of the same day and D's S/7 of 2023 (its payment in 2023's
// table) are paid in the period too. A payment read into another document's list would change its shares.
TEST_P(BudowaRejestrowTest, CashMethodReadsEachPaymentIntoItsOwnDocumentsList) {
  ustawienia().ustaw(platform::ustawienia::M_KASRDOK, true);
  struct Dokument {
    const char* skrot;
    const char* data;
    const char* netto;
    const char* vat;
    const char* brutto;
    std::vector<std::pair<const char*, const char*>> zaplaty;  // date, amount, in the table's order
  };
  const std::vector<Dokument> dokumenty{
      {"D",
       "2024-03-05",
       "100.00",
       "23.00",
       "123.00",
       {{"2024-02-20", "20.00"}, {"2024-03-25", "30.00"}, {"2024-03-10", "40.00"}, {"2024-03-28", "33.00"}}},
      {"E", "2024-03-05", "10.00", "2.30", "12.30", {{"2024-03-10", "12.30"}}},
      {"D", "2023-12-05", "50.00", "11.50", "61.50", {{"2024-03-12", "30.75"}}}};
  for (const Dokument& d : dokumenty) {
    dokumentKasowy(d.skrot, "S/7", d.data, "1", "1",
                   {{"NETTO22", d.netto}, {"VAT22", d.vat}, {"BRUTTO", d.brutto}});
    for (const auto& [data, kwota] : d.zaplaty) zaplata(d.skrot, "S/7", d.data, data, kwota);
  }
  auto w = vatMarca();
  std::sort(w.begin(), w.end(), [](const auto& a, const auto& b) {
    return std::tie(a.at("NAZWA_SKR"), a.at("DATA"), a.at("DATA_DOST")) <
           std::tie(b.at("NAZWA_SKR"), b.at("DATA"), b.at("DATA_DOST"));
  });
  EXPECT_EQ(kolumna(w, "NAZWA_SKR"), (std::vector<std::string>{"D", "D", "D", "D", "E"}));
  EXPECT_EQ(kolumna(w, "DATA"),
            (std::vector<std::string>{"2023-12-05", "2024-03-05", "2024-03-05", "2024-03-05", "2024-03-05"}));
  EXPECT_EQ(kolumna(w, "DATA_DOST"),
            (std::vector<std::string>{"2024-03-12", "2024-03-10", "2024-03-25", "2024-03-28", "2024-03-10"}));
  // D's 2024 parts go on from what it paid before them by date, 20.00 in February: 60.00 paid by 10 March
  // is 48.78 + 11.22 of which February took 16.26 + 3.74, 90.00 by the 25th 73.17 + 16.83; the last
  // settles the rest.
  EXPECT_EQ(kolumna(w, "NETTO22"), (std::vector<std::string>{"25", "32.52", "24.39", "26.83", "10"}));
  EXPECT_EQ(kolumna(w, "VAT22"), (std::vector<std::string>{"5.75", "7.48", "5.61", "6.17", "2.3"}));
  EXPECT_EQ(kolumna(w, "BRUTTO"), (std::vector<std::string>{"30.75", "40", "30", "33", "12.3"}));
}

// A sale of two rows (100.00 and 200.00 net, 23 % VAT on each) paid 77.28 in April, 247.41 in May and
// 44.31 in June: the payments fill its rows in their order, and the months add up to its net and VAT
// (the second row worked out its shares from all the sale's payments, was never seen as settled, and came
// to 199.99 and 46.01).
TEST_P(BudowaRejestrowTest, CashMethodRowsOfADocumentAddUpToItsAmounts) {
  ustawienia().ustaw(platform::ustawienia::M_KASRDOK, true);
  for (const auto& [netto, vat, brutto] : std::vector<std::tuple<const char*, const char*, const char*>>{
           {"100.00", "23.00", "123.00"}, {"200.00", "46.00", "246.00"}})
    dokumentKasowy("D", "S/9", "2024-03-05", "1", "1",
                   {{"NETTO22", netto}, {"VAT22", vat}, {"BRUTTO", brutto}});
  for (const auto& [data, kwota] : std::vector<std::pair<const char*, const char*>>{
           {"2024-04-10", "77.28"}, {"2024-05-10", "247.41"}, {"2024-06-10", "44.31"}})
    zaplata("D", "S/9", "2024-03-05", data, kwota);
  std::map<std::string, platform::Decimal> sumy;
  for (int m = 4; m <= 6; ++m)
    for (const auto& r : zbuduj(EwidencjaVat::otworz(platform::Date::fromYmd(2024, m, 1),
                                                     platform::OstatniDzienMiesiaca(2024, m))))
      for (const char* k : {"NETTO22", "VAT22", "BRUTTO"}) sumy[k] += platform::Decimal::parse(r.at(k));
  EXPECT_EQ(sumy, (std::map<std::string, platform::Decimal>{{"NETTO22", platform::Decimal::parse("300")},
                                                            {"VAT22", platform::Decimal::parse("69")},
                                                            {"BRUTTO", platform::Decimal::parse("369")}}));
}

// Sales in euro at 4.2777 paid in April and May: May's payment settles each and takes what April's left,
// so the months add up to its net and VAT. S/E: 100.00 EUR net and 23.00 EUR VAT (427.77 and 98.39 zł)
// paid 61.50 EUR twice: May's shares were worked out from April's 61.50 as though in złoty, the sale was
// never seen as settled, and it came to 427.78 and 98.38. S/E2: 81.35 EUR net and 18.71 EUR VAT (347.99
// and 80.04 zł) paid 80.06 EUR (342.47 zł) and 20.00 EUR (85.55 zł), parts that add up in euro but not in
// złoty: May's took only its own amount, and the sale stayed a grosz short, never seen as settled. E/2:
// two rows as S/E's paid 150.00 EUR, which fill the first and 27.00 EUR of the second, then 96.00 EUR,
// which settles the second: its May shares went on from the whole 150.00 EUR as though its own, and it
// came to nothing.
TEST_P(BudowaRejestrowTest, CashMethodForeignCurrencyPaymentsAddUpToTheDocumentsAmounts) {
  struct Przypadek {
    const char *numer, *netto, *vat, *brutto, *wWalucie;
    int wierszy;
    std::vector<const char*> zaplaty;  // of 10 April and 10 May
    // What the document holds, when other than its rows' amounts.
    const char *razemNetto = nullptr, *razemVat = nullptr, *razemBrutto = nullptr;
  };
  const std::vector<Przypadek> przypadki{
      {"S/E", "427.77", "98.39", "526.16", "123.00", 1, {"61.50", "61.50"}},
      {"S/E2", "347.99", "80.04", "428.03", "100.06", 1, {"80.06", "20.00"}},
      {"E/2", "427.77", "98.39", "526.16", "123.00", 2, {"150.00", "96.00"}, "855.54", "196.78", "1052.32"}};
  ustawienia().ustaw(platform::ustawienia::M_KASRDOK, true);
  for (const Przypadek& p : przypadki) {
    for (int i = 0; i < p.wierszy; ++i)
      dokumentKasowy("D", p.numer, "2024-03-05", "1", "1",
                     {{"NETTO22", p.netto},
                      {"VAT22", p.vat},
                      {"BRUTTO", p.brutto},
                      {"WALUTA", "EUR"},
                      {"KURS", "4.2777"},
                      {"WARTOSC_R", p.wWalucie}});
    zaplata("D", p.numer, "2024-03-05", "2024-04-10", p.zaplaty[0]);
    zaplata("D", p.numer, "2024-03-05", "2024-05-10", p.zaplaty[1]);
  }
  std::map<std::string, std::map<std::string, platform::Decimal>> sumy;
  for (int m = 4; m <= 5; ++m)
    for (const auto& r : zbuduj(EwidencjaVat::otworz(platform::Date::fromYmd(2024, m, 1),
                                                     platform::OstatniDzienMiesiaca(2024, m))))
      for (const char* k : {"NETTO22", "VAT22", "BRUTTO"})
        sumy[platform::AllTrim(r.at("NUMER_DOK"))][k] += platform::Decimal::parse(r.at(k));
  for (const Przypadek& p : przypadki) {
    SCOPED_TRACE(p.numer);
    EXPECT_EQ(sumy[p.numer],
              (std::map<std::string, platform::Decimal>{
                  {"NETTO22", platform::Decimal::parse(p.razemNetto ? p.razemNetto : p.netto)},
                  {"VAT22", platform::Decimal::parse(p.razemVat ? p.razemVat : p.vat)},
                  {"BRUTTO", platform::Decimal::parse(p.razemBrutto ? p.razemBrutto : p.brutto)}}));
  }
}

// A sale of two rows (123.00 and 246.00 gross, 23 % VAT on each) paid 100.00 in February and unpaid on
// its 180th day: the payment filled its first row, so that day enters each row's own rest, 23.00 of the
// first and the whole 246.00 of the second, together what is unpaid. Each row's rest took the whole
// sale's payment off its own value, and the second row's 100.00 and its VAT never entered.
TEST_P(BudowaRejestrowTest, CashMethodRestOnThe180thDayOfADocumentOfSeveralRowsIsEachRowsOwn) {
  ustawienia().ustaw(platform::ustawienia::M_KASRDOK, true);
  for (const auto& [netto, vat, brutto] : std::vector<std::tuple<const char*, const char*, const char*>>{
           {"100.00", "23.00", "123.00"}, {"200.00", "46.00", "246.00"}})
    dokumentKasowy("D", "S/7", "2024-01-10", "1", "1",
                   {{"NETTO22", netto}, {"VAT22", vat}, {"BRUTTO", brutto}});
  zaplata("D", "S/7", "2024-01-10", "2024-02-10", "100.00");
  // 10 January 2024 + 180 days = 8 July 2024; the rest enters whatever the contractor's VAT status.
  const auto w = zbuduj(EwidencjaVat::otworz(platform::Date::fromYmd(2024, 7, 1),
                                             platform::Date::fromYmd(2024, 7, 31), false, {}, {}, {}, true));
  EXPECT_EQ(kolumna(w, "DATA_DOST"), (std::vector<std::string>{"2024-07-08", "2024-07-08"}));
  EXPECT_EQ(kolumna(w, "NETTO22"), (std::vector<std::string>{"18.7", "200"}));
  EXPECT_EQ(kolumna(w, "VAT22"), (std::vector<std::string>{"4.3", "46"}));
  EXPECT_EQ(kolumna(w, "BRUTTO"), (std::vector<std::string>{"23", "246"}));
}

// Sales of 10 January 2024 paid in part in April and left with a rest on their 180th day, 8 July: the
// rest settles each row, so April and July add up to its net and VAT. Z/1: 1.00 in April and 1.00 on the
// 180th day itself, which the rest counted as paid while its shares left it out (100.01 and 22.99). E/1:
// 100.00 EUR net and 23.00 EUR VAT at 4.2777 (427.77 and 98.39 zł) paid 61.50 EUR, whose rest's shares
// took that payment as złoty and never settled (427.78 and 98.38). E/2: two such rows paid 150.00 EUR,
// which fill the first and 27.00 EUR of the second, whose rest settles what it took itself.
TEST_P(BudowaRejestrowTest, CashMethodRestOnThe180thDaySettlesItsRow) {
  ustawienia().ustaw(platform::ustawienia::M_KASRDOK, true);
  const Kolumny zlote{{"NETTO22", "100.00"}, {"VAT22", "23.00"}, {"BRUTTO", "123.00"}};
  const Kolumny euro{{"NETTO22", "427.77"}, {"VAT22", "98.39"}, {"BRUTTO", "526.16"},
                     {"WALUTA", "EUR"},     {"KURS", "4.2777"}, {"WARTOSC_R", "123.00"}};
  struct Przypadek {
    const char* numer;
    std::vector<Kolumny> wiersze;
    std::vector<std::pair<const char*, const char*>> zaplaty;
    const char *netto, *vat;
  };
  const std::vector<Przypadek> przypadki{
      {"Z/1", {zlote}, {{"2024-04-10", "1.00"}, {"2024-07-08", "1.00"}}, "100.00", "23.00"},
      {"E/1", {euro}, {{"2024-04-10", "61.50"}}, "427.77", "98.39"},
      {"E/2", {euro, euro}, {{"2024-04-10", "150.00"}}, "855.54", "196.78"}};
  for (const Przypadek& p : przypadki) {
    for (const Kolumny& w : p.wiersze) dokumentKasowy("D", p.numer, "2024-01-10", "1", "1", w);
    for (const auto& [data, kwota] : p.zaplaty) zaplata("D", p.numer, "2024-01-10", data, kwota);
  }
  std::map<std::string, std::pair<platform::Decimal, platform::Decimal>> sumy;
  for (int m : {4, 7})
    for (const auto& r :
         zbuduj(EwidencjaVat::otworz(platform::Date::fromYmd(2024, m, 1),
                                     platform::OstatniDzienMiesiaca(2024, m), false, {}, {}, {}, true))) {
      auto& [netto, vat] = sumy[platform::AllTrim(r.at("NUMER_DOK"))];
      netto += platform::Decimal::parse(r.at("NETTO22"));
      vat += platform::Decimal::parse(r.at("VAT22"));
    }
  for (const Przypadek& p : przypadki)
    EXPECT_EQ(sumy[p.numer],
              std::make_pair(platform::Decimal::parse(p.netto), platform::Decimal::parse(p.vat)))
        << p.numer;
}

// A purchase row holding only VAT at 23 % (a correction of the VAT alone) and one holding only a net at
// 23 % (no VAT charged), each paid half in April: each share is of what its row holds. The rate split the
// VAT-only row's 11.50 into 9.35 net and 2.15 VAT, and gave the net-only row 9.35 VAT it never had.
TEST_P(BudowaRejestrowTest, CashMethodShareOfARateHoldingOnlyVatOrOnlyNetIsOfThatAmountAlone) {
  ustawienia().ustaw(platform::ustawienia::M_KASRDOK, true);
  struct Przypadek {
    const char *numer, *netto, *vat, *brutto, *zaplata, *nettoUdzial, *vatUdzial;
  };
  const std::vector<Przypadek> przypadki{{"Z/1", "0.00", "23.00", "23.00", "11.50", "0", "11.5"},
                                         {"Z/2", "100.00", "0.00", "100.00", "50.00", "50", "0"}};
  for (const Przypadek& p : przypadki) {
    dokumentKasowy("D", p.numer, "2024-03-05", "5", "2",
                   {{"NETTO22", p.netto}, {"VAT22", p.vat}, {"BRUTTO", p.brutto}});
    zaplata("D", p.numer, "2024-03-05", "2024-04-10", p.zaplata);
  }
  std::map<std::string, std::pair<std::string, std::string>> udzialy;
  for (const auto& r : zbuduj(
           EwidencjaVat::otworz(platform::Date::fromYmd(2024, 4, 1), platform::Date::fromYmd(2024, 4, 30))))
    udzialy[platform::AllTrim(r.at("NUMER_DOK"))] = {r.at("NETTO22"), r.at("VAT22")};
  for (const Przypadek& p : przypadki)
    EXPECT_EQ(udzialy[p.numer], std::make_pair(std::string(p.nettoUdzial), std::string(p.vatUdzial)))
        << p.numer;
}

// A build leaves its register on the first row of the window's order (VAT month, register, ID) without
// reading in that order, from the keys of the rows it appended: that row may be appended after others
// (a cash-method payment's month, a sales or purchase side's own month), and the merge appends every row
// again. A walk on from there sees every row, in the order and with the numbers a walk from the top sees.
TEST_P(BudowaRejestrowTest, ABuildStandsOnTheFirstRowOfTheWindowsOrder) {
  ustawienia().ustaw(platform::ustawienia::M_KASRDOK, true);
  auto dokument = [&](const char* numer, const char* data, const char* rejestr, const Kolumny& okres) {
    Kolumny w{{"NAZWA_SKR", "D"},   {"NUMER_DOK", numer},  {"DATA", data},     {"ROK_VAT", "2024"},
              {"REJESTR", rejestr}, {"NETTO22", "100.00"}, {"VAT22", "23.00"}, {"BRUTTO", "123.00"}};
    w.insert(w.end(), okres.begin(), okres.end());
    dopisz("DZIENNIK", w, 2024);
  };
  dokument("A", "2024-03-05", "5", {{"MIES_VAT", "3"}});
  dokument("B", "2024-03-06", "1", {{"MIES_VAT", "3"}});
  dokument("C", "2024-02-10", "1", {{"MIES_VAT", "2"}, {"MIES_VAT_D", "4"}, {"ROK_VAT_D", "2024"}});
  dokument("D", "2024-05-10", "5", {{"MIES_VAT", "5"}, {"MIES_VAT_O", "1"}, {"ROK_VAT_O", "2024"}});
  // M, posted in two rows of June, paid whole in February: the payment's row is in February. The first
  // build merges its two shares into one row; it gives the journal rows their identifiers, so later
  // builds keep the shares apart.
  for (int i = 0; i < 2; ++i)
    dokument("M", "2024-01-20", "1", {{"MIES_VAT", "6"}, {"ROZL_TYP", "1"}, {"OZN_VAT", "MK"}});
  zaplata("D", "M", "2024-01-20", "2024-02-25", "246.00");
  struct Przypadek {
    const char* typ;
    int odMiesiaca;
    std::vector<std::string> numery;  // the documents in the window's order
  };
  for (const Przypadek& p : {Przypadek{"", 1, {"M", "C", "B", "A", "D"}},
                             // C by its sales month, after B; M's payment before the period
                             Przypadek{EwidencjaVat::kSprzedazy, 3, {"B", "A", "C", "D"}},
                             // D by its purchase month, first
                             Przypadek{EwidencjaVat::kZakupow, 1, {"D", "M", "M", "C", "B", "A"}}}) {
    SCOPED_TRACE(p.typ);
    const int obszar =
        EwidencjaVat::otworz(platform::Date::fromYmd(2024, p.odMiesiaca, 1),
                             platform::Date::fromYmd(2024, 12, 31), false, std::nullopt, p.typ);
    ASSERT_GT(obszar, 0);
    platform::Wybierz(obszar);
    EXPECT_EQ(platform::Porzadek(), 3);
    auto przejdz = [] {
      std::vector<std::string> w;
      for (; !platform::Eof(); platform::Skip(1))
        w.push_back(platform::AllTrim(platform::FieldC(kolumny::EWIDVAT::NUMER_DOK)) + " " +
                    platform::FieldN(kolumny::EWIDVAT::MIES_VAT).toString() + " " +
                    platform::FieldN(kolumny::EWIDVAT::REJESTR).toString() + " " +
                    platform::FieldN(kolumny::EWIDVAT::NR).toString() + " " +
                    std::to_string(platform::RecNo()));
      return w;
    };
    const auto odBudowy = przejdz();
    platform::GoTop();
    const auto odPoczatku = przejdz();
    EXPECT_EQ(odBudowy, odPoczatku);
    std::vector<std::string> numery;
    numery.reserve(odPoczatku.size());
    for (const std::string& w : odPoczatku) numery.push_back(w.substr(0, w.find(' ')));
    EXPECT_EQ(numery, p.numery);
    platform::ZamknijZbior();
  }
}

// A payment's row reads its document's descriptions by the journal row's ID, as a document's row does:
// the document edited after the build shows its new description in the register, while the payments'
// shares and the register's sums stay as built. A payment of an earlier year's document shows that
// document as built in the year folders (another year's file) and as it is now on the server.
TEST_P(BudowaRejestrowTest, CashMethodPaymentRowsShowTheirDocumentAsItIsNowAndKeepTheirShares) {
  ustawienia().ustaw(platform::ustawienia::M_KASRDOK, true);
  auto sprzedaz = [&](const char* numer, const char* data, int rok) {
    dopisz("DZIENNIK",
           {{"UID", numer},
            {"NAZWA_SKR", "D"},
            {"NUMER_DOK", numer},
            {"DATA", data},
            {"REJESTR", "1"},
            {"ROZL_TYP", "1"},
            {"OZN_VAT", "MK"},
            {"OPIS", "towar"},
            {"NETTO22", "100.00"},
            {"VAT22", "23.00"},
            {"BRUTTO", "123.00"}},
           rok);
  };
  sprzedaz("S/1", "2024-03-05", 2024);
  sprzedaz("S/0", "2023-12-20", 2023);
  zaplata("D", "S/1", "2024-03-05", "2024-03-12", "61.50");
  zaplata("D", "S/1", "2024-03-05", "2024-03-20", "61.50");
  zaplata("D", "S/0", "2023-12-20", "2024-03-15", "61.50");
  const int obszar =
      EwidencjaVat::otworz(platform::Date::fromYmd(2024, 3, 1), platform::Date::fromYmd(2024, 3, 31));
  ASSERT_GT(obszar, 0);
  for (const auto& [rok, numer] : {std::pair{2024, "S/1"}, {2023, "S/0"}}) {
    platform::KontekstZbioru d;
    ASSERT_TRUE(d.zapytanie("FROM DZIENNIK WHERE ROK={1} AND NUMER_DOK={2}", {rok, numer}));
    ASSERT_TRUE(platform::RecLock());
    platform::FieldPut(kolumny::DZIENNIK::OPIS, std::string("usługa"));
    platform::FieldPut(kolumny::DZIENNIK::NETTO22, platform::Decimal(200));
    platform::RecUnlock();
  }
  const std::string poprzedni = isSql() ? "usługa" : "towar";
  // Which rows read their journal row by ID: all but the earlier year's in the year folders.
  std::vector<bool> przezId;
  platform::Wybierz(obszar);
  platform::UstawPorzadek(1);
  for (platform::GoTop(); !platform::Eof(); platform::Skip(1))
    przezId.push_back(!platform::FieldN(kolumny::EWIDVAT::ID_DZ).isZero());
  EXPECT_EQ(przezId, (std::vector<bool>{true, isSql(), true}));
  const auto w = zbuduj(obszar);
  EXPECT_EQ(kolumna(w, "NUMER_DOK"), (std::vector<std::string>{"S/1", "S/0", "S/1"}));
  EXPECT_EQ(kolumna(w, "OPIS"), (std::vector<std::string>{"usługa", poprzedni, "usługa"}));
  EXPECT_EQ(kolumna(w, "NETTO22"), (std::vector<std::string>{"50", "50", "50"}));
  EXPECT_EQ(kolumna(w, "VAT22"), (std::vector<std::string>{"11.5", "11.5", "11.5"}));
}

// Each payment's shares go on from those of the document's earlier payments in the same build: S/3 is
// posted in two rows of other amounts under one key, S/4's payments fall between S/3's.
TEST_P(BudowaRejestrowTest, CashMethodSharesOfLaterPaymentsFollowTheEarlierOnesOfTheirOwnRow) {
  ustawienia().ustaw(platform::ustawienia::M_KASRDOK, true);
  auto sprzedaz = [&](const char* numer, const Kolumny& kwoty) {
    dokumentKasowy("D", numer, "2024-03-05", "1", "1", kwoty);
  };
  sprzedaz("S/3", {{"NETTO22", "100.00"},
                   {"VAT22", "23.00"},
                   {"NETTO07", "10.00"},
                   {"VAT07", "0.80"},
                   {"BRUTTO", "133.80"}});
  sprzedaz("S/3", {{"NETTO22", "33.33"}, {"VAT22", "7.67"}, {"BRUTTO", "41.00"}});
  sprzedaz("S/4", {{"NETTO22", "10.01"}, {"VAT22", "2.30"}, {"BRUTTO", "12.31"}});
  for (const auto& [numer, data, kwota] :
       {std::tuple{"S/3", "2024-03-10", "50.00"}, std::tuple{"S/4", "2024-03-12", "4.10"},
        std::tuple{"S/3", "2024-03-15", "50.00"}, std::tuple{"S/4", "2024-03-17", "4.10"},
        std::tuple{"S/3", "2024-03-20", "74.80"}, std::tuple{"S/4", "2024-03-25", "4.11"}})
    zaplata("D", numer, "2024-03-05", data, kwota);
  const auto w = vatMarca();
  EXPECT_EQ(kolumna(w, "NUMER_DOK"), (std::vector<std::string>{"S/3", "S/4", "S/3", "S/4", "S/3", "S/4"}));
  EXPECT_EQ(kolumna(w, "DATA_DOST"), (std::vector<std::string>{"2024-03-10", "2024-03-12", "2024-03-15",
                                                               "2024-03-17", "2024-03-20", "2024-03-25"}));
  EXPECT_EQ(kolumna(w, "NETTO22"),
            (std::vector<std::string>{"37.37", "3.33", "37.36", "3.34", "58.6", "3.34"}));
  EXPECT_EQ(kolumna(w, "VAT22"), (std::vector<std::string>{"8.59", "0.77", "8.6", "0.76", "13.48", "0.77"}));
  EXPECT_EQ(kolumna(w, "NETTO07"), (std::vector<std::string>{"3.74", "0", "3.74", "0", "2.52", "0"}));
  EXPECT_EQ(kolumna(w, "VAT07"), (std::vector<std::string>{"0.3", "0", "0.3", "0", "0.2", "0"}));
  EXPECT_EQ(kolumna(w, "BRUTTO"), (std::vector<std::string>{"50", "4.1", "50", "4.1", "74.8", "4.11"}));
}

// A cash-method payment's row moves its share's non-deductible VAT as an invoice's row would, by its
// document's register and percent; a document of a taxed register without a percent keeps its share.
TEST_P(BudowaRejestrowTest, CashMethodPaymentRowsMoveTheNonDeductibleVatOfTheirShare) {
  ustawienia().ustaw(platform::ustawienia::M_KASRDOK, true);
  struct Przypadek {
    const char* numer;
    const char* rejestr;
    const char* bezOdliczen;
    const char* netto;
    const char* vat;
    const char* bezodl;
  };
  const std::vector<Przypadek> przypadki{{"Z/1", "5", "50", "50", "5.75", "5.75"},
                                         {"Z/2", "5", "0", "50", "11.5", "0"},
                                         {"Z/3", "4", "0", "0", "0", "61.5"}};
  for (const Przypadek& p : przypadki) {
    dokumentKasowy(
        "D", p.numer, "2024-01-20", p.rejestr, "2",
        {{"NETTO22", "100.00"}, {"VAT22", "23.00"}, {"BRUTTO", "123.00"}, {"BEZODL_P", p.bezOdliczen}});
    zaplata("D", p.numer, "2024-01-20", "2024-02-10", "61.50");
  }
  auto w =
      zbuduj(EwidencjaVat::otworz(platform::Date::fromYmd(2024, 2, 1), platform::Date::fromYmd(2024, 2, 29)));
  std::sort(w.begin(), w.end(),
            [](const auto& a, const auto& b) { return a.at("NUMER_DOK") < b.at("NUMER_DOK"); });
  std::vector<std::string> numery, netto, vat, bezodl;
  for (const Przypadek& p : przypadki) {
    numery.emplace_back(p.numer);
    netto.emplace_back(p.netto);
    vat.emplace_back(p.vat);
    bezodl.emplace_back(p.bezodl);
  }
  EXPECT_EQ(kolumna(w, "NUMER_DOK"), numery);
  EXPECT_EQ(kolumna(w, "NETTO22"), netto);
  EXPECT_EQ(kolumna(w, "VAT22"), vat);
  EXPECT_EQ(kolumna(w, "BEZODL"), bezodl);
  EXPECT_EQ(kolumna(w, "BRUTTO"), (std::vector<std::string>{"61.5", "61.5", "61.5"}));
  EXPECT_EQ(kolumna(w, "MIES_VAT"), (std::vector<std::string>{"2", "2", "2"}));
}

// A payment of the period goes on from its document's payments before the period; documents of the same
// number (another contractor, another date) keep their own rows and payments.
TEST_P(BudowaRejestrowTest, CashMethodSharesFollowThePaymentsBeforeThePeriodOfTheirOwnDocument) {
  ustawienia().ustaw(platform::ustawienia::M_KASRDOK, true);
  auto sprzedaz = [&](const char* skrot, const char* data, const Kolumny& kwoty) {
    dokumentKasowy(skrot, "S/5", data, "1", "1", kwoty);
  };
  sprzedaz("D", "2024-02-05",
           {{"NETTO22", "100.00"},
            {"VAT22", "23.00"},
            {"NETTO07", "10.00"},
            {"VAT07", "0.80"},
            {"BRUTTO", "133.80"}});
  sprzedaz("E", "2024-02-05", {{"NETTO22", "10.00"}, {"VAT22", "2.30"}, {"BRUTTO", "12.30"}});
  sprzedaz("D", "2024-02-06", {{"NETTO22", "1000.00"}, {"VAT22", "230.00"}, {"BRUTTO", "1230.00"}});
  for (const auto& [skrot, data, kwota] :
       {std::tuple{"D", "2024-02-20", "50.00"}, std::tuple{"E", "2024-02-20", "4.10"},
        std::tuple{"D", "2024-03-10", "50.00"}, std::tuple{"E", "2024-03-10", "4.10"},
        std::tuple{"D", "2024-03-25", "33.80"}})
    zaplata(skrot, "S/5", "2024-02-05", data, kwota);
  auto w = vatMarca();
  std::sort(w.begin(), w.end(), [](const auto& a, const auto& b) {
    return std::tie(a.at("NAZWA_SKR"), a.at("DATA_DOST")) < std::tie(b.at("NAZWA_SKR"), b.at("DATA_DOST"));
  });
  EXPECT_EQ(kolumna(w, "NAZWA_SKR"), (std::vector<std::string>{"D", "D", "E"}));
  EXPECT_EQ(kolumna(w, "DATA"), (std::vector<std::string>{"2024-02-05", "2024-02-05", "2024-02-05"}));
  EXPECT_EQ(kolumna(w, "DATA_DOST"), (std::vector<std::string>{"2024-03-10", "2024-03-25", "2024-03-10"}));
  // D's February payment took 37.37 + 8.59 and 3.74 + 0.30; the March ones go on from it, the last one
  // takes what is left. E's March share follows its own February one.
  EXPECT_EQ(kolumna(w, "NETTO22"), (std::vector<std::string>{"37.36", "25.27", "3.34"}));
  EXPECT_EQ(kolumna(w, "VAT22"), (std::vector<std::string>{"8.6", "5.81", "0.76"}));
  EXPECT_EQ(kolumna(w, "NETTO07"), (std::vector<std::string>{"3.74", "2.52", "0"}));
  EXPECT_EQ(kolumna(w, "VAT07"), (std::vector<std::string>{"0.3", "0.2", "0"}));
  EXPECT_EQ(kolumna(w, "BRUTTO"), (std::vector<std::string>{"50", "33.8", "4.1"}));
}

// The payments before the period fill a document's rows in their order, each up to its value, as the
// builds of their own months shared them out: a payment of the period takes only what a row has left.
// S/8, two rows (123.00 at 23 %, 108.00 at 8 %), paid 123.00 in February: its 108.00 of March is the
// second row's. S/9, 123.00, paid 100.00 in February and again in March: March takes the 23.00 left,
// 100.00 - 81.30 = 18.70 net and 4.30 VAT.
TEST_P(BudowaRejestrowTest, CashMethodPaymentTakesOnlyWhatThePaymentsBeforeThePeriodLeftOfItsRow) {
  ustawienia().ustaw(platform::ustawienia::M_KASRDOK, true);
  const Kolumny stawka23{{"NETTO22", "100.00"}, {"VAT22", "23.00"}, {"BRUTTO", "123.00"}};
  dokumentKasowy("D", "S/8", "2024-02-05", "1", "1", stawka23);
  dokumentKasowy("D", "S/8", "2024-02-05", "1", "1",
                 {{"NETTO07", "100.00"}, {"VAT07", "8.00"}, {"BRUTTO", "108.00"}});
  dokumentKasowy("D", "S/9", "2024-02-05", "1", "1", stawka23);
  for (const auto& [numer, data, kwota] :
       {std::tuple{"S/8", "2024-02-20", "123.00"}, std::tuple{"S/8", "2024-03-10", "108.00"},
        std::tuple{"S/9", "2024-02-20", "100.00"}, std::tuple{"S/9", "2024-03-10", "100.00"}})
    zaplata("D", numer, "2024-02-05", data, kwota);
  const auto w = vatMarca();
  EXPECT_EQ(kolumna(w, "NUMER_DOK"), (std::vector<std::string>{"S/8", "S/9"}));
  EXPECT_EQ(kolumna(w, "NETTO22"), (std::vector<std::string>{"0", "18.7"}));
  EXPECT_EQ(kolumna(w, "VAT22"), (std::vector<std::string>{"0", "4.3"}));
  EXPECT_EQ(kolumna(w, "NETTO07"), (std::vector<std::string>{"100", "0"}));
  EXPECT_EQ(kolumna(w, "VAT07"), (std::vector<std::string>{"8", "0"}));
  EXPECT_EQ(kolumna(w, "BRUTTO"), (std::vector<std::string>{"108", "23"}));
}

// A sale whose settlement value leaves out its amount not subject to VAT takes a payment's part of that
// value from its other rates and the same part of that amount beside it; one whose value holds that
// amount shares the payment among all its rates.
TEST_P(BudowaRejestrowTest, CashMethodSharesLeaveOutTheAmountNotSubjectToVatOnlyWhereTheValueDoes) {
  ustawienia().ustaw(platform::ustawienia::M_KASRDOK, true);
  for (const auto& [numer, brutto, kwota] :
       {std::tuple{"S/6", "123.00", "41.00"}, std::tuple{"S/7", "173.00", "41.00"}}) {
    dokumentKasowy("D", numer, "2024-03-05", "1", "1",
                   {{"NETTO22", "100.00"}, {"VAT22", "23.00"}, {"NETTO_NP", "50.00"}, {"BRUTTO", brutto}});
    zaplata("D", numer, "2024-03-05", "2024-03-12", kwota);
  }
  const auto w = vatMarca();
  EXPECT_EQ(kolumna(w, "NUMER_DOK"), (std::vector<std::string>{"S/6", "S/7"}));
  // S/6: a third of 123; S/7: 41 of 173.
  EXPECT_EQ(kolumna(w, "NETTO22"), (std::vector<std::string>{"33.33", "23.7"}));
  EXPECT_EQ(kolumna(w, "VAT22"), (std::vector<std::string>{"7.67", "5.45"}));
  EXPECT_EQ(kolumna(w, "NETTO_NP"), (std::vector<std::string>{"16.67", "11.85"}));
  EXPECT_EQ(kolumna(w, "BRUTTO"), (std::vector<std::string>{"57.67", "41"}));
}

// What a payment's row takes of its journal row holds at each of the row's payments, and only for that
// row: a VAT group member's document paid twice takes the group's contractor both times; a payment after
// the 180th day of its document is marked so, its row alone.
TEST_P(BudowaRejestrowTest, CashMethodPaymentRowsEachTakeTheGroupAndTheMarkOfTheirOwnRow) {
  ustawienia().ustaw(platform::ustawienia::M_KASRDOK, true);
  dopisz("KLIENT", {{"NAZWA_SKR", "CZLONEK"}, {"NAZWA_PEL", "Członek grupy"}, {"GRUPA_VAT", "GRUPA"}});
  dopisz("KLIENT", {{"NAZWA_SKR", "GRUPA"}, {"NAZWA_PEL", "Grupa VAT"}, {"NIP", "5260250995"}});
  auto sprzedaz = [&](const char* skrot, const char* numer, const char* data, int rok) {
    dopisz("DZIENNIK",
           {{"NAZWA_SKR", skrot},
            {"NAZWA_PEL", std::string(skrot) + " sp. j."},
            {"NUMER_DOK", numer},
            {"DATA", data},
            {"REJESTR", "1"},
            {"ROZL_TYP", "1"},
            {"OZN_VAT", "MK"},
            {"NETTO22", "100.00"},
            {"VAT22", "23.00"},
            {"BRUTTO", "123.00"}},
           rok);
  };
  sprzedaz("CZLONEK", "G/1", "2024-03-05", 2024);
  sprzedaz("D", "P/1", "2023-08-01", 2023);
  zaplata("CZLONEK", "G/1", "2024-03-05", "2024-03-10", "61.50");
  zaplata("D", "P/1", "2023-08-01", "2024-03-15", "123.00");
  zaplata("CZLONEK", "G/1", "2024-03-05", "2024-03-20", "61.50");
  const auto w = vatMarca();
  EXPECT_EQ(kolumna(w, "NUMER_DOK"), (std::vector<std::string>{"G/1", "P/1", "G/1"}));
  EXPECT_EQ(kolumna(w, "NAZWA_SKR"), (std::vector<std::string>{"GRUPA", "D", "GRUPA"}));
  EXPECT_EQ(kolumna(w, "NAZWA_PEL"), (std::vector<std::string>{"Grupa VAT", "D sp. j.", "Grupa VAT"}));
  EXPECT_EQ(kolumna(w, "PO_180_D"), (std::vector<std::string>{"F", "T", "F"}));
  EXPECT_EQ(kolumna(w, "NETTO22"), (std::vector<std::string>{"50", "100", "50"}));
  EXPECT_EQ(kolumna(w, "BRUTTO"), (std::vector<std::string>{"61.5", "123", "61.5"}));
}

// A payment's row counts among the window's first rows by its month and its document's register, which a
// row's later payments take from its first: a purchase paid twice in March comes after the March sale
// appended after its payments, and the build stands on the sale.
TEST_P(BudowaRejestrowTest, ABuildStandsBeforeEveryPaymentOfALaterRegister) {
  ustawienia().ustaw(platform::ustawienia::M_KASRDOK, true);
  dokumentKasowy("D", "Z", "2024-02-10", "5", "1",
                 {{"NETTO22", "100.00"}, {"VAT22", "23.00"}, {"BRUTTO", "123.00"}});
  dopisz("DZIENNIK",
         {{"NAZWA_SKR", "D"},
          {"NUMER_DOK", "S"},
          {"DATA", "2024-03-05"},
          {"MIES_VAT", "3"},
          {"ROK_VAT", "2024"},
          {"REJESTR", "1"},
          {"NETTO22", "10.00"},
          {"VAT22", "2.30"},
          {"BRUTTO", "12.30"}},
         2024);
  for (const auto& [data, kwota] : {std::pair{"2024-03-12", "23.00"}, std::pair{"2024-03-20", "100.00"}})
    zaplata("D", "Z", "2024-02-10", data, kwota);
  const int obszar =
      EwidencjaVat::otworz(platform::Date::fromYmd(2024, 3, 1), platform::Date::fromYmd(2024, 3, 31));
  ASSERT_GT(obszar, 0);
  platform::Wybierz(obszar);
  std::vector<std::string> odBudowy;
  for (; !platform::Eof(); platform::Skip(1))
    odBudowy.push_back(platform::AllTrim(platform::FieldC(kolumny::EWIDVAT::NUMER_DOK)) + " " +
                       platform::FieldN(kolumny::EWIDVAT::MIES_VAT).toString() + " " +
                       platform::FieldN(kolumny::EWIDVAT::REJESTR).toString() + " " +
                       platform::FieldN(kolumny::EWIDVAT::BRUTTO).toString());
  platform::ZamknijZbior();
  EXPECT_EQ(odBudowy, (std::vector<std::string>{"S 3 1 12.3", "Z 3 5 23", "Z 3 5 100"}));
}

// The walks leave the rows outside their registers in the engine, yet every row they pass still gets
// its identifier, as when they read every row.
TEST_P(BudowaRejestrowTest, RowsOutsideTheRegistersAreStillGivenTheirIdentifiers) {
  const Kolumny marzec{{"NAZWA_SKR", "K"}, {"DATA", "2024-03-04"}, {"DZIEN", "4"},
                       {"MIES_KS", "3"},   {"MIES_VAT", "3"},      {"ROK_VAT", "2024"}};
  auto wiersz = [&](const char* numer, Kolumny dodatkowe) {
    dodatkowe.insert(dodatkowe.end(), marzec.begin(), marzec.end());
    dodatkowe.emplace_back("NUMER_DOK", numer);
    dopisz("DZIENNIK", dodatkowe, 2024);
  };
  wiersz("POZA/1", {{"REJESTR", "0"}, {"KSIEGA", "0"}});
  wiersz("POZA/2", {{"REJESTR", "0"}, {"KSIEGA", "5"}});
  wiersz("S/1", {{"REJESTR", "1"},
                 {"KSIEGA", "1"},
                 {"NETTO22", "100.00"},
                 {"VAT22", "23.00"},
                 {"BRUTTO", "123.00"},
                 {"K_7", "100.00"}});
  auto identyfikatory = [] {
    std::vector<std::string> brak;
    platform::KontekstZbioru d;
    if (d.zapytanie("FROM DZIENNIK WHERE ROK={1} ORDER BY NUMER_DOK", {2024})) {
      while (d.nastepny())
        if (platform::AllTrim(platform::FieldC("UID")).empty())
          brak.push_back(platform::AllTrim(platform::FieldC("NUMER_DOK")));
    }
    return brak;
  };
  const platform::Date od = platform::Date::fromYmd(2024, 3, 1),
                       doDnia = platform::Date::fromYmd(2024, 3, 31);
  EXPECT_EQ(kolumna(zbuduj(EwidencjaVat::otworz(od, doDnia)), "NUMER_DOK"),
            (std::vector<std::string>{"S/1"}));
  EXPECT_EQ(identyfikatory(), std::vector<std::string>{});

  const auto bezIdentyfikatorow = [] {
    platform::KontekstZbioru d;
    ASSERT_TRUE(d.zapytanie("FROM DZIENNIK WHERE ROK={1}", {2024}));
    while (d.nastepny()) {
      ASSERT_TRUE(platform::RecLock());
      platform::FieldPut("UID", std::string());
      platform::RecUnlock();
    }
  };
  // The tax book, which walks every row of its years.
  bezIdentyfikatorow();
  firma().pkpir = true;
  EXPECT_EQ(zbuduj(PodatkowaKsiegaPrzychodowIRozchodow::otworz(od, doDnia)).size(), 2U);
  EXPECT_EQ(identyfikatory(), std::vector<std::string>{});

  // The lump sum, on rows that lost their identifiers again.
  bezIdentyfikatorow();
  firma().ryczalt = true;
  firma().pkpir = false;
  platform::host().Ryczalt = true;
  EwidencjaPrzychodow::aWspolnik.clear();
  dopisz("ROK", {{"ROK_KS", "2024"}, {"STAWKAR1", "17"}});
  EXPECT_EQ(kolumna(zbuduj(EwidencjaPrzychodow::otworz(od, doDnia)), "NUMER_DOK"),
            (std::vector<std::string>{"S/1"}));
  EXPECT_EQ(identyfikatory(), std::vector<std::string>{});
}

// A lump-sum row keeps its rate's amount where the copy moved the document's non-deductible VAT into its
// columns: the amounts the walk read of the journal row stand for the copy's only while nothing moved.
TEST_P(BudowaRejestrowTest, LumpSumRowKeepsItsRateAmountWhereTheNonDeductibleVatMovedIntoTheCopy) {
  firma().ryczalt = true;
  firma().pkpir = false;
  platform::host().Ryczalt = true;
  EwidencjaPrzychodow::aWspolnik.clear();
  dopisz("ROK", {{"ROK_KS", "2024"}, {"STAWKAR1", "17"}});
  for (const auto& [numer, bezOdliczen] : {std::pair{"Z/1", "50"}, std::pair{"Z/2", "0"}})
    dopisz("DZIENNIK",
           {{"NAZWA_SKR", "K"},
            {"NUMER_DOK", numer},
            {"DATA", "2024-03-04"},
            {"DZIEN", "4"},
            {"MIES_KS", "3"},
            {"MIES_VAT", "3"},
            {"ROK_VAT", "2024"},
            {"REJESTR", "5"},
            {"KSIEGA", "1"},
            {"NETTO22", "100.00"},
            {"VAT22", "23.00"},
            {"BRUTTO", "123.00"},
            {"BEZODL_P", bezOdliczen},
            {"K_7", "100.00"}},
           2024);
  const auto w = zbuduj(
      EwidencjaPrzychodow::otworz(platform::Date::fromYmd(2024, 3, 1), platform::Date::fromYmd(2024, 3, 31)));
  EXPECT_EQ(kolumna(w, "NUMER_DOK"), (std::vector<std::string>{"Z/1", "Z/2"}));
  EXPECT_EQ(kolumna(w, "K_7"), (std::vector<std::string>{"100", "100"}));
  EXPECT_EQ(kolumna(w, "K_7_WSP"), (std::vector<std::string>{"100", "100"}));
  EXPECT_EQ(kolumna(w, "BRUTTO"), (std::vector<std::string>{"100", "100"}));
  EXPECT_EQ(kolumna(w, "VAT22"), (std::vector<std::string>{"11.5", "23"})) << "moved at 50 %, not at 0";
}

// A purchase row's non-deductible VAT by its register's proportion (taxed 100, exempt 0, mixed the one
// the build is given) and its own percent: moved out of the rate's VAT where either leaves part of it
// undeducted, the copy's amounts kept where neither does.
TEST_P(BudowaRejestrowTest, VatRowsMoveTheNonDeductibleVatByTheirRegistersProportionAndTheirPercent) {
  struct Przypadek {
    const char* numer;
    const char* rejestr;
    const char* bezOdliczen;
    int miesiac;  // March: no proportion given to the build; April: 60
    const char* vat;
    const char* bezodl;
  };
  const std::vector<Przypadek> przypadki{
      {"Z/1", "5", "50", 3, "11.5", "11.5"}, {"Z/2", "5", "0", 3, "23", "0"},
      {"Z/3", "4", "0", 3, "0", "123"},      {"Z/4", "6", "0", 4, "13.8", "49.2"},
      {"Z/5", "5", "0", 4, "23", "0"},       {"Z/6", "6", "50", 4, "6.9", "56.1"}};
  for (const Przypadek& p : przypadki) {
    const std::string miesiac = std::to_string(p.miesiac);
    dopisz("DZIENNIK",
           {{"NAZWA_SKR", "K"},
            {"NUMER_DOK", p.numer},
            {"DATA", "2024-0" + miesiac + "-04"},
            {"DZIEN", "4"},
            {"MIES_KS", miesiac},
            {"MIES_VAT", miesiac},
            {"ROK_VAT", "2024"},
            {"REJESTR", p.rejestr},
            {"NETTO22", "100.00"},
            {"VAT22", "23.00"},
            {"BRUTTO", "123.00"},
            {"BEZODL_P", p.bezOdliczen}},
           2024);
  }
  for (int miesiac : {3, 4}) {
    const std::optional<platform::Decimal> proporcja =
        miesiac == 4 ? std::optional<platform::Decimal>(60) : std::nullopt;
    const auto w =
        zbuduj(EwidencjaVat::otworz(platform::Date::fromYmd(2024, miesiac, 1),
                                    platform::Date::fromYmd(2024, miesiac, 30), {}, {}, {}, proporcja));
    std::vector<std::string> numery, vat, bezodl;
    for (const Przypadek& p : przypadki) {
      if (p.miesiac != miesiac) continue;
      numery.emplace_back(p.numer);
      vat.emplace_back(p.vat);
      bezodl.emplace_back(p.bezodl);
    }
    EXPECT_EQ(kolumna(w, "NUMER_DOK"), numery) << miesiac;
    EXPECT_EQ(kolumna(w, "VAT22"), vat) << miesiac;
    EXPECT_EQ(kolumna(w, "BEZODL"), bezodl) << miesiac;
  }
}

// A row reads its document's contractor and numbers through the journal row's ID: a VAT group's member
// is still found by its own short name and the row takes the group's, whole; another document's row shows
// its journal row's descriptions as they are now, while its amounts stay as built.
TEST_P(BudowaRejestrowTest, VatGroupMembersRowTakesTheGroupAndTheOthersReadTheirJournalRow) {
  dopisz("KLIENT", {{"NAZWA_SKR", "CZLONEK"}, {"NAZWA_PEL", "Członek grupy"}, {"GRUPA_VAT", "GRUPA"}});
  dopisz("KLIENT", {{"NAZWA_SKR", "GRUPA"}, {"NAZWA_PEL", "Grupa VAT"}, {"NIP", "5260250995"}});
  const Kolumny marzec{{"REJESTR", "1"},     {"NETTO22", "100.00"},  {"VAT22", "23.00"},
                       {"BRUTTO", "123.00"}, {"DATA", "2024-03-04"}, {"MIES_KS", "3"},
                       {"MIES_VAT", "3"},    {"ROK_VAT", "2024"}};
  auto wiersz = [&](const char* skrot, const char* numer) {
    Kolumny k = marzec;
    k.emplace_back("NAZWA_SKR", skrot);
    k.emplace_back("NAZWA_PEL", std::string(skrot) + " sp. j.");
    k.emplace_back("NUMER_DOK", numer);
    dopisz("DZIENNIK", k, 2024);
  };
  wiersz("CZLONEK", "G/1");
  wiersz("INNY", "I/1");
  const int obszar =
      EwidencjaVat::otworz(platform::Date::fromYmd(2024, 3, 1), platform::Date::fromYmd(2024, 3, 31));
  ASSERT_GT(obszar, 0);
  platform::Wybierz(obszar);
  auto w = wiersze();
  ASSERT_EQ(w.size(), 2u);
  EXPECT_EQ(kolumna(w, "NUMER_DOK"), (std::vector<std::string>{"G/1", "I/1"}));
  EXPECT_EQ(kolumna(w, "NAZWA_SKR"), (std::vector<std::string>{"GRUPA", "INNY"}));
  EXPECT_EQ(kolumna(w, "NAZWA_PEL"), (std::vector<std::string>{"Grupa VAT", "INNY sp. j."}));
  EXPECT_EQ(kolumna(w, "NIP"), (std::vector<std::string>{"5260250995", ""}));

  {
    platform::KontekstZbioru d;
    ASSERT_TRUE(d.zapytanie("FROM DZIENNIK WHERE ROK={1}", {2024}));
    while (d.nastepny()) {
      ASSERT_TRUE(platform::RecLock());
      platform::FieldPut("NAZWA_PEL", std::string("Nowa nazwa"));
      platform::FieldPut("BRUTTO", platform::Decimal(999));
      platform::RecUnlock();
    }
  }
  platform::Wybierz(obszar);
  w = wiersze();
  EXPECT_EQ(kolumna(w, "NAZWA_PEL"), (std::vector<std::string>{"Grupa VAT", "Nowa nazwa"}));
  EXPECT_EQ(kolumna(w, "BRUTTO"), (std::vector<std::string>{"123", "123"}));
  platform::ZamknijZbior();
}

// What the footers, sums and filters read stays as the row was built when its document changes; the
// identifier, descriptions, marks and payment terms are the journal row's as they are now.
TEST_P(BudowaRejestrowTest, ARowKeepsWhatItsSumsAndFiltersReadAndShowsItsDocumentsDescriptionsAsTheyAreNow) {
  struct Przypadek {
    const char* kolumna;
    const char* przed;
    const char* po;
    bool zDokumentu;  // shown as the journal row has it now
  };
  const std::vector<Przypadek> przypadki{
      {"TYP_FAKT", "1", "3", false},       {"WALUTA", "EUR", "USD", false}, {"KURS", "4", "5", false},
      {"KOREKTA", "T", "F", false},        {"OZN_VAT", "FP", "RO", false},  {"ZLY_DLUG", "F", "T", false},
      {"NSP_OGOL", "F", "T", false},       {"KONTO", "701", "702", false},  {"NR_EWID", "1", "2", false},
      {"UID", "U1", "U2", true},           {"DZIEN", "4", "5", true},       {"OPIS", "Towar", "Usługa", true},
      {"GTU_01", "F", "T", true},          {"ROZL_TYP", "1", "2", true},    {"KAS_VAT", "F", "T", true},
      {"TERMIN_P", "", "2024-04-30", true}};
  Kolumny dokument{{"REJESTR", "1"},       {"NETTO22", "100.00"}, {"VAT22", "23.00"}, {"BRUTTO", "123.00"},
                   {"DATA", "2024-03-04"}, {"MIES_KS", "3"},      {"MIES_VAT", "3"},  {"ROK_VAT", "2024"},
                   {"NAZWA_SKR", "A"},     {"NUMER_DOK", "A/1"}};
  for (const Przypadek& p : przypadki) dokument.emplace_back(p.kolumna, p.przed);
  dopisz("DZIENNIK", dokument, 2024);
  const int obszar =
      EwidencjaVat::otworz(platform::Date::fromYmd(2024, 3, 1), platform::Date::fromYmd(2024, 3, 31));
  ASSERT_GT(obszar, 0);
  platform::Wybierz(obszar);
  const auto zbudowane = wiersze();
  ASSERT_EQ(zbudowane.size(), 1u);
  for (const Przypadek& p : przypadki) EXPECT_EQ(zbudowane[0].at(p.kolumna), p.przed) << p.kolumna;

  {
    platform::KontekstZbioru d;
    ASSERT_TRUE(d.zapytanie("FROM DZIENNIK WHERE ROK={1}", {2024}));
    Kolumny zmiany;
    for (const Przypadek& p : przypadki) zmiany.emplace_back(p.kolumna, p.po);
    ASSERT_TRUE(platform::RecLock());
    platform::testing::WpiszTekstem("DZIENNIK", zmiany);
    platform::RecUnlock();
  }
  platform::Wybierz(obszar);
  const auto teraz = wiersze();
  ASSERT_EQ(teraz.size(), 1u);
  for (const Przypadek& p : przypadki)
    EXPECT_EQ(teraz[0].at(p.kolumna), p.zDokumentu ? p.po : p.przed) << p.kolumna;
  platform::ZamknijZbior();
}

TEST_P(BudowaRejestrowTest, SmeRowWithoutAEuroRateIsReportedAndNotCounted) {
  // The European Central Bank's service (a local one) has no rate of the zloty.
  platform::LocalHttpServer ebc([](const platform::LocalHttpServer::Request&) {
    return platform::LocalHttpServer::Response{404, "Brak danych"};
  });
  ustawEbc(ebc);
  dopisz("DZIENNIK",
         {{"NUMER_DOK", "PLN/1"},
          {"REJESTR", "1"},
          {"NETTO22", "1000.00"},
          {"DATA", "2024-03-02"},
          {"DATA_ZDAR", "2024-03-02"}},
         2024);
  dopisz("DZIENNIK",
         {{"NUMER_DOK", "EUR/1"},
          {"REJESTR", "1"},
          {"WALUTA", "EUR"},
          {"WARTOSC_R", "10.00"},
          {"DATA", "2024-03-03"},
          {"DATA_ZDAR", "2024-03-03"}},
         2024);
  platform::ScriptedDialogs dialogi(
      {{platform::DialogKind::Niepowodzenie, "Brak kursu euro dla dokumentu PLN/1"}});
  const auto w =
      zbuduj(EwidencjaSme::otworz(platform::Date::fromYmd(2024, 3, 1), platform::Date::fromYmd(2024, 3, 31)));
  EXPECT_EQ(kolumna(w, "KWOTA"), (std::vector<std::string>{"1000", "10"}));
  EXPECT_EQ(kolumna(w, "NARAST"), (std::vector<std::string>{"0", "10"})) << "not counted as 0 euro of a rate";
  EXPECT_EQ(EwidencjaSme::nKwotaEUR, 10);
  EXPECT_FALSE(ebc.requests().empty()) << "the rate was asked of the local service";
}

// A document in złoty counts for the SME limit at the euro's rate of the year's first day: its amount
// divided by the złotys one euro is worth (the euro documents alone would not tell division from
// multiplication, their rate being 1).
TEST_P(BudowaRejestrowTest, SmeAmountInZlotyIsDividedByTheEurosRate) {
  platform::LocalHttpServer ebc([](const platform::LocalHttpServer::Request& zapytanie) {
    if (zapytanie.target.find("D.PLN.EUR") == std::string::npos)
      return platform::LocalHttpServer::Response{404, "Brak danych"};
    return platform::LocalHttpServer::Response{
        200,
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><message:GenericData xmlns:message=\"urn:m\" "
        "xmlns:generic=\"urn:g\"><message:DataSet><generic:Series><generic:Obs><generic:ObsDimension "
        "value=\"2024-01-02\"/><generic:ObsValue value=\"4.0000\"/></generic:Obs></generic:Series>"
        "</message:DataSet></message:GenericData>"};
  });
  ustawEbc(ebc);
  for (const auto& [numer, netto, dzien] :
       {std::tuple{"PLN/1", "1000.00", "2024-03-02"}, std::tuple{"PLN/2", "2000.00", "2024-03-09"}})
    dopisz(
        "DZIENNIK",
        {{"NUMER_DOK", numer}, {"REJESTR", "1"}, {"NETTO22", netto}, {"DATA", dzien}, {"DATA_ZDAR", dzien}},
        2024);
  platform::ScriptedDialogs dialogi;
  dialogi.strict();
  const auto w =
      zbuduj(EwidencjaSme::otworz(platform::Date::fromYmd(2024, 3, 1), platform::Date::fromYmd(2024, 3, 31)));
  EXPECT_EQ(kolumna(w, "KURS_EUR"), (std::vector<std::string>{"4", "4"}));
  EXPECT_EQ(kolumna(w, "KWOTA_EUR"), (std::vector<std::string>{"250", "500"}));
  EXPECT_EQ(EwidencjaSme::nKwotaEUR, 750);
  EXPECT_EQ(ebc.requests().size(), 1u) << "the year's rate is asked once for all its documents";
}

KSIEGI_BOTH_BACKENDS(BudowaRejestrowTest);

}  // namespace
}  // namespace ksiegi::testy
