// The register-builder company keeping the lump-sum income register instead of the tax book: the
// lump-sum tests' common start and the register of a span of months, built.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "ksiegi/registers/lump-sum/EwidencjaPrzychodow.h"
#include "ksiegi/registers/tests/FirmaRejestrow.h"
#include "platform/core/Date.h"
#include "platform/data/DataLayer.h"
#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"

namespace ksiegi::testy {

class FirmaRyczaltowa : public FirmaRejestrow {
 protected:
  // Numbered continuously, no partners read yet (the register keeps them between builds).
  void SetUp() override {
    FirmaRejestrow::SetUp();
    if (IsSkipped()) return;
    firma().ryczalt = true;
    firma().pkpir = false;
    platform::host().Ryczalt = true;
    platform::host().TypNumeracji = 0;
    EwidencjaPrzychodow::aWspolnik.clear();
  }
  // The 2024 row of the years with every lump-sum rate at its position.
  static void stawki2024() {
    dopisz("ROK", {{"ROK_KS", "2024"},
                   {"STAWKAR1", "17"},
                   {"STAWKAR2", "15"},
                   {"STAWKAR3", "14"},
                   {"STAWKAR4", "12.5"},
                   {"STAWKAR5", "10"},
                   {"STAWKAR6", "8.5"},
                   {"STAWKAR7", "5.5"},
                   {"STAWKAR8", "3"},
                   {"STAWKAR9", "2"}});
  }
  // The income register of those months of the year, built (its work area closed afterwards).
  static std::vector<std::map<std::string, std::string>> przychody(int rok, int od, int doMiesiaca) {
    const int obszar = EwidencjaPrzychodow::otworz(platform::Date::fromYmd(rok, od, 1),
                                                   platform::OstatniDzienMiesiaca(rok, doMiesiaca));
    EXPECT_GT(obszar, 0);
    platform::Wybierz(obszar);
    auto w = wiersze();
    platform::ZamknijZbior();
    return w;
  }
};

}  // namespace ksiegi::testy
