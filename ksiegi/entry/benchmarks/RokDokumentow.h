// What the entry editor's benchmarks share: a company of 2024 (June) on either backend, a year of
// documents to work against, and the run that compares the time per document in a year of 1,000 and
// of 100,000 rows (failing past 1.5 times).
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/KLIENT.h"
#include "platform/data/dictionary/WPISY.h"
#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"
#include "platform/services/KluczeUstawienFirmy.h"
#include "platform/services/UstawieniaFirmy.h"
#include "platform/testing/CzasProcesora.h"
#include "platform/testing/TestCompany.h"

namespace ksiegi::benchmarki {

// A company of June 2024 with the contractor NOWAK; the duplicate search is off (DUPL_NUM alone:
// numbers not compared, nothing else), as what it reads is Podstawy's own.
class FirmaBenchmarku {
 public:
  explicit FirmaBenchmarku(bool sql)
      : firma_(sql ? platform::testing::Backend::Sql : platform::testing::Backend::YearFolders) {
    std::filesystem::create_directories(platform::host().KatalogDanych);
    if (sql) platform::testing::CzasProcesora::liczSerwerFirmy();
    platform::host().MiesiacKsiegowy = 6;
    platform::host().oFirma = std::make_shared<platform::Firma>();
    platform::host().oUstawieniaFirmy = std::make_shared<platform::UstawieniaFirmy>();
    platform::host().oUstawieniaFirmy->ustaw(platform::ustawienia::DUPL_NUM, true);
    platform::testing::DopiszWiersz(
        "KLIENT", {{kolumny::KLIENT::NAZWA_SKR, "NOWAK"}, {kolumny::KLIENT::NIP, "7010005518"}});
  }

 private:
  platform::testing::TestCompany firma_;
};

// Rows of a document table of 2024 spread over the year, a transaction per 1,000; their record numbers.
inline std::vector<long long> wypelnijRok(const char* tabela, int wiersze, const std::string& przedrostek) {
  namespace k = kolumny::WPISY;
  std::vector<long long> rekordy;
  rekordy.reserve(static_cast<size_t>(wiersze));
  platform::KontekstZbioru obszar;
  obszar.otworz(tabela);
  auto transakcja = std::make_unique<platform::Transakcja>();
  for (int i = 0; i < wiersze; ++i) {
    if (i > 0 && i % 1000 == 0) {
      transakcja->commit();
      transakcja = std::make_unique<platform::Transakcja>();
    }
    platform::RecAppend();
    platform::FieldPut(k::NUMER_DOK, przedrostek + std::to_string(i));
    platform::FieldPut(k::NAZWA_SKR, "K" + std::to_string(i % 500));
    platform::FieldPut(k::KONTO, 400 + i % 40);
    const platform::Date data = platform::Date::fromYmd(2024, 1, 1) + i % 365;
    platform::FieldPut(k::DATA, data);
    platform::FieldPut(k::DZIEN, data.day());
    platform::FieldPut(k::MIES_KS, data.month());
    platform::FieldPut(k::OPIS, "Dokument " + std::to_string(i));
    platform::FieldPut(k::BRUTTO, platform::Decimal(100 + i % 900));
    rekordy.push_back(platform::RecNo());
    platform::RecUnlock();
  }
  transakcja->commit();
  return rekordy;
}

// Runs naDokument (seconds per document in a year of that many rows, on that backend) for a year of
// 1,000 and of 100,000 rows and fails when the larger one's time per document passes 1.5 times the other's.
inline void porownajLata(benchmark::State& state, bool sql, const char* co,
                         const std::function<double(int wiersze, bool sql)>& naDokument) {
  if (sql && !platform::testing::TestCompany::pgConninfo()) return state.SkipWithError("KSIEGI_PG not set");
  double maly = 0;
  double duzy = 0;
  try {
    for (auto _ : state) {
      maly = naDokument(1000, sql);
      duzy = naDokument(100000, sql);
    }
  } catch (const std::exception& e) {
    return state.SkipWithError(e.what());
  }
  state.counters["ms_na_dokument_rok_1000"] = maly * 1000;
  state.counters["ms_na_dokument_rok_100000"] = duzy * 1000;
  state.counters["stosunek"] = duzy / maly;
  std::fprintf(stderr, "%s: %s %.3f ms a document in a year of 1,000, %.3f ms in a year of 100,000\n",
               sql ? "sql" : "foldery", co, maly * 1000, duzy * 1000);
  if (duzy > maly * 1.5) state.SkipWithError("the time per document grows with the year");
}

}  // namespace ksiegi::benchmarki
