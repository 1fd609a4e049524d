// The fixture of the form tests: a company of its own on both backends in accounting year 2025, the
// frame's state, the clock and the main window put back afterwards, and helpers that open the form of a
// version on an employee and reach its positions.
#pragma once

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "dektar/current/OknoDektaru.h"
#include "dektar/current/WersjaDektaru.h"
#include "platform/core/Clock.h"
#include "platform/core/Text.h"
#include "platform/forms/FORMMAPA.h"
#include "platform/forms/FORMULARZ.h"
#include "platform/forms/FormHost.h"
#include "platform/forms/OKNOFORMULARZA.h"
#include "platform/payroll/UstawieniaPlac.h"
#include "platform/services/Firma.h"
#include "platform/services/UstawieniaFirmy.h"
#include "platform/testing/ChildProcess.h"
#include "platform/testing/DanePlac.h"
#include "platform/testing/DataTest.h"
#include "platform/ui/MainWindow.h"

namespace dektar::testy {

using namespace platform;
using platform::testing::DopiszPracownika;
using platform::testing::DopiszWiersz;
using platform::testing::DopiszWyplate;

inline Date D(int y, int m, int d) { return Date::fromYmd(y, m, d); }
inline constexpr auto* N = &platform::testing::n;

// A file of the test program's own test data, whole.
inline std::string plik(const std::string& nazwa) {
  std::ifstream wejscie(std::string(KSIEGI_TESTDATA) + "/" + nazwa, std::ios::binary);
  std::stringstream tekst;
  tekst << wejscie.rdbuf();
  return tekst.str();
}

// Another user's process holding an employee's row until the parent lets it go.
inline auto TrzymaWierszPracownika(long long rekord) {
  return [rekord](platform::testing::ChildLink& link) {
    OtworzZbior("PRACOW");
    GoTo(rekord);
    if (!RecLock()) return 1;
    link.ready();
    link.waitForParent();
    // Released here, not when the connection goes: the parent saves as soon as this process ends.
    RecUnlock();
    return 0;
  };
}

class DektarTest : public platform::testing::DataTest {
 protected:
  static void SetUpTestSuite() { platform::testing::DodajTabeleWspolnikow(); }
  void SetUp() override {
    DataTest::SetUp();
    if (IsSkipped()) return;
    setYear(2025);
    host().oUstawieniaFirmy = std::make_shared<UstawieniaFirmy>();
    host().oFirma = std::make_shared<Firma>();
    UstawieniaPlac::PitPlaceWyplataWNastepnymMiesiacu = 1;
    UstawieniaPlac::PitPlaceUwzgledniajGrudzien = true;
    dzisiaj(D(2026, 1, 20));
  }
  void TearDown() override {
    GOkno().closeAll();
    GOkno().collect();
    Clock::reset();
    DataTest::TearDown();
  }

  static void dzisiaj(const Date& d) {
    Clock::set([d] {
      std::tm t{};
      t.tm_year = d.year() - 1900;
      t.tm_mon = d.month() - 1;
      t.tm_mday = d.day();
      t.tm_hour = 12;
      return std::chrono::system_clock::from_time_t(timegm(&t));
    });
  }
  // Opens the version's form on the employee record; the test fails when it does not open.
  static void otworz(const WersjaDektaru& w, long long rekord, bool podglad = false) {
    ASSERT_TRUE(OknoDektaru::uruchom(w, nullptr, Value(), Value(rekord), Value(podglad)));
  }
  static FORMMAPA& mapa() { return *formHost().FMapa; }
  static FORMULARZ& strona(int n) { return *formHost().F[n]; }
  static std::string fd(int i) { return formHost().FormData[i]; }

  FormHostScope ramka_;
};

}  // namespace dektar::testy
