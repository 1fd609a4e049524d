// A throw-away company for the rate tests on both backends, with a program folder of its own for the
// program's settings (Ustawienia.ini).
#pragma once

#include <filesystem>
#include <string>

#include "platform/testing/DataTest.h"

namespace podstawy::testy {

class FirmaTestowa : public platform::testing::DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    if (IsSkipped()) return;
    platform::host().KatalogProgramu = root() + "program/";
    std::filesystem::create_directories(platform::host().KatalogProgramu);
  }
};

}  // namespace podstawy::testy
