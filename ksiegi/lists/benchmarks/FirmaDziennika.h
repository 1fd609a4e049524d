// The company of the journal's benchmarks: a year's journal with the company's record and settings.
#pragma once

#include <memory>
#include <string>

#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"
#include "platform/services/UstawieniaFirmy.h"
#include "platform/testing/CzasProcesora.h"
#include "platform/testing/TestCompany.h"
#include "podstawy/documents/Ewidencje.h"

namespace ksiegi::benchmarki {

// A company of 2024 on that backend with a company record and settings of their defaults, no
// sub-registers shown; the server's CPU time counts with the program's.
class FirmaDziennika {
 public:
  explicit FirmaDziennika(platform::testing::Backend backend) : firma_(backend) {
    if (backend == platform::testing::Backend::Sql) platform::testing::CzasProcesora::liczSerwerFirmy();
    auto& h = platform::host();
    h.oFirma = std::make_shared<platform::Firma>();
    h.oUstawieniaFirmy = std::make_shared<platform::UstawieniaFirmy>();
    podstawy::Ewidencje::EwidencjeAktywne = false;
  }
  // Its root folder, with the year folders and the printouts.
  const std::string& root() const { return firma_.root(); }

 private:
  platform::testing::TestCompany firma_;
};

}  // namespace ksiegi::benchmarki
