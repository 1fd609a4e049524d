// The fixture of the tests of versions 13 to 16: the form tests' company on both backends, in an
// accounting year of the older forms (2021 unless a test says otherwise), and the four versions.
#pragma once

#include <vector>

#include "dektar/current/tests/DektarTest.h"
#include "dektar/older/WersjeDektaruStarsze.h"

namespace dektar::testy {

class DektarStarszyTest : public DektarTest {
 protected:
  void SetUp() override {
    DektarTest::SetUp();
    if (IsSkipped()) return;
    setYear(2021);
    dzisiaj(D(2022, 1, 20));
  }
  static const std::vector<const WersjaDektaru*>& wersje() {
    static const std::vector<const WersjaDektaru*> w{&Wersja13(), &Wersja14(), &Wersja15(), &Wersja16()};
    return w;
  }
  static void zamknij() {
    GOkno().closeAll();
    formHost().JestFormularz = false;
  }
};

}  // namespace dektar::testy
