// The company of the document-function tests, on both backends (platform::testing::DataTest): an empty
// company object and settings, year folders 2023 and 2024, a fixed clock (15.03.2024 10:30:00), and a
// helper that appends rows (platform::testing::Dopisz) to a table it leaves open.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>

#include "platform/core/Clock.h"
#include "platform/core/Value.h"
#include "platform/data/DataLayer.h"
#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"
#include "platform/services/UstawieniaFirmy.h"
#include "platform/testing/DataTest.h"

namespace podstawy::testy {

using platform::testing::n;
using platform::testing::Pola;

inline constexpr long long kTeraz = 1710495000;  // 15.03.2024 10:30:00 in Warsaw

class FirmaTestowa : public platform::testing::DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    if (IsSkipped()) return;
    company().createCompanyRecord();
    company().createCompanySettings();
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

  // Appends a row to the table (an alias, or the table of a year folder), leaves the table open and
  // selected on the new row, and answers its record number.
  long long wstaw(const std::string& tabela, Pola pola, int rok = 0) {
    otworzDoDopisania(tabela, rok);
    return platform::testing::Dopisz(pola);
  }

 private:
  void otworzDoDopisania(const std::string& tabela, int rok) {
    const std::string cel = rok == 0 ? tabela : root() + std::to_string(rok) + "/" + tabela;
    if (platform::OtworzZbior(cel) <= 0) {
      throw std::runtime_error("Nie można otworzyć " + cel + ": " + platform::OstatniBladDanych());
    }
  }
};

}  // namespace podstawy::testy
