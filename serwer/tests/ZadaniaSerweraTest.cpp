// The server program's scheduled tasks on both backends, on the platform's clock: an active task runs
// at its time once a day and its last run is written; an inactive one does not run; a time missed while
// the server was off runs once at its next look; a new table gets the data file's tasks.
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/services/HostContext.h"
#include "platform/testing/DataTest.h"
#include "platform/testing/TempFolder.h"
#include "serwer/ZadaniaSerwera.h"
#include "serwer/dictionary/ZADANIA.h"

namespace serwer {
namespace {

namespace fs = std::filesystem;
using Chwila = std::chrono::system_clock::time_point;
using platform::testing::DopiszWiersz;

// That day of March 2024 at the time, local.
Chwila Marzec(int dzien, int godziny, int minuty) {
  std::tm czas{};
  czas.tm_year = 124;
  czas.tm_mon = 2;
  czas.tm_mday = dzien;
  czas.tm_hour = godziny;
  czas.tm_min = minuty;
  czas.tm_isdst = -1;
  return std::chrono::system_clock::from_time_t(std::mktime(&czas));
}

std::string Ostatnio(const std::string& zadanie) {
  platform::KontekstZbioru z;
  return z.zapytanie("FROM ZADANIA WHERE ZADANIE={1}", {zadanie})
             ? platform::AllTrim(platform::FieldC(kolumny::ZADANIA::CZAS_OST))
             : "brak";
}

// The company's tasks, the backup among them switched on for 7:05.
bool ArchiwizacjaO705() {
  ZadaniaSerwera::DodajBrakujace();
  platform::KontekstZbioru z;
  if (!z.zapytanie("FROM ZADANIA WHERE ZADANIE={1}", {"Archiwizacja"}) || !platform::RecLock()) return false;
  platform::FieldPut(kolumny::ZADANIA::AKTYWNE, true);
  platform::FieldPut(kolumny::ZADANIA::CZAS, "07:05:00");
  platform::RecUnlock();
  return true;
}

class ZadaniaSerweraTest : public platform::testing::DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    if (IsSkipped()) return;
    platform::host().KatalogProgramu = program.path();
  }
  platform::TempFolder program;
};

TEST_P(ZadaniaSerweraTest, ATaskRunsOnceADayAtItsTimeAndAMissedOneAtTheNextLook) {
  ZadaniaSerwera::DodajBrakujace();
  ZadaniaSerwera::DodajBrakujace();  // once only
  {
    platform::KontekstZbioru z;
    ASSERT_TRUE(z.zapytanie("FROM ZADANIA WHERE ZADANIE={1}", {"Archiwizacja"}));
    EXPECT_FALSE(platform::FieldL(kolumny::ZADANIA::AKTYWNE)) << "off until switched on";
    EXPECT_EQ(platform::FieldC(kolumny::ZADANIA::CZAS), "02:00:00");
    ASSERT_TRUE(platform::RecLock());
    platform::FieldPut(kolumny::ZADANIA::AKTYWNE, true);
    platform::FieldPut(kolumny::ZADANIA::CZAS, "07:05:00");
    platform::RecUnlock();
  }
  {
    platform::KontekstZbioru z;
    ASSERT_TRUE(z.otworz("ZADANIA"));
    EXPECT_EQ(platform::LastRec(), 1) << "added once";
  }
  DopiszWiersz("ZADANIA", {{kolumny::ZADANIA::ZADANIE, "Nieaktywne"},
                           {kolumny::ZADANIA::AKTYWNE, false},
                           {kolumny::ZADANIA::CZAS, "07:00:00"}});
  using Lista = std::vector<ZadaniaSerwera::Wykonane>;
  const Lista archiwizacja{{"Archiwizacja", ""}};
  const struct {
    Chwila teraz;
    Lista wykonane;
    const char* ostatnio;
  } kroki[] = {
      {Marzec(4, 7, 4), {}, ""},                               // before its time, never run
      {Marzec(4, 7, 5), archiwizacja, "2024-03-04 07:05:00"},  // at its time
      {Marzec(4, 7, 6), {}, "2024-03-04 07:05:00"},            // once a day
      {Marzec(5, 6, 0), {}, "2024-03-04 07:05:00"},            // the next day, before its time
      // the server off from the 5th before 07:05 until the 7th at 06:00: the missed time runs once
      {Marzec(7, 6, 0), archiwizacja, "2024-03-07 06:00:00"},
      {Marzec(7, 6, 1), {}, "2024-03-07 06:00:00"},
      {Marzec(7, 7, 5), archiwizacja, "2024-03-07 07:05:00"},
  };
  for (const auto& k : kroki) {
    SCOPED_TRACE(ZadaniaSerwera::Tekst(k.teraz));
    const Lista wykonane = ZadaniaSerwera::Uruchom(k.teraz);
    ASSERT_EQ(wykonane.size(), k.wykonane.size());
    for (size_t i = 0; i < wykonane.size(); ++i) {
      EXPECT_EQ(wykonane[i].zadanie, k.wykonane[i].zadanie);
      EXPECT_EQ(wykonane[i].blad, k.wykonane[i].blad);
    }
    EXPECT_EQ(Ostatnio("Archiwizacja"), k.ostatnio);
  }
  EXPECT_EQ(Ostatnio("Nieaktywne"), "");
  // Each run made the console's archive in the program folder.
  size_t archiwa = 0;
  for (const auto& plik : fs::directory_iterator(program.path() + "Archiwum")) {
    EXPECT_EQ(plik.path().extension(), ".zip") << plik.path();
    ++archiwa;
  }
  EXPECT_EQ(archiwa, 3u);
}

TEST_P(ZadaniaSerweraTest, ABackupThatFailedSaysWhyAndCountsAsRunForTheDay) {
  ASSERT_TRUE(ArchiwizacjaO705());
  // A file where the archives' folder should be: no archive can be written.
  std::ofstream(program.path() + "Archiwum") << "zajęte";
  const auto wykonane = ZadaniaSerwera::Uruchom(Marzec(4, 7, 5));
  ASSERT_EQ(wykonane.size(), 1u);
  EXPECT_EQ(wykonane[0].zadanie, "Archiwizacja");
  EXPECT_FALSE(wykonane[0].blad.empty()) << "a failed backup reported as made";
  EXPECT_EQ(Ostatnio("Archiwizacja"), "2024-03-04 07:05:00");
  EXPECT_TRUE(ZadaniaSerwera::Uruchom(Marzec(4, 7, 6)).empty()) << "not tried again every minute";
}

// Two servers on one company (in NAS mode nothing keeps a second from starting) look at the tasks at
// once: a task the other took while this one ran the one before it is the other's, never run twice.
TEST_P(ZadaniaSerweraTest, ATaskAnotherServerTookMeanwhileIsNotRunAgain) {
  ASSERT_TRUE(ArchiwizacjaO705());
  DopiszWiersz("ZADANIA", {{kolumny::ZADANIA::ZADANIE, "Raport"},
                           {kolumny::ZADANIA::AKTYWNE, true},
                           {kolumny::ZADANIA::CZAS, "07:00:00"},
                           {kolumny::ZADANIA::CZAS_OST, "2024-03-03 07:00:00"}});
  // The other server takes "Raport" while this one makes the archive, when the archive asks the time.
  bool zajmij = true;
  platform::Clock::set([&zajmij] {
    if (zajmij) {
      zajmij = false;
      platform::KontekstZbioru z;
      if (z.zapytanie("FROM ZADANIA WHERE ZADANIE={1}", {"Raport"}) && platform::RecLock()) {
        platform::FieldPut(kolumny::ZADANIA::CZAS_OST, "2024-03-04 07:05:02");
        platform::RecUnlock();
      }
    }
    return Marzec(4, 7, 5);
  });
  const auto wykonane = ZadaniaSerwera::Uruchom(Marzec(4, 7, 5));
  platform::Clock::reset();
  EXPECT_FALSE(zajmij) << "the archive asked no time";
  ASSERT_EQ(wykonane.size(), 1u);
  EXPECT_EQ(wykonane[0].zadanie, "Archiwizacja");
  EXPECT_EQ(wykonane[0].blad, "");
  EXPECT_EQ(Ostatnio("Raport"), "2024-03-04 07:05:02");
}

KSIEGI_BOTH_BACKENDS(ZadaniaSerweraTest);

}  // namespace
}  // namespace serwer
