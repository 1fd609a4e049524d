// The trip list and its log picker on both backends: the month's trips of the chosen log (the same rows
// on either backend), storno, deleting a VAT log's trip with its readings, the refusals of a closed log
// and of the other kind, attaching a vehicle's loose trips to its new log, deleting a log, and the
// refusals while another station holds a trip or a log.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ksiegi/vehicles/EdycjaEwidencjiPrzejazdow.h"
#include "ksiegi/vehicles/EdycjaPrzejazdu.h"
#include "ksiegi/vehicles/EdycjaPrzejazduDlaPotrzebVAT.h"
#include "ksiegi/vehicles/PlanPrzejazdow.h"
#include "ksiegi/vehicles/PoleEwidencjiPrzejazdow.h"
#include "ksiegi/vehicles/dictionary/POJAZD.h"
#include "ksiegi/vehicles/dictionary/PRZEJAZ.h"
#include "ksiegi/vehicles/dictionary/PRZEJAZEW.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/testing/ChildProcess.h"
#include "platform/testing/FirmaTestowa.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/testing/TestCompany.h"
#include "platform/ui/MainWindow.h"
#include "platform/ui/PROSTAPRZEGLADARKA.h"

namespace ksiegi::testy {
namespace {

using platform::Date;
using platform::DialogKind;
using platform::ScriptedDialogs;
using platform::Value;
using platform::testing::DopiszWiersz;
using platform::testing::n;
namespace p = kolumny::PRZEJAZ;
namespace ew = kolumny::PRZEJAZEW;

class PlanPrzejazdowTest : public platform::testing::FirmaTestowa {
 protected:
  void SetUp() override {
    FirmaTestowa::SetUp();
    if (IsSkipped()) return;
    DopiszWiersz("POJAZD", {{kolumny::POJAZD::NUMER_REJ, "KR 1"}, {kolumny::POJAZD::RODZAJ, 2}});
  }
  void TearDown() override {
    platform::GOkno().closeAll();
    FirmaTestowa::TearDown();
  }
  static long long log(const char* numer, int rodzaj, bool zakonczony = false) {
    return DopiszWiersz("PRZEJAZEW", {{ew::NR_EW, std::string(numer)},
                                      {ew::RODZAJ, rodzaj},
                                      {ew::NUMER_REJ, "KR 1"},
                                      {ew::LICZNIK_S, n("1000")},
                                      {ew::ZAKONCZ, zakonczony}});
  }
  static long long przejazd(const char* numer, Date data, const char* km, const char* wartosc = "0",
                            const char* numerRej = "") {
    return DopiszWiersz("PRZEJAZ", {{p::NR_EW, std::string(numer)},
                                    {p::NUMER_REJ, std::string(numerRej)},
                                    {p::DATA_PRZ, data},
                                    {p::CEL, "Klient"},
                                    {p::TRASA, "Kraków - Tarnów"},
                                    {p::ODLEGLOSC, n(km)},
                                    {p::STAWKA, n("0.89")},
                                    {p::WARTOSC, n(wartosc)}});
  }
  std::shared_ptr<PlanPrzejazdow> lista(const char* numer = nullptr) {
    auto l = std::make_shared<PlanPrzejazdow>();
    EXPECT_TRUE(l->init(nullptr));
    platform::GOkno().adopt(l);
    if (numer) {
      l->picker()->UstawDana(Value(std::string(numer)));
      l->setInputFocus();
    }
    return l;
  }
  // The list's rows as "date km value reading", in its order.
  static std::vector<std::string> wiersze(PlanPrzejazdow& l) {
    std::vector<std::string> w;
    platform::KontekstZbioru wybrany;
    platform::Wybierz(l.WorkSpace);
    for (platform::GoTop(); !platform::Eof(); platform::Skip(1))
      w.push_back(platform::FieldD(p::DATA_PRZ).toIso() + " " + platform::FieldN(p::ODLEGLOSC).toString(2) +
                  " " + platform::FieldN(p::WARTOSC).toString(2) + " " +
                  platform::FieldN(p::LICZNIK_K).toString(2));
    return w;
  }
  // Another station holding a row of the table, ready, until released.
  static std::unique_ptr<platform::testing::ChildProcess> trzyma(const char* tabela, long long wiersz) {
    auto inny =
        std::make_unique<platform::testing::ChildProcess>([tabela, wiersz](platform::testing::ChildLink& l) {
          if (platform::OtworzZbior(tabela) <= 0 || !platform::GoTo(wiersz) || !platform::RecLock()) return 2;
          l.ready();
          l.waitForParent();
          return 0;
        });
    EXPECT_TRUE(inny->waitReady());
    return inny;
  }
  static void naPierwszym(PlanPrzejazdow& l) {
    platform::Wybierz(l.WorkSpace);
    platform::GoTop();
  }
};

TEST_P(PlanPrzejazdowTest, TheListShowsTheChosenLogsTripsOfTheMonth) {
  log("G", 0);
  log("V", 1);
  przejazd("G", Date::fromYmd(2024, 3, 5), "10", "8.90");
  przejazd("G", Date::fromYmd(2024, 4, 5), "20", "17.80");
  przejazd("V", Date::fromYmd(2024, 3, 6), "30");
  auto l = lista();
  EXPECT_EQ(l->cNumerEwidencji, "G");
  EXPECT_EQ(l->title(), "Ewidencja przebiegu pojazdów na marzec [G]");
  EXPECT_EQ(wiersze(*l), (std::vector<std::string>{"2024-03-05 10.00 8.90 0.00"}));
  l->Filtruj(4);
  EXPECT_EQ(wiersze(*l), (std::vector<std::string>{"2024-04-05 20.00 17.80 0.00"}));
  l->picker()->UstawDana(Value("V"));
  l->setInputFocus();
  EXPECT_EQ(l->nRodzaj, 1);
  EXPECT_EQ(l->Przegladarka->colCount(), 7) << "the reading and the remarks after the first five";
  EXPECT_EQ(wiersze(*l), (std::vector<std::string>{})) << "the month kept: April";
  l->Filtruj(3);
  EXPECT_EQ(wiersze(*l), (std::vector<std::string>{"2024-03-06 30.00 0.00 0.00"}));
}

TEST_P(PlanPrzejazdowTest, StornoReversesATripOfAGeneralLog) {
  log("G", 0);
  przejazd("G", Date::fromYmd(2024, 3, 5), "35", "120.50");
  auto l = lista("G");
  naPierwszym(*l);
  {
    ScriptedDialogs d({{DialogKind::Pytanie, "Czy na pewno chcesz dokonać storna tego wpisu?", true},
                       {DialogKind::Powiadomienie, "Pozycja została poddana operacji storno."}});
    d.strict();
    l->Storno();
  }
  EXPECT_EQ(wiersze(*l),
            (std::vector<std::string>{"2024-03-05 35.00 120.50 0.00", "2024-03-05 -35.00 -120.50 0.00"}));
}

TEST_P(PlanPrzejazdowTest, AStornoIsReversedAgainAndAValueOfAMillionLessAGroszIsTheLargestReversed) {
  log("G", 0);
  przejazd("G", Date::fromYmd(2024, 3, 5), "35", "999999.00");
  przejazd("G", Date::fromYmd(2024, 3, 6), "10", "999998.99");
  auto l = lista("G");
  const ScriptedDialogs::Step pytanie{DialogKind::Pytanie, "Czy na pewno chcesz dokonać storna tego wpisu?",
                                      true};
  const ScriptedDialogs::Step wykonano{DialogKind::Powiadomienie, "Pozycja została poddana operacji storno."};
  const auto storno = [&l](int wiersz, const std::vector<ScriptedDialogs::Step>& kroki) {
    naPierwszym(*l);
    platform::Skip(wiersz);
    ScriptedDialogs d(kroki);
    d.strict();
    l->Storno();
  };
  storno(0, {pytanie,
             {DialogKind::Niepowodzenie,
              "Nie można wykonać operacji storno: wartość przejazdu wynosi 999 999,00 zł lub więcej."}});
  storno(1, {pytanie, wykonano});
  storno(2, {pytanie, wykonano});
  EXPECT_EQ(wiersze(*l), (std::vector<std::string>{
                             "2024-03-05 35.00 999999.00 0.00", "2024-03-06 10.00 999998.99 0.00",
                             "2024-03-06 -10.00 -999998.99 0.00", "2024-03-06 10.00 999998.99 0.00"}));
}

TEST_P(PlanPrzejazdowTest, DeletingAVatTripLowersTheLaterReadings) {
  log("V", 1);
  przejazd("V", Date::fromYmd(2024, 3, 1), "10");
  przejazd("V", Date::fromYmd(2024, 3, 2), "20");
  przejazd("V", Date::fromYmd(2024, 3, 3), "30");
  ASSERT_TRUE(EdycjaPrzejazduDlaPotrzebVAT::przelicz("V"));
  auto l = lista("V");
  platform::Wybierz(l->WorkSpace);
  platform::GoTop();
  platform::Skip(1);
  {
    ScriptedDialogs d({{DialogKind::Pytanie, "z dnia 02.03.2024 na trasie Kraków - Tarnów?", true}});
    d.strict();
    l->Usun();
  }
  EXPECT_EQ(wiersze(*l),
            (std::vector<std::string>{"2024-03-01 10.00 0.00 1010.00", "2024-03-03 30.00 0.00 1040.00"}));
  ScriptedDialogs d({{DialogKind::Niepowodzenie, "Wykonanie operacji storno nie jest dostępne"},
                     {DialogKind::Niepowodzenie, "Rozliczanie ewidencji przejazdu nie jest dostępne"}});
  d.strict();
  l->Storno();
  l->Rozlicz();
}

TEST_P(PlanPrzejazdowTest, AClosedLogIsPreviewedButNotChanged) {
  log("G", 0, true);
  przejazd("G", Date::fromYmd(2024, 3, 5), "10");
  auto l = lista("G");
  naPierwszym(*l);
  ScriptedDialogs d(
      {{DialogKind::Niepowodzenie, "Nie można dodać zapisu ponieważ ewidencja została zakończona"},
       {DialogKind::Niepowodzenie, "Nie można edytować zapisu"},
       {DialogKind::Niepowodzenie, "Nie można sklonować zapisu"},
       {DialogKind::Niepowodzenie, "Nie można usunąć zapisu"},
       {DialogKind::Niepowodzenie, "Nie można wykonać operacji storno zapisu"}});
  d.strict();
  EXPECT_EQ(l->Nowy(), nullptr);
  EXPECT_EQ(l->Edycja(), nullptr);
  EXPECT_EQ(l->Klonuj(), nullptr);
  l->Usun();
  l->Storno();
  auto podglad = l->Podglad();
  ASSERT_NE(podglad, nullptr);
  EXPECT_TRUE(podglad->isPreview());
  EXPECT_EQ(wiersze(*l).size(), 1U);
}

TEST_P(PlanPrzejazdowTest, AVehiclesLooseTripsJoinItsNewLogAndNoOthers) {
  log("G", 0);
  przejazd("G", Date::fromYmd(2024, 3, 5), "10");
  przejazd("", Date::fromYmd(2024, 3, 6), "20", "0", "KR 1");
  przejazd("", Date::fromYmd(2024, 3, 7), "30", "0", "KR 1");
  EXPECT_EQ(PoleEwidencjiPrzejazdow::PojazdBezEwidencji(), "KR 1");
  auto l = std::make_shared<PlanPrzejazdow>();
  EXPECT_FALSE(l->init(nullptr)) << "the log editor opens in its place";
  auto* e = dynamic_cast<EdycjaEwidencjiPrzejazdow*>(l->nowaEwidencja.get());
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->title(), "Nowa ewidencja przejazdów dla pojazdu KR 1");
  EXPECT_FALSE(e->Pole[EdycjaEwidencjiPrzejazdow::kPojazd]->isEnabled());
  e->Pole[EdycjaEwidencjiPrzejazdow::kNumer]->UstawDana(Value("N"));
  ASSERT_TRUE(e->Ok());
  EXPECT_EQ(PoleEwidencjiPrzejazdow::PojazdBezEwidencji(), "");
  int naN = 0;
  platform::KontekstZbioru q;
  if (q.zapytanie("FROM PRZEJAZ WHERE ROK={1} AND NR_EW={2}", {2024, "N"}))
    while (q.nastepny()) ++naN;
  EXPECT_EQ(naN, 2);
  EXPECT_TRUE(platform::XqlExists("FROM PRZEJAZ WHERE ROK={1} AND NR_EW={2}", {2024, "G"}));
}

TEST_P(PlanPrzejazdowTest, ALogWithTripsIsNotDeletedAndOneWithoutIsAfterTheQuestion) {
  log("G", 0);
  log("P", 0);
  przejazd("G", Date::fromYmd(2024, 3, 5), "10");
  EXPECT_TRUE(PoleEwidencjiPrzejazdow::IstniejeEwidencja());
  EXPECT_FALSE(PoleEwidencjiPrzejazdow::MoznaUsunac("G"));
  EXPECT_TRUE(PoleEwidencjiPrzejazdow::MoznaUsunac("P"));
  auto l = lista();
  platform::KontekstZbioru t;
  ASSERT_TRUE(t.otworz("PRZEJAZEW"));
  platform::UstawPorzadek(1);
  platform::GoTop();
  {
    ScriptedDialogs d({{DialogKind::Niepowodzenie,
                        "Nie można usunąć ewidencji G ponieważ posiada ona zapisy przejazdów."}});
    d.strict();
    l->picker()->UsunRekord();
  }
  platform::Skip(1);
  {
    ScriptedDialogs d({{DialogKind::Pytanie, "usunąć wybraną ewidencję przejazdów P?", false}});
    d.strict();
    l->picker()->UsunRekord();
  }
  EXPECT_TRUE(platform::XqlExists("FROM PRZEJAZEW WHERE ROK={1} AND NR_EW={2}", {2024, "P"}));
  {
    ScriptedDialogs d({{DialogKind::Pytanie, "usunąć wybraną ewidencję przejazdów P?", true}});
    d.strict();
    l->picker()->UsunRekord();
  }
  EXPECT_FALSE(platform::XqlExists("FROM PRZEJAZEW WHERE ROK={1} AND NR_EW={2}", {2024, "P"}));
  EXPECT_TRUE(platform::XqlExists("FROM PRZEJAZEW WHERE ROK={1} AND NR_EW={2}", {2024, "G"}));
}

// Another station holds a trip: deleting it, recomputing the readings over it (the user may wait and
// try again, or give up) and joining it to a new log are each refused and told, and change nothing;
// once it is let go the recomputation goes through.
TEST_P(PlanPrzejazdowTest, ATripHeldElsewhereIsReportedAndNothingChanges) {
  log("V", 1);
  przejazd("V", Date::fromYmd(2024, 3, 1), "10");
  const long long drugi = przejazd("V", Date::fromYmd(2024, 3, 2), "20");
  przejazd("V", Date::fromYmd(2024, 3, 3), "30");
  ASSERT_TRUE(EdycjaPrzejazduDlaPotrzebVAT::przelicz("V"));
  const std::vector<std::string> odczyty{"2024-03-01 10.00 0.00 1010.00", "2024-03-02 20.00 0.00 1030.00",
                                         "2024-03-03 30.00 0.00 1060.00"};
  auto l = lista("V");
  auto inny = trzyma("PRZEJAZ", drugi);
  {
    naPierwszym(*l);
    platform::Skip(1);
    ScriptedDialogs d(
        {{DialogKind::Pytanie, "z dnia 02.03.2024", true},
         {DialogKind::Niepowodzenie, "Przejazd jest w tej chwili edytowany przez innego użytkownika."}});
    d.strict();
    l->Usun();
  }
  EXPECT_EQ(wiersze(*l), odczyty);
  {
    naPierwszym(*l);
    ScriptedDialogs d({{DialogKind::Pytanie, "z dnia 01.03.2024", true},
                       {DialogKind::Pytanie, "Przejazd z dnia 02.03.2024 jest w tej chwili edytowany", true},
                       {DialogKind::Pytanie, "Przejazd z dnia 02.03.2024 jest w tej chwili edytowany", false},
                       {DialogKind::Niepowodzenie, "Stany licznika ewidencji V nie zostały przeliczone."}});
    d.strict();
    l->Usun();
  }
  EXPECT_EQ(wiersze(*l), odczyty) << "the trip stays with the readings it counts in";
  inny->release();
  EXPECT_EQ(inny->wait(), 0);

  // A trip of the car in no log yet, made once the list is open (with one it opens the log editor).
  inny = trzyma("PRZEJAZ", przejazd("", Date::fromYmd(2024, 3, 4), "5", "0", "KR 1"));
  {
    ScriptedDialogs d(
        {{DialogKind::Niepowodzenie, "Przejazdy pojazdu KR 1 nie zostały dołączone do ewidencji V"}});
    d.strict();
    EXPECT_FALSE(PlanPrzejazdow::AktualizujEwidencje("V"));
  }
  EXPECT_TRUE(
      platform::XqlExists("FROM PRZEJAZ WHERE ROK={1} AND NR_EW='' AND NUMER_REJ={2}", {2024, "KR 1"}));
  inny->release();
  EXPECT_EQ(inny->wait(), 0);
  EXPECT_TRUE(PlanPrzejazdow::AktualizujEwidencje("V"));
  EXPECT_FALSE(
      platform::XqlExists("FROM PRZEJAZ WHERE ROK={1} AND NR_EW='' AND NUMER_REJ={2}", {2024, "KR 1"}));
}

TEST_P(PlanPrzejazdowTest, ALogHeldElsewhereIsNotDeletedAndTold) {
  log("G", 0);
  const long long pusta = log("P", 0);
  auto l = lista();
  auto inny = trzyma("PRZEJAZEW", pusta);
  platform::KontekstZbioru t;
  ASSERT_TRUE(t.otworz("PRZEJAZEW"));
  ASSERT_TRUE(platform::GoTo(pusta));
  {
    ScriptedDialogs d(
        {{DialogKind::Pytanie, "usunąć wybraną ewidencję przejazdów P?", true},
         {DialogKind::Niepowodzenie,
          "Nie można usunąć ewidencji P: jest w tej chwili edytowana przez innego użytkownika."}});
    d.strict();
    l->picker()->UsunRekord();
  }
  EXPECT_TRUE(platform::XqlExists("FROM PRZEJAZEW WHERE ROK={1} AND NR_EW={2}", {2024, "P"}));
  inny->release();
  EXPECT_EQ(inny->wait(), 0);
}

TEST_P(PlanPrzejazdowTest, WithoutALogTheLogEditorOpens) {
  EXPECT_FALSE(PoleEwidencjiPrzejazdow::IstniejeEwidencja());
  auto l = std::make_shared<PlanPrzejazdow>();
  EXPECT_FALSE(l->init(nullptr));
  ASSERT_NE(l->nowaEwidencja, nullptr);
  EXPECT_EQ(l->nowaEwidencja->title(), "Nowa ewidencja przejazdów");
}

KSIEGI_BOTH_BACKENDS(PlanPrzejazdowTest);

}  // namespace
}  // namespace ksiegi::testy
