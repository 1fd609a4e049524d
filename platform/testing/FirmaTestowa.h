// The company of the deliverables' tests, on both backends (DataTest): an empty company object and
// settings, a program folder of its own for the program's settings (Ustawienia.ini), year folders 2023
// and 2024, March 2024 with a fixed clock (15.03.2024 10:30:00). Rows go in through DopiszWiersz
// (TestCompany.h); wstaw is for the row a function of the current row is to read.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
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

  // Appends a row to the table (an alias, or the table of a year folder) as DopiszWiersz does, but leaves
  // the table open in an area of its own, selected on the new row, for the function under test that reads
  // the current row; answers its record number.
  long long wstaw(const std::string& tabela, const Pola& pola, int rok = 0) {
    otworzDoDopisania(tabela, rok);
    return Dopisz(pola);
  }

 private:
  void otworzDoDopisania(const std::string& tabela, int rok) {
    const std::string cel = rok == 0 ? tabela : root() + std::to_string(rok) + "/" + tabela;
    if (platform::OtworzZbior(cel) <= 0) {
      throw std::runtime_error("Nie można otworzyć " + cel + ": " + platform::OstatniBladDanych());
    }
  }
};

}  // namespace platform::testing
