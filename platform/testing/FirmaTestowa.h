// The company of the deliverables' tests, on both backends (DataTest): an empty company object and
// settings, a program folder of its own for the program's settings (Ustawienia.ini), year folders 2023
// and 2024, March 2024 with a fixed clock (15.03.2024 10:30:00). Rows go in through DopiszWiersz, or
// DopiszWierszBiezacy for the row a function of the current row is to read (TestCompany.h).
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <string_view>

#include "platform/core/Clock.h"
#include "platform/core/Value.h"
#include "platform/data/DataLayer.h"
#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"
#include "platform/services/UstawieniaFirmy.h"
#include "platform/testing/DataTest.h"

namespace platform::testing {

inline constexpr long long kTeraz = 1710495000;  // 15.03.2024 10:30:00 in Warsaw

class FirmaTestowa : public DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    if (IsSkipped()) return;
    company().createCompanyRecord();
    company().createCompanySettings();
    company().createProgramFolder();
    platform::host().MiesiacKsiegowy = 3;
    utworzRok(2023);
    utworzRok(2024);
    platform::Clock::set([] { return std::chrono::system_clock::time_point(std::chrono::seconds(kTeraz)); });
  }
  void TearDown() override {
    platform::Clock::reset();
    DataTest::TearDown();
  }

  platform::Firma& firma() { return *platform::host().oFirma; }
  platform::UstawieniaFirmy& ustawienia() { return *platform::host().oUstawieniaFirmy; }
  const std::string& katalog() const { return root(); }
  void utworzRok(int rok) { company().createYear(rok); }
  // The folder path of a year's table.
  std::string wRoku(int rok, std::string_view tabela) const {
    return root() + std::to_string(rok) + "/" + std::string(tabela);
  }

  // Test tables of the document layout: EWIDTEST (a register work table: a year table with ROK_KS)
  // and WIERSZTEST (a company-wide table, without ROK).
  static void zarejestrujTabeleTestowe() {
    const std::string kolumny = kolumnyDokumentu();
    AddTables("TABLE EWIDTEST YEAR\nROK_KS N 4\nNR N 6\n" + kolumny + "END\nTABLE WIERSZTEST ROOT\n" +
              kolumny + "END\n");
  }
  // The columns of the document row as dictionary lines, for work tables that carry them.
  static std::string kolumnyDokumentu() {
    std::string kolumny;
    for (const auto& k : platform::XdlTable("WPISY").columns) {
      if (k.name == "ROK" || k.name == "ID") continue;
      kolumny += k.name + " " + k.type;
      if (k.type == 'C' || k.type == 'N') kolumny += " " + std::to_string(k.width);
      if (k.type == 'N' && k.decimals > 0) kolumny += " " + std::to_string(k.decimals);
      kolumny += "\n";
    }
    return kolumny;
  }
};

}  // namespace platform::testing
