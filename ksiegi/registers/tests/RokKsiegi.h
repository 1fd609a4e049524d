// The fixture year of the tax book: the lines of testdata/rok-2024.txt and testdata/ksiega-2024.txt,
// read by the tests' common loader (platform/testing/LinieRoku.h), and a company with the year folders
// they need.
#pragma once

#include <string>
#include <vector>

#include "ksiegi/registers/tests/FirmaRejestrow.h"
#include "platform/testing/LinieRoku.h"

namespace ksiegi::testy {

using platform::testing::Linia;

// The lines of a file of this folder's testdata (a path relative to it).
inline void wczytaj(const std::string& plik, std::vector<Linia>& linie) {
  platform::testing::WczytajLinie(std::string(KSIEGI_TESTDATA) + "/" + plik, linie);
}

// The line's column of that name as text; "" when the line does not give it.
inline std::string kolumna(const Kolumny& kolumny, const std::string& nazwa) {
  return platform::testing::Kolumna(kolumny, nazwa);
}

class RokKsiegi : public FirmaRejestrow {
 protected:
  void SetUp() override {
    FirmaRejestrow::SetUp();
    if (IsSkipped()) return;
    utworzRok(2027);
  }
  // The line's rows written into the company; false for a line of another kind.
  static bool wpisz(const Linia& l) { return platform::testing::WpiszLinie(l); }
};

}  // namespace ksiegi::testy
