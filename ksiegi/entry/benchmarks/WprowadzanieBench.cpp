// 1,000 documents entered one after another in one entry editor, into a year that already holds 1,000
// and one that holds 100,000 documents, on both backends: the time per document must not grow with the
// year (the benchmark fails when the larger year's time per document passes 1.5 times the smaller's).
// The company's duplicate search is off (DUPL_NUM alone: numbers not compared, nothing else): what it
// reads is the duplicate search's own (Podstawy), whose default search by number spellings walks the
// year's documents; see the README.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "ksiegi/entry/EdycjaWpisu.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/KLIENT.h"
#include "platform/data/dictionary/WPISY.h"
#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"
#include "platform/services/UstawieniaFirmy.h"
#include "platform/testing/TestCompany.h"
#include "platform/ui/Button.h"
#include "platform/ui/POLEKLIENTA.h"

namespace {

using platform::Date;
using platform::Decimal;
namespace k = kolumny::WPISY;

constexpr int kDokumenty = 1000;

void wypelnijRok(int wiersze) {
  platform::KontekstZbioru obszar;
  obszar.otworz("WPISY");
  platform::Transakcja transakcja;
  for (int i = 0; i < wiersze; ++i) {
    platform::RecAppend();
    platform::FieldPut(k::NUMER_DOK, "ROK/" + std::to_string(i));
    platform::FieldPut(k::NAZWA_SKR, "K" + std::to_string(i % 500));
    platform::FieldPut(k::KONTO, 400 + i % 40);
    const Date data = Date::fromYmd(2024, 1, 1) + i % 365;
    platform::FieldPut(k::DATA, data);
    platform::FieldPut(k::DZIEN, data.day());
    platform::FieldPut(k::MIES_KS, data.month());
    platform::FieldPut(k::BRUTTO, Decimal(100 + i % 900));
    platform::RecUnlock();
  }
  transakcja.commit();
}

// Seconds per document of kDokumenty entered in one window into a year of that many rows.
double naDokument(int wiersze, bool sql) {
  platform::testing::TestCompany firma(sql ? platform::testing::Backend::Sql
                                           : platform::testing::Backend::YearFolders);
  std::filesystem::create_directories(platform::host().KatalogDanych);
  platform::host().MiesiacKsiegowy = 6;
  platform::host().oFirma = std::make_shared<platform::Firma>();
  platform::host().oUstawieniaFirmy = std::make_shared<platform::UstawieniaFirmy>();
  platform::host().oUstawieniaFirmy->ustaw("DUPL_NUM", true);
  {
    platform::KontekstZbioru obszar;
    obszar.otworz("KLIENT");
    platform::RecAppend();
    platform::FieldPut(kolumny::KLIENT::NAZWA_SKR, "NOWAK");
    platform::FieldPut(kolumny::KLIENT::NIP, "7010005518");
    platform::RecUnlock();
  }
  wypelnijRok(wiersze);
  ksiegi::EdycjaWpisu e;
  e.wprowadzKolejny();
  e.show();
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kDokumenty; ++i) {
    e.Pole.get<platform::POLEKLIENTA>(4).pick(platform::Value("NOWAK"));
    e.Pole.get<platform::Field>(3).enter("201");
    e.Pole.get<platform::Field>(5).enter("NOWY/" + std::to_string(i));
    e.Pole.get<platform::Field>(6).enter("15.06.2024");
    e.Pole.get<platform::Field>(25).enter("123,45");
    e.button("OK").press();
  }
  const std::chrono::duration<double> czas = std::chrono::steady_clock::now() - start;
  e.destroy();
  long long zapisane = 0;
  platform::KontekstZbioru q;
  if (q.zapytanie("FROM WPISY WHERE ROK={1} AND MIES_KS={2}", {2024, 6})) {
    while (q.nastepny()) zapisane += platform::RTrim(platform::FieldC(k::NUMER_DOK)).rfind("NOWY/", 0) == 0;
  }
  if (zapisane != kDokumenty)
    throw std::runtime_error("zapisano " + std::to_string(zapisane) + " dokumentów");
  return czas.count() / kDokumenty;
}

void BM_WprowadzanieDokumentow(benchmark::State& state, bool sql) {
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
  std::fprintf(stderr, "%s: %.3f ms a document in a year of 1,000, %.3f ms in a year of 100,000\n",
               sql ? "sql" : "foldery", maly * 1000, duzy * 1000);
  if (duzy > maly * 1.5) state.SkipWithError("the time per document grows with the year");
}

BENCHMARK_CAPTURE(BM_WprowadzanieDokumentow, foldery, false)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WprowadzanieDokumentow, sql, true)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
