// The company of the contractor table tests, on both backends: two accounting years with their
// folders and empty company settings; rows go in through platform::testing::DopiszWiersz.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/data/DataLayer.h"
#include "platform/services/UstawieniaFirmy.h"
#include "platform/testing/DataTest.h"

namespace testy {

class FirmaTestowa : public platform::testing::DataTest {
 protected:
  void SetUp() override {
    platform::testing::DataTest::SetUp();
    if (IsSkipped()) return;
    company().createYear(2023);
    company().createYear(2024);
    company().createCompanySettings();
  }

  // The folder path of a year's table.
  std::string wRoku(int rok, std::string_view tabela) const {
    return root() + std::to_string(rok) + "/" + std::string(tabela);
  }
};

}  // namespace testy
