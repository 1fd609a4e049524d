// The fixture year of the tax book: the lines of testdata/rok-2024.txt and testdata/ksiega-2024.txt,
// read by the tests' common loader (platform/testing/LinieRoku.h), a company with the year folders
// they need (with scripted modal windows or without), and the comparison of the registers built from
// them with the rows worked out by hand.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ksiegi/registers/tests/FirmaRejestrow.h"
#include "platform/core/Decimal.h"
#include "platform/data/DataLayer.h"
#include "platform/services/FrontEnd.h"
#include "platform/testing/LinieRoku.h"
#include "platform/testing/ModalScript.h"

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

// A column of the built row of that number against its value worked out by hand: amounts as numbers
// (empty is 0), the rest as text.
inline void porownajKolumne(const std::string& tabela, const std::map<std::string, std::string>& w,
                            size_t numer, const std::string& n, const std::string& oczekiwana) {
  const platform::ColumnDef* c = platform::XdlTable(tabela).column(n);
  ASSERT_NE(c, nullptr) << n;
  const std::string& jest = w.at(n);
  if (c->type == 'N') {
    EXPECT_EQ(platform::Decimal::parse(jest.empty() ? "0" : jest), platform::Decimal::parse(oczekiwana))
        << n << " of row " << numer << " (" << w.at("NUMER_DOK") << ")";
  } else {
    EXPECT_EQ(jest, oczekiwana) << n << " of row " << numer;
  }
}

// The rows built under that name against those the other backend's run built (the first run keeps
// them); the identifiers differ by nature.
inline void porownajZDrugimBackendem(const std::string& nazwa,
                                     std::vector<std::map<std::string, std::string>> w, const char* co) {
  static std::map<std::string, std::vector<std::map<std::string, std::string>>> zbudowane;
  for (auto& r : w) r.erase("UID");
  auto [it, nowy] = zbudowane.emplace(nazwa, w);
  if (!nowy) {
    EXPECT_EQ(it->second, w) << "the two backends built different " << co;
  }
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

// The fixture year with the modal windows a test scripts in okna_, answered throughout the test.
class RokKsiegiZOknami : public RokKsiegi {
 protected:
  void SetUp() override {
    RokKsiegi::SetUp();
    if (IsSkipped()) return;
    zakres_.emplace(okna_);
  }
  void TearDown() override {
    zakres_.reset();
    RokKsiegi::TearDown();
  }
  std::shared_ptr<platform::ModalScript> okna_ = std::make_shared<platform::ModalScript>();
  std::optional<platform::FrontEndScope> zakres_;
};

}  // namespace ksiegi::testy
