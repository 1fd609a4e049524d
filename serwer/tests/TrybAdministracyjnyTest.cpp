// Administrative mode on both backends: entered only while no server runs (it holds its "STAN" row),
// NAS mode is off and no other program holds the control table; while on, the server's and the control
// table are the console's alone; every refusal leaves the mode off and a running server's row as it was.
#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "DzialajacySerwer.h"
#include "platform/data/DataLayer.h"
#include "platform/testing/ChildProcess.h"
#include "platform/testing/DataTest.h"
#include "serwer/Okno.h"
#include "serwer/TrybAdministracyjny.h"
#include "serwer/USTAWIENIASERWERAS.h"
#include "serwer/Wersja.h"

namespace serwer {
namespace {

using platform::testing::ChildLink;
using platform::testing::ChildProcess;

class TrybAdministracyjnyTest : public platform::testing::DataTest {
 protected:
  void TearDown() override {
    if (!IsSkipped()) TrybAdministracyjny::opusc();
    DataTest::TearDown();
  }
  static long long wierszeONazwie(const std::string& nazwa) {
    return platform::XqlValue("@SELECT COUNT(*) FROM SERWER WHERE NAZWA={1}", {nazwa}).toInt();
  }
  // A killed holder's row lock outlives it until the server notices the closed connection.
  static bool ustawPoZwolnieniu(const std::string& nazwa, const std::string& wartosc) {
    for (int proba = 0; proba < 200; ++proba) {
      if (USTAWIENIASERWERAS::ustaw(nazwa, wartosc)) return true;
      usleep(20000);
    }
    return false;
  }
};

TEST_P(TrybAdministracyjnyTest, EnteringRecordsTheStateVersionAndTimeOnceEach) {
  ASSERT_EQ(TrybAdministracyjny::wejdz(), "");
  EXPECT_TRUE(TrybAdministracyjny::wlaczony());
  EXPECT_EQ(USTAWIENIASERWERAS::pobierz("STAN"), "ADMINISTRACJA");
  EXPECT_EQ(USTAWIENIASERWERAS::pobierz("WERSJA"), kNumerWersji);
  EXPECT_EQ(USTAWIENIASERWERAS::pobierz("CZAS URUCHOMIENIA").size(), 19U);
  TrybAdministracyjny::opusc();
  EXPECT_FALSE(TrybAdministracyjny::wlaczony());
  EXPECT_EQ(USTAWIENIASERWERAS::pobierz("STAN"), "");
  ASSERT_EQ(TrybAdministracyjny::wejdz("KOPIA"), "");
  EXPECT_EQ(USTAWIENIASERWERAS::pobierz("STAN"), "KOPIA");
  for (const char* nazwa : {"STAN", "WERSJA", "CZAS URUCHOMIENIA"})
    EXPECT_EQ(wierszeONazwie(nazwa), 1) << nazwa;
  // leaving twice is harmless
  TrybAdministracyjny::opusc();
  TrybAdministracyjny::opusc();
  EXPECT_FALSE(TrybAdministracyjny::wlaczony());
}

// Who stands in the way: a refusal's message, and the "STAN" row left as it was.
TEST_P(TrybAdministracyjnyTest, EachRefusalNamesItsReasonAndLeavesTheModeOff) {
  enum class Przeszkoda { Nas, SerwerDziala, InnyProgram };
  const struct {
    Przeszkoda przeszkoda;
    const char* komunikat;
    const char* stanPotem;
  } przypadki[] = {
      {Przeszkoda::Nas,
       "Nie można przejść do trybu administracyjnego gdy serwer jest uruchomiony w trybie NAS.", "PRACA"},
      {Przeszkoda::SerwerDziala, "Nie można przejść do trybu administracyjnego gdy serwer jest uruchomiony.",
       "PRACA"},
      {Przeszkoda::InnyProgram, "Baza danych jest w użyciu przez inny program.", ""},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.komunikat);
    ASSERT_TRUE(ustawPoZwolnieniu("STAN", "PRACA"));
    ASSERT_TRUE(USTAWIENIASERWERAS::ustaw("NAS", p.przeszkoda == Przeszkoda::Nas ? "T" : "N"));
    const Przeszkoda przeszkoda = p.przeszkoda;
    ChildProcess inny([przeszkoda](ChildLink& link) {
      if (przeszkoda == Przeszkoda::SerwerDziala) return TrzymajStanSerwera(link);
      // a program working on the company holds the control table shared
      if (przeszkoda == Przeszkoda::InnyProgram && !platform::ZablokujTabele("KONTROLA", false)) return 2;
      link.ready();
      link.waitForParent();
      return 0;
    });
    ASSERT_TRUE(inny.waitReady());
    EXPECT_EQ(TrybAdministracyjny::wejdz(), p.komunikat);
    EXPECT_FALSE(TrybAdministracyjny::wlaczony());
    EXPECT_EQ(USTAWIENIASERWERAS::pobierz("STAN"), p.stanPotem);
    inny.kill();
  }
}

TEST_P(TrybAdministracyjnyTest, WhileOnNoOtherProcessLocksTheTablesAndItsDeathFreesThem) {
  ASSERT_TRUE(USTAWIENIASERWERAS::ustaw("STAN", ""));
  ChildProcess konsola([](ChildLink& link) {
    if (!TrybAdministracyjny::wejdz().empty()) return 2;
    link.ready();
    link.waitForParent();
    return 0;
  });
  ASSERT_TRUE(konsola.waitReady());
  EXPECT_FALSE(platform::ZablokujTabele("KONTROLA", false));
  {
    platform::KontekstZbioru zbior;
    ASSERT_TRUE(zbior.otworz("SERWER", 1, 0));
    ASSERT_TRUE(USTAWIENIASERWERAS::szukaj("STAN"));
    EXPECT_FALSE(platform::RecLock());
  }
  EXPECT_EQ(TrybAdministracyjny::wejdz(),
            "Nie można przejść do trybu administracyjnego gdy serwer jest uruchomiony.");
  konsola.kill();
  std::string odpowiedz = "?";
  for (int proba = 0; proba < 200 && !odpowiedz.empty(); ++proba) {
    odpowiedz = TrybAdministracyjny::wejdz();
    if (!odpowiedz.empty()) usleep(20000);
  }
  EXPECT_EQ(odpowiedz, "");
}

TEST_P(TrybAdministracyjnyTest, TheMainWindowStopsReadingTheStateWhileTheModeIsOn) {
  auto okno = std::make_shared<Okno>("KOMPUTER");
  okno->AktualizujStanSerwera();
  ASSERT_EQ(TrybAdministracyjny::wejdz(), "");
  EXPECT_TRUE(okno->lTrybAdministracyjny);
  okno->AktualizujStanSerwera();
  EXPECT_EQ(USTAWIENIASERWERAS::pobierz("STAN"), "ADMINISTRACJA");
  TrybAdministracyjny::opusc();
  EXPECT_FALSE(okno->lTrybAdministracyjny);
}

TEST_P(TrybAdministracyjnyTest, NoProgramOpensTheCompanyWhileTheModeIsOnAndNoneHoldsItAfter) {
  company().createYear(2024);  // the company the host opens is one made before
  ASSERT_EQ(TrybAdministracyjny::wejdz(), "");
  const platform::testing::HostRun zablokowany = hostScript("? 1 + 1\n", 2024, 3);
  EXPECT_NE(zablokowany.status, 0) << zablokowany.output;
  EXPECT_NE(zablokowany.output.find("Baza danych jest w użyciu przez inny program"), std::string::npos)
      << zablokowany.output;
  TrybAdministracyjny::opusc();
  const platform::testing::HostRun otwarty = hostScript("? 1 + 1\n", 2024, 3);
  EXPECT_EQ(otwarty.status, 0) << otwarty.output;
}

KSIEGI_BOTH_BACKENDS(TrybAdministracyjnyTest);

}  // namespace
}  // namespace serwer
