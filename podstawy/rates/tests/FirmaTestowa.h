// The company of the rate tests on both backends, with a program folder of its own for the program's
// settings (Ustawienia.ini).
#pragma once

#include "platform/testing/DataTest.h"

namespace podstawy::testy {

class FirmaTestowa : public platform::testing::DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    if (IsSkipped()) return;
    company().createProgramFolder();
  }
};

}  // namespace podstawy::testy
