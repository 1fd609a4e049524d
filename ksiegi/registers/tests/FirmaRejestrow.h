// The company of the register-builder tests: the document-function company (year folders 2023 and
// 2024, March 2024) with the year 2025 too, and helpers that write rows and read a built register.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/core/Date.h"
#include "platform/core/Decimal.h"
#include "platform/core/Text.h"
#include "platform/core/Value.h"
#include "platform/data/DataLayer.h"
#include "platform/services/HostContext.h"
#include "platform/testing/FirmaTestowa.h"
#include "platform/testing/WierszeTekstem.h"

namespace ksiegi::testy {

using Kolumny = platform::testing::KolumnyTekstem;

class FirmaRejestrow : public platform::testing::FirmaTestowa {
 protected:
  void SetUp() override {
    FirmaTestowa::SetUp();
    if (IsSkipped()) return;
    utworzRok(2025);
  }

  // The rows in text of the tests' common helpers (platform/testing/WierszeTekstem.h), by the names
  // these tests have always used.
  static platform::Value wartosc(const std::string& tabela, const std::string& kolumna,
                                 const std::string& tekst) {
    return platform::testing::WartoscZTekstu(tabela, kolumna, tekst);
  }
  // Appends a row to the table (of that year's folder; 0 the alias) and closes it.
  static void dopisz(const std::string& tabela, const Kolumny& kolumny, int rok = 0) {
    platform::testing::DopiszWierszTekstem(tabela, kolumny, rok);
  }
  // The same in that year's folder under another company's root folder.
  static void dopisz(const std::string& tabela, const Kolumny& kolumny, int rok, const std::string& korzen) {
    platform::testing::DopiszWierszTekstem(korzen + std::to_string(rok) + "/" + tabela, kolumny);
  }
  // The rows of the selected work table in that index order, each column as text (texts trimmed).
  static std::vector<std::map<std::string, std::string>> wiersze(int porzadek = 1) {
    return platform::testing::WierszeTekstem(porzadek);
  }
};

}  // namespace ksiegi::testy
