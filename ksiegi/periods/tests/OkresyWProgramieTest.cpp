// A bookkeeper's session in the host program, on either backend: the period window, closing the books
// up to February and reading the closed-period line, a February document found closed, the books
// reopened and the month moved with a quick button; on a journal row with a payment, what is left to
// pay; the year changed and a new year made. The host runs as the README runs it, a separate process
// on the test's company.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/Date.h"
#include "platform/core/Words.h"
#include "platform/data/DataLayer.h"
#include "platform/data/DataSession.h"
#include "platform/data/dictionary/DZIENNIK.h"
#include "platform/testing/DataTest.h"
#include "platform/testing/HostProgram.h"

namespace ksiegi::testy {
namespace {

using platform::Date;

class OkresyWProgramie : public platform::testing::DataTest {
 protected:
  // The host on the test's company, for the accounting year given and March.
  platform::testing::HostRun program(int rok, const std::string& scenariusz) {
    return hostScript(scenariusz, rok, 3);
  }
};

TEST_P(OkresyWProgramie, BookkeeperClosesFebruaryFindsADocumentClosedReopensAndMovesOn) {
  // The session runs in this calendar year, so that its quick month buttons have data.
  const Date dzis = Date::today();
  const int rok = dzis.year();
  setYear(rok);
  std::filesystem::create_directories(root() + std::to_string(rok));
  platform::testing::DopiszWiersz("DZIENNIK", {{kolumny::DZIENNIK::NAZWA_SKR, "ABC"},
                                               {kolumny::DZIENNIK::NUMER_DOK, "FV 2/02"},
                                               {kolumny::DZIENNIK::DATA, Date::fromYmd(rok, 2, 10)},
                                               {kolumny::DZIENNIK::MIES_KS, 2},
                                               {kolumny::DZIENNIK::DZIEN, 10},
                                               {kolumny::DZIENNIK::ROZL_TYP, 1},
                                               {kolumny::DZIENNIK::BRUTTO, platform::Decimal(1000)},
                                               {kolumny::DZIENNIK::WARTOSC_Z, platform::Decimal(400)}});
  platform::CloseCompanyData(root());

  const std::string miesiac = platform::MiesiacE(dzis.month());
  const std::string r = std::to_string(rok);
  const platform::testing::HostRun p = program(rok,
                                               "start ZmienMiesiac\n"
                                               "show\n"
                                               "expect Żaden okres księgowy nie jest zamknięty\n"
                                               "press Zamknij\n"
                                               "field Rok księgowy = " +
                                                   r +
                                                   "\n"
                                                   "field Miesiąc księgowy = Luty\n"
                                                   "press OK\n"
                                                   "show\n"
                                                   "expect Zamknięty okres księgowy " +
                                                   r +
                                                   " Luty\n"
                                                   "press Anuluj\n"
                                                   "table DZIENNIK\n"
                                                   "? NUMER_DOK\n"
                                                   "expect FV 2/02\n"
                                                   "? FunkcjeKsiegowe():dotyczyOkresuZamknietego()\n"
                                                   "expect = tak\n"
                                                   "? FunkcjeRozliczenia():doZaplaty()\n"
                                                   "expect = 600\n"
                                                   "start ZmienMiesiac\n"
                                                   "press Otwórz\n"
                                                   "show\n"
                                                   "expect Żaden okres księgowy nie jest zamknięty\n"
                                                   "press " +
                                                   miesiac + " " + r +
                                                   "\n"
                                                   "? FunkcjeKsiegowe():dotyczyOkresuZamknietego()\n"
                                                   "expect = nie\n"
                                                   "start ZmienMiesiac\n"
                                                   "show\n"
                                                   "expect = \"" +
                                                   miesiac + "\" [Styczeń|\n");  // the month chooser
  EXPECT_EQ(p.status, 0) << p.output;
  EXPECT_EQ(p.output.find("BŁĄD"), std::string::npos) << p.output;
  EXPECT_NE(p.output.find("[okno modalne „Zamykanie okresu księgowego”]"), std::string::npos) << p.output;
}

// Years before this one: the accounting year changes through the window, and a new year is made.
TEST_P(OkresyWProgramie, YearChangeAndANewYear) {
  const int rok = Date::today().year() - 3;
  std::filesystem::create_directories(root() + std::to_string(rok + 1));
  platform::CloseCompanyData(root());
  const std::string nastepny = std::to_string(rok + 1);
  const platform::testing::HostRun p = program(rok,
                                               "start ZmienMiesiac\n"
                                               "field Rok księgowy = " +
                                                   nastepny +
                                                   "\n"
                                                   "press OK\n"
                                                   "start ZmienMiesiac\n"
                                                   "show\n"
                                                   "expect = \"" +
                                                   nastepny +
                                                   "\" [\n"
                                                   "press Załóż nowy rok\n"
                                                   "answer tak\n"
                                                   "expect Założono rok księgowy " +
                                                   std::to_string(rok + 2) + ".\n");
  EXPECT_EQ(p.status, 0) << p.output;
  EXPECT_TRUE(std::filesystem::is_directory(root() + std::to_string(rok + 2))) << p.output;
}

KSIEGI_BOTH_BACKENDS(OkresyWProgramie);

}  // namespace
}  // namespace ksiegi::testy
