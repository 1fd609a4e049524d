// What the entry editor's benchmarks share: two companies of 2024 (June) on either backend, one with a
// year of 1,000 documents and one of 100,000, and the run that compares the time per document in the two
// in alternating turns (failing when the median of the turns' ratios passes 1.5).
#pragma once

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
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
#include "platform/testing/TestCompany.h"
#include "platform/testing/Tury.h"
#include "platform/testing/UruchomPomiary.h"

namespace ksiegi::benchmarki {

constexpr int kTury = 10;  // turns of the two years, each first in every other turn
constexpr std::array<int, 2> kLata = {1000, 100000};  // the documents of the smaller and the larger year

// Two companies of June 2024 (the smaller year's and the larger's), each with the contractor NOWAK; the
// duplicate search is off (DUPL_NUM alone: numbers not compared, nothing else), as what it reads is
// Podstawy's own.
class FirmaBenchmarku {
 public:
  explicit FirmaBenchmarku(bool sql)
      : firma_(sql ? platform::testing::Backend::Sql : platform::testing::Backend::YearFolders),
        sql_(sql),
        katalogi_{firma_.root(), firma_.otherCompany()} {
    platform::host().MiesiacKsiegowy = 6;
    platform::host().oFirma = std::make_shared<platform::Firma>();
    platform::host().oUstawieniaFirmy = std::make_shared<platform::UstawieniaFirmy>();
    platform::host().oUstawieniaFirmy->ustaw(platform::ustawienia::DUPL_NUM, true);
    for (const int wiersze : kLata) {
      wejdz(wiersze);
      platform::testing::DopiszWiersz(
          "KLIENT", {{kolumny::KLIENT::NAZWA_SKR, "NOWAK"}, {kolumny::KLIENT::NIP, "7010005518"}});
    }
  }

  // host() on the company of the year of that many documents; on PostgreSQL its server is the one counted.
  void wejdz(int wiersze) { platform::testing::EnterCompany(katalogi_[wiersze == kLata[0] ? 0 : 1], sql_); }

 private:
  platform::testing::TestCompany firma_;
  bool sql_;
  std::array<std::string, 2> katalogi_;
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

// What a benchmark does in each year: przygotuj fills it (host() on it, before the turns); tura does the
// turn's share of the documents (0 .. kTury - 1) and answers the seconds per document (CPU time: the
// program's and, on PostgreSQL, its server's); the last turn also checks what the year holds (throwing when
// a document is missing).
struct PracaWRoku {
  std::function<void(int wiersze)> przygotuj;
  std::function<double(int wiersze, int tura)> tura;
};

// Runs the work in the year of 1,000 and of 100,000 documents in alternating turns and fails when the
// median of the turns' ratios (the larger year's time per document to the smaller's) passes 1.5.
inline void porownajLata(benchmark::State& state, bool sql, const char* co, const PracaWRoku& praca) {
  if (sql && !platform::testing::TestCompany::pgConninfo()) return state.SkipWithError("KSIEGI_PG not set");
  platform::testing::Tury tury;
  try {
    FirmaBenchmarku firma(sql);
    for (const int wiersze : kLata) {
      firma.wejdz(wiersze);
      praca.przygotuj(wiersze);
    }
    for (auto _ : state) {
      int tura[2] = {0, 0};
      const auto wRoku = [&](int i) {
        firma.wejdz(kLata[i]);
        return praca.tura(kLata[i], tura[i]++);
      };
      tury = platform::testing::Tury::zmierz(
          kTury, [&] { return wRoku(1); }, [&] { return wRoku(0); });
    }
  } catch (const std::exception& e) {
    return platform::testing::ZlamanaGranica(state, e.what());
  }
  const double stosunek = tury.stosunek();
  state.counters["stosunek"] = stosunek;
  std::fprintf(stderr,
               "%s: %s, a year of 100,000 / of 1,000, the median of %d turns: %.2fx (≤ 1.5x); last turn "
               "%.3f ms a document / %.3f ms\n",
               sql ? "sql" : "foldery", co, kTury, stosunek, tury.licznik.back() * 1000,
               tury.mianownik.back() * 1000);
  if (stosunek > 1.5) platform::testing::ZlamanaGranica(state, "the time per document grows with the year");
}

}  // namespace ksiegi::benchmarki
