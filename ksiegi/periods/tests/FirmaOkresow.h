// The company of the period tests: year folders 2023 and 2024, March 2024 as the accounting period,
// settings kept in USTAW as the host keeps them, a test's modal windows and dialogue, and stand-ins
// for the main program's year change and company reopening that record how they were called.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/Date.h"
#include "platform/data/DaneFirmy.h"
#include "platform/expr/FunctionRegistry.h"
#include "platform/services/HostContext.h"
#include "platform/services/KluczeUstawienFirmy.h"
#include "platform/testing/FirmaTestowa.h"
#include "platform/testing/ModalScript.h"
#include "platform/ui/Button.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/Field.h"
#include "platform/ui/MainWindow.h"

namespace ksiegi::testy {

class FirmaOkresow : public platform::testing::FirmaTestowa {
 protected:
  void SetUp() override {
    FirmaTestowa::SetUp();
    if (IsSkipped()) return;
    platform::host().oUstawieniaFirmy =
        std::make_shared<platform::UstawieniaFirmy>(std::make_shared<platform::UstawieniaWTabeli>());
    zakres_.emplace(okna_);
  }
  void TearDown() override {
    zakres_.reset();
    platform::GOkno().closeAll();
    FirmaTestowa::TearDown();
  }

  // Today, at noon.
  static void dzis(int rok, int miesiac, int dzien) {
    const auto dzien0 = std::chrono::sys_days(std::chrono::year(rok) / miesiac / dzien);
    platform::Clock::set([dzien0] { return dzien0 + std::chrono::hours(12); });
  }
  platform::Date zamkniecie() {
    return platform::host().oUstawieniaFirmy->aktualna(platform::ustawienia::ZAMK_DATA).toDate();
  }

  platform::ModalScript& okna() { return *okna_; }
  std::vector<std::string> wywolania;  // the main program's functions, as called
  std::string niepowodzenie;           // when set, the main program's functions fail with it once called

 private:
  std::shared_ptr<platform::ModalScript> okna_ = std::make_shared<platform::ModalScript>();
  std::optional<platform::FrontEndScope> zakres_;
  platform::FunctionRegistrar glowny_{{
      {"ZmianaRokuKsiegowego", 1, 1,
       [this](const platform::Args& a) -> platform::Value {
         wywolania.push_back("ZmianaRokuKsiegowego(" + a[0].toText() + ")");
         if (!niepowodzenie.empty()) throw std::runtime_error(niepowodzenie);
         platform::host().RokKsiegowy = static_cast<int>(a[0].toInt());
         return true;
       }},
      {"WybierzTaFirme", 0, 1,
       [this](const platform::Args&) -> platform::Value {
         wywolania.push_back("WybierzTaFirme()");
         if (!niepowodzenie.empty()) throw std::runtime_error(niepowodzenie);
         return true;
       }},
  }};
};

}  // namespace ksiegi::testy
