// The fixture of the entered-documents list: the company with its journal, documents entered into
// WPISY and the list window, opened on first use and destroyed after each test.
#pragma once

#include <memory>
#include <string>

#include "ksiegi/lists/entered/PlanWpisow.h"
#include "ksiegi/lists/tests/FirmaDziennika.h"
#include "platform/core/Date.h"
#include "platform/core/Decimal.h"
#include "platform/data/dictionary/WPISY.h"

namespace ksiegi::testy {

class ListaWpisow : public FirmaDziennika {
 protected:
  void TearDown() override {
    if (!IsSkipped() && plan_) plan_->destroy();
    plan_.reset();
    FirmaDziennika::TearDown();
  }
  // A document of ALFA entered on the 5th of the month (March unless given); its record number.
  long long wpis(const std::string& numer, int miesiac = 3, const platform::testing::Pola& dodatkowe = {}) {
    namespace k = kolumny::WPISY;
    platform::testing::Pola pola{{k::NUMER_DOK, numer},
                                 {k::UID, "U-" + numer},
                                 {k::NAZWA_SKR, "ALFA"},
                                 {k::KONTO, 700},
                                 {k::MIES_KS, miesiac},
                                 {k::DZIEN, 5},
                                 {k::DATA, platform::Date::fromYmd(2024, miesiac, 5)},
                                 {k::BRUTTO, platform::Decimal(123)}};
    for (const auto& p : dodatkowe) pola.push_back(p);
    return platform::testing::DopiszWiersz("WPISY", pola);
  }
  long long wpis(const std::string& numer, const platform::testing::Pola& dodatkowe) {
    return wpis(numer, 3, dodatkowe);
  }
  PlanWpisow& plan() {
    if (!plan_) {
      plan_ = std::make_shared<PlanWpisow>();
      EXPECT_TRUE(plan_->init());
    }
    return *plan_;
  }

  std::shared_ptr<PlanWpisow> plan_;
};

}  // namespace ksiegi::testy
