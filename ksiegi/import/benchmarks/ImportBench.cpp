// The import's two bulk paths on both backends, each against a tenth of its rows: staging 100,000 rows
// through the writer against 10,000, and entering 10,000 staged rows with the hidden posting editor
// against 1,000. The time per row must not grow with the rows (the benchmark fails when the larger run's
// time per row passes 1.5 times the smaller's). The duplicate search is off, as in the entry editor's
// benchmarks. --wiersze=N stages N and N/10 rows (entering a tenth of each).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "ksiegi/import/PlanImportowania.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/KLIENT.h"
#include "platform/data/dictionary/KONTA.h"
#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"
#include "platform/services/KluczeUstawienFirmy.h"
#include "platform/services/Opcje.h"
#include "platform/services/UstawieniaFirmy.h"
#include "platform/testing/CzasProcesora.h"
#include "platform/testing/TestCompany.h"
#include "platform/testing/UruchomPomiary.h"

namespace {

using platform::Date;
using platform::Decimal;
using platform::Value;

int gWiersze = 100000;

// A VAT payer keeping the tax book (March 2024) with the contractor NOWAK and the sales account 201.
class FirmaImportu {
 public:
  explicit FirmaImportu(bool sql)
      : firma_(sql ? platform::testing::Backend::Sql : platform::testing::Backend::YearFolders) {
    auto& h = platform::host();
    std::filesystem::create_directories(h.KatalogDanych);
    if (sql) platform::testing::CzasProcesora::liczSerwerFirmy();
    h.RokKsiegowy = 2024;
    h.MiesiacKsiegowy = 3;
    h.oFirma = std::make_shared<platform::Firma>();
    h.oFirma->wVat = true;
    h.oFirma->wVatWogole = true;
    h.oFirma->pkpir = true;
    h.opcje = std::make_shared<platform::Opcje>();
    h.oUstawieniaFirmy = std::make_shared<platform::UstawieniaFirmy>();
    h.oUstawieniaFirmy->ustaw(platform::ustawienia::DUPL_NUM, true);
    platform::testing::DopiszWiersz(
        "KLIENT", {{kolumny::KLIENT::NAZWA_SKR, "NOWAK"}, {kolumny::KLIENT::NIP, "7010005518"}});
    platform::testing::DopiszWiersz(
        "KONTA",
        {{kolumny::KONTA::KONTO, 201}, {kolumny::KONTA::NAZWA, "Sprzedaż"}, {kolumny::KONTA::REJESTR, 1}},
        2024);
  }

 private:
  platform::testing::TestCompany firma_;
};

// Stages that many sales invoices of one file, as a reader does.
void wystaw(ksiegi::PlanImportowania& plan, int wiersze) {
  plan.zrodlo("pomiar.txt", "pomiar " + std::to_string(wiersze));
  for (int i = 0; i < wiersze; ++i) {
    const std::string numer = "IMP/" + std::to_string(i);
    plan.recAppend(numer, "NOWAK");
    plan.fieldPut("NUMER_DOK", Value(numer));
    plan.fieldPut("NAZWA_SKR", Value("NOWAK"));
    plan.fieldPut("NIP", Value("7010005518"));
    plan.fieldPut("DATA", Value(Date::fromYmd(2024, 3, 1) + i % 28));
    plan.fieldPut("KWOTA", Value(Decimal(123)));
    plan.fieldPut("NETTO22", Value(Decimal(100)));
    plan.fieldPut("VAT22", Value(Decimal(23)));
    plan.fieldPut("REJESTR", Value(1));
    plan.fieldPut("KOLUMNA", Value(7));
    plan.fieldPut("K_7", Value(Decimal(100)));
    plan.fieldPut("KONTO", Value(201));
    plan.uzupelnijBrakujaceDaty();
    plan.uzupelnijLubPoprawDorv();
    plan.rozbijNIP();
    if (!plan.recUnlock(&plan.oOpcjeWpisu))
      throw std::runtime_error("wiersz " + numer + " nie został zapisany");
  }
}

// Seconds per row of staging that many rows.
double naWierszZapisu(int wiersze, bool sql) {
  const FirmaImportu firma(sql);
  auto plan = std::make_shared<ksiegi::PlanImportowania>();
  const platform::testing::CzasProcesora start;
  wystaw(*plan, wiersze);
  return start.sekundy() / wiersze;
}

// Seconds per row of entering that many staged rows with the hidden posting editor.
double naWierszWprowadzania(int wiersze, bool sql) {
  const FirmaImportu firma(sql);
  auto plan = std::make_shared<ksiegi::PlanImportowania>();
  wystaw(*plan, wiersze);
  const platform::testing::CzasProcesora start;
  const auto wynik = plan->wprowadzWszystkie();
  const double czas = start.sekundy();
  if (wynik.wprowadzone != wiersze)
    throw std::runtime_error("wprowadzono " + std::to_string(wynik.wprowadzone) + " z " +
                             std::to_string(wiersze) + ": " + ksiegi::PlanImportowania::komunikat(wynik));
  return czas / wiersze;
}

void porownaj(benchmark::State& state, bool sql, const char* co, int wiersze, double (*naWiersz)(int, bool)) {
  if (sql && !platform::testing::TestCompany::pgConninfo()) return state.SkipWithError("KSIEGI_PG not set");
  double maly = 0;
  double duzy = 0;
  try {
    for (auto _ : state) {
      maly = naWiersz(wiersze / 10, sql);
      duzy = naWiersz(wiersze, sql);
    }
  } catch (const std::exception& e) {
    return platform::testing::ZlamanaGranica(state, e.what());
  }
  state.counters["ms_na_wiersz_mniej"] = maly * 1000;
  state.counters["ms_na_wiersz_wiecej"] = duzy * 1000;
  state.counters["stosunek"] = duzy / maly;
  std::fprintf(stderr, "%s: %s %.3f ms a row of %d, %.3f ms of %d\n", sql ? "sql" : "foldery", co,
               maly * 1000, wiersze / 10, duzy * 1000, wiersze);
  if (duzy > maly * 1.5)
    platform::testing::ZlamanaGranica(state, std::string(co) + ": the time per row grows");
}

void BM_Zapis(benchmark::State& state, bool sql) {
  porownaj(state, sql, "staging", gWiersze, naWierszZapisu);
}
void BM_Wprowadzanie(benchmark::State& state, bool sql) {
  porownaj(state, sql, "entering hidden", gWiersze / 10, naWierszWprowadzania);
}

BENCHMARK_CAPTURE(BM_Zapis, foldery, false)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Zapis, sql, true)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Wprowadzanie, foldery, false)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Wprowadzanie, sql, true)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  platform::testing::ProgramPomiarow program;
  program.opcja = [](std::string_view a) {
    if (a.rfind("--wiersze=", 0) != 0) return false;
    gWiersze = std::stoi(std::string(a.substr(10)));
    return gWiersze >= 10;
  };
  return platform::testing::GlownaPomiarow(argc, argv, program);
}
