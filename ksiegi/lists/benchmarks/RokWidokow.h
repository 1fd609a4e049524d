// What the views' benchmarks share: a year of documents written straight into a table, a view opened as
// the menu opens it, a company on either backend, and the comparison of a count between the two years.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "platform/core/Date.h"
#include "platform/core/Decimal.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/DZIENNIK.h"
#include "platform/data/dictionary/ROK.h"
#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"
#include "platform/services/UstawieniaFirmy.h"
#include "platform/testing/TestCompany.h"
#include "platform/testing/UruchomPomiary.h"
#include "platform/ui/Plan.h"
#include "podstawy/documents/Ewidencje.h"

namespace ksiegi::benchmarki {

constexpr long long kWierszyNaWidok = 160;

// A year of documents: sales and purchases in the VAT registers, income and costs in the book, every
// tenth a rental income; in the journal, or being entered (their UIDs after a prefix of their own). The
// journal's column handles serve both tables, which share these columns. wiersz adds a document's own
// columns (its number given) before it is written.
inline void dopisz(const char* tabela, int dokumenty, const std::string& prefiks = "U",
                   const std::function<void(int)>& wiersz = {}) {
  namespace K = kolumny::DZIENNIK;
  using platform::Date;
  using platform::Decimal;
  platform::KontekstZbioru obszar;
  platform::OtworzZbior(tabela);
  platform::Transakcja transakcja;
  for (int i = 0; i < dokumenty; ++i) {
    const int miesiac = i % 12 + 1;
    const bool sprzedaz = i / 12 % 3 == 0;  // in every month, the month following i % 12
    platform::RecAppend(true);
    platform::FieldPut(K::UID, prefiks + std::to_string(i));
    platform::FieldPut(K::NUMER_DOK, "FV/" + std::to_string(i));
    platform::FieldPut(K::NAZWA_SKR, "K" + std::to_string(i % 97));
    platform::FieldPut(K::NIP, std::string("1234563218"));
    platform::FieldPut(K::DATA, Date::fromYmd(2024, miesiac, 1 + i % 28));
    platform::FieldPut(K::DATA_DOST, Date::fromYmd(2024, miesiac, 1 + i % 28));
    platform::FieldPut(K::DATA_OTRZ, Date::fromYmd(2024, miesiac, 1 + i % 28));
    platform::FieldPut(K::DZIEN, 1 + i % 28);
    platform::FieldPut(K::MIES_KS, miesiac);
    platform::FieldPut(K::MIES_VAT, miesiac);
    platform::FieldPut(K::ROK_VAT, 2024);
    platform::FieldPut(K::REJESTR, sprzedaz ? 1 : 5);
    platform::FieldPut(K::KONTO, 700 + i % 7);
    platform::FieldPut(K::KSIEGA, sprzedaz ? 1 : 7);
    platform::FieldPut(K::NETTO22, Decimal::fromUnits(10000 + i % 1000, 2));
    platform::FieldPut(K::VAT22, Decimal::fromUnits(2300 + i % 230, 2));
    platform::FieldPut(K::BRUTTO, Decimal::fromUnits(12300 + i % 1230, 2));
    if (sprzedaz) platform::FieldPut(K::K_7, Decimal::fromUnits(10000 + i % 1000, 2));
    if (i % 10 == 0) platform::FieldPut(K::NAJEM_TYP, 1);
    if (wiersz) wiersz(i);
    platform::RecUnlock();
  }
  transakcja.commit();
}

template <typename Okno>
std::shared_ptr<platform::Plan> otwarte() {
  auto okno = std::make_shared<Okno>();
  okno->init();
  return okno;
}

// A company of 2024 (March) keeping the tax book, a VAT payer, every sub-register shown, its program
// folder beside its data (a second company's shares it).
class FirmaWidokow {
 public:
  explicit FirmaWidokow(platform::testing::Backend backend) : firma_(backend) {
    firma_.createProgramFolder();  // the program's settings (the rate sources) in the company's folder
    auto& h = platform::host();
    h.oFirma = std::make_shared<platform::Firma>();
    h.oFirma->wVat = true;
    h.oFirma->pkpir = true;
    h.oUstawieniaFirmy = std::make_shared<platform::UstawieniaFirmy>();
    h.MiesiacKsiegowy = 3;
    podstawy::Ewidencje::EwidencjeAktywne = false;
  }
  // The same year kept as a lump-sum register: the rate of 17 % (K_7) of the year, every quarter
  // settled monthly.
  void ryczalt() const {
    auto& h = platform::host();
    h.oFirma->ryczalt = true;
    h.oFirma->pkpir = false;
    h.Ryczalt = true;
    h.Ryczalt_KW = {};
    platform::testing::DopiszWiersz(
        "ROK", {{kolumny::ROK::ROK_KS, 2024}, {kolumny::ROK::STAWKAR1, platform::Decimal(17)}});
  }
  // A second company of the same backend, opened and removed with this one: its root folder.
  std::string drugaFirma() { return firma_.otherCompany(); }

 private:
  platform::testing::TestCompany firma_;
};

// A count that must not grow with the year: the first year's kept by backend and name, each later one
// compared with it (a broken bound when they differ by more than roznica).
inline void TakSamoJakMniejszy(benchmark::State& state, platform::testing::Backend backend,
                               const std::string& co, long long wartosc, long long roznica = 0) {
  static std::map<std::pair<int, std::string>, long long> mniejszy;
  const auto klucz = std::make_pair(static_cast<int>(backend), co);
  if (const auto it = mniejszy.find(klucz); it != mniejszy.end()) {
    platform::testing::SprawdzGranice(state, co + " beyond the smaller year's",
                                      std::abs(wartosc - it->second), roznica);
  } else {
    mniejszy[klucz] = wartosc;
  }
}

}  // namespace ksiegi::benchmarki
