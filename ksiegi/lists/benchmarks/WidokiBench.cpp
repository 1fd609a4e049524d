// The book and register views over a year of 10,000 and of 100,000 documents, on both backends
// (PostgreSQL when KSIEGI_PG is set): opening a view (its work table built, which the registers'
// benchmark bounds), a page up and the jump to its end fetch at most 160 rows of the table it lists, and
// send it the same statements for both sizes (no painted row numbered by a walk of the rows before it).
// A month chosen on the general register filters the year's register it holds: no build, the same bounds.
// Posting the entered documents: the statements per document stay flat and the time per document of the
// larger batch is within 1.5 times the smaller's. A broken bound fails the program (the journal's
// benchmark beside this one holds its main).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ksiegi/lists/benchmarks/Granice.h"
#include "ksiegi/lists/entered/PlanWpisow.h"
#include "ksiegi/lists/tax-book/PlanKgw.h"
#include "ksiegi/lists/tax-book/PlanKsiazki.h"
#include "ksiegi/lists/tax-book/PlanNajmu.h"
#include "ksiegi/lists/vat-registers/PlanEwidencjiUproszczonej.h"
#include "ksiegi/lists/vat-registers/PlanEwidencjiVat.h"
#include "ksiegi/lists/vat-registers/PlanRejestru.h"
#include "ksiegi/registers/lump-sum/EwidencjaNajmu.h"
#include "ksiegi/registers/tax-book/PodatkowaKsiegaPrzychodowIRozchodow.h"
#include "ksiegi/registers/vat/EwidencjaVat.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/StatementCounts.h"
#include "platform/data/dictionary/DZIENNIK.h"
#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"
#include "platform/services/UstawieniaFirmy.h"
#include "platform/testing/CzasProcesora.h"
#include "platform/testing/TestCompany.h"
#include "platform/ui/MainWindow.h"
#include "platform/ui/PROSTAPRZEGLADARKA.h"
#include "podstawy/documents/Ewidencje.h"

namespace ksiegi {
namespace {

using benchmarki::Sprawdz;
using platform::Date;
using platform::Decimal;
using platform::testing::Backend;

constexpr long long kWierszyNaWidok = 160;

// A year of documents: sales and purchases in the VAT registers, income and costs in the book, every
// tenth a rental income; in the journal, or being entered (their UIDs after a prefix of their own). The
// journal's column handles serve both tables, which share these columns.
void dopisz(const char* tabela, int dokumenty, const std::string& prefiks = "U") {
  namespace K = kolumny::DZIENNIK;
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
    platform::RecUnlock();
  }
  transakcja.commit();
}

struct Widok {
  const char* nazwa;
  std::function<std::shared_ptr<platform::Plan>()> otworz;
  // The view's build of its work table alone, as it opens (the registers' benchmark's): its statements
  // and rows are not the view's. Nothing for a view of a stored table.
  std::function<int()> buduj;
  // Another month shown, where the view only filters what it holds (no build): nothing for the others.
  std::function<void(platform::Plan&)> miesiac;
};

int marzec(const char* typ) {
  return EwidencjaVat::otworz(Date::fromYmd(2024, 3, 1), Date::fromYmd(2024, 3, 31), std::nullopt,
                              std::nullopt, typ);
}

int ksiegaMarca() {
  return PodatkowaKsiegaPrzychodowIRozchodow::otworz(Date::fromYmd(2024, 3, 1), Date::fromYmd(2024, 3, 31));
}

template <typename Okno>
std::shared_ptr<platform::Plan> otwarte() {
  auto okno = std::make_shared<Okno>();
  okno->init();
  return okno;
}

const std::vector<Widok>& widoki() {
  static const std::vector<Widok> w = {
      {"PlanRejestru", otwarte<PlanRejestru>, [] { return EwidencjaVat::otworz(); },
       [](platform::Plan& p) { dynamic_cast<PlanRejestru&>(p).filtruj(4, false); }},
      {"PlanEwidencjiVATSprzedazy",
       otwarte<PlanEwidencjiVATSprzedazy>,
       [] { return marzec(EwidencjaVat::kSprzedazy); },
       {}},
      {"PlanEwidencjiVatZakupow",
       otwarte<PlanEwidencjiVatZakupow>,
       [] { return marzec(EwidencjaVat::kZakupow); },
       {}},
      {"PlanEwidencjiUproszczonej", otwarte<PlanEwidencjiUproszczonej>, {}, {}},
      {"PlanKsiazki", otwarte<PlanKsiazki>, ksiegaMarca, {}},
      {"PlanKgw", otwarte<PlanKgw>, ksiegaMarca, {}},
      {"PlanNajmu",
       otwarte<PlanNajmu>,
       [] { return EwidencjaNajmu::otworz(Date::fromYmd(2024, 3, 1), Date::fromYmd(2024, 3, 31)); },
       {}},
      {"PlanWpisow", otwarte<PlanWpisow>, {}, {}},
  };
  return w;
}

// The statements each view sent the smaller year, by backend and view.
std::map<std::pair<int, std::string>, long long> g_instrukcje;

void Widoki(benchmark::State& state, Backend backend) {
  if (backend == Backend::Sql && !platform::testing::TestCompany::pgConninfo()) {
    state.SkipWithError("KSIEGI_PG nie jest ustawione");
    return;
  }
  const int dokumenty = static_cast<int>(state.range(0));
  platform::testing::TestCompany company(backend);
  auto& h = platform::host();
  h.oFirma = std::make_shared<platform::Firma>();
  h.oFirma->wVat = true;
  h.oFirma->pkpir = true;
  h.oUstawieniaFirmy = std::make_shared<platform::UstawieniaFirmy>();
  h.MiesiacKsiegowy = 3;
  podstawy::Ewidencje::EwidencjeAktywne = false;
  dopisz("DZIENNIK", dokumenty);
  dopisz("WPISY", dokumenty);
  for (auto _ : state) {
    for (const Widok& w : widoki()) {
      platform::data::StatementCounts budowa;
      if (w.buduj) {
        const auto przedBudowa = platform::data::CountedStatements();
        const int obszar = w.buduj();
        budowa = platform::data::CountedStatements().since(przedBudowa);
        platform::Wybierz(obszar);
        platform::ZamknijZbior();
      }
      const auto przed = platform::data::CountedStatements();
      auto okno = w.otworz();
      auto& przegladarka = *okno->Przegladarka;
      benchmark::DoNotOptimize(przegladarka.rows().size());
      przegladarka.pageUp();
      benchmark::DoNotOptimize(przegladarka.rows().size());
      przegladarka.skoczNaKoniec();
      benchmark::DoNotOptimize(przegladarka.rows().size());
      const auto ile = platform::data::CountedStatements().since(przed);
      const std::string tabela = platform::Upper(przegladarka.table());  // as the counts name it
      // The work table's rows written by its build are the registers' benchmark's.
      const long long instrukcje =
          ile.sent(tabela) - ile.sent(tabela, platform::data::StatementKind::Insert) -
          (budowa.sent(tabela) - budowa.sent(tabela, platform::data::StatementKind::Insert));
      const long long wiersze = ile.fetched(tabela) - budowa.fetched(tabela);
      state.counters[std::string(w.nazwa) + "_statements"] = static_cast<double>(instrukcje);
      state.counters[std::string(w.nazwa) + "_rows_fetched"] = static_cast<double>(wiersze);
      std::cerr << w.nazwa << " over " << dokumenty << " documents: " << instrukcje << " statements, "
                << wiersze << " rows fetched\n";
      Sprawdz(state, (std::string(w.nazwa) + ": rows fetched to open, page and jump").c_str(), wiersze,
              kWierszyNaWidok);
      const auto klucz = std::make_pair(static_cast<int>(backend), std::string(w.nazwa));
      if (const auto mniejszy = g_instrukcje.find(klucz); mniejszy != g_instrukcje.end()) {
        Sprawdz(state, (std::string(w.nazwa) + ": statements beyond the smaller year's").c_str(),
                std::abs(instrukcje - mniejszy->second), 0);
      } else {
        g_instrukcje[klucz] = instrukcje;
      }
      if (w.miesiac) {
        // April in place of March: the rows filtered anew, the register not built again.
        const auto przedMiesiacem = platform::data::CountedStatements();
        w.miesiac(*okno);
        benchmark::DoNotOptimize(przegladarka.rows().size());
        const auto m = platform::data::CountedStatements().since(przedMiesiacem);
        const std::string nazwa = std::string(w.nazwa) + " month change";
        std::cerr << nazwa << " over " << dokumenty << " documents: " << m.sent(tabela) << " statements, "
                  << m.fetched(tabela) << " rows fetched\n";
        Sprawdz(state, (nazwa + ": rows written (a build)").c_str(),
                m.sent(tabela, platform::data::StatementKind::Insert), 0);
        Sprawdz(state, (nazwa + ": rows fetched").c_str(), m.fetched(tabela), kWierszyNaWidok);
        const auto kluczMiesiaca = std::make_pair(static_cast<int>(backend), nazwa);
        if (const auto mniejszy = g_instrukcje.find(kluczMiesiaca); mniejszy != g_instrukcje.end()) {
          Sprawdz(state, (nazwa + ": statements beyond the smaller year's").c_str(),
                  std::abs(m.sent(tabela) - mniejszy->second), 0);
        } else {
          g_instrukcje[kluczMiesiaca] = m.sent(tabela);
        }
      }
      okno->destroy();
      platform::GOkno().closeAll();
    }
  }
}

// Posting 10,000 entered documents into a year of 10,000 and of 100,000: by backend, the smaller year's.
struct Ksiegowanie {
  double instrukcjiNaDokument = 0;
  double sekundNaDokument = 0;
};
std::map<int, Ksiegowanie> g_ksiegowanie;
constexpr int kKsiegowanych = 10000;

void Posting(benchmark::State& state, Backend backend) {
  if (backend == Backend::Sql && !platform::testing::TestCompany::pgConninfo()) {
    state.SkipWithError("KSIEGI_PG nie jest ustawione");
    return;
  }
  platform::testing::TestCompany company(backend);
  if (backend == Backend::Sql) platform::testing::CzasProcesora::liczSerwerFirmy();
  auto& h = platform::host();
  h.oFirma = std::make_shared<platform::Firma>();
  h.oFirma->wVat = true;
  h.oUstawieniaFirmy = std::make_shared<platform::UstawieniaFirmy>();
  h.MiesiacKsiegowy = 3;
  podstawy::Ewidencje::EwidencjeAktywne = false;
  dopisz("DZIENNIK", static_cast<int>(state.range(0)));
  dopisz("WPISY", kKsiegowanych, "W");
  Ksiegowanie run;
  long long pozostalo = 0;
  for (auto _ : state) {
    auto plan = otwarte<PlanWpisow>();
    auto& wpisy = dynamic_cast<PlanWpisow&>(*plan);
    const auto przed = platform::data::CountedStatements();
    const platform::testing::CzasProcesora start;
    wpisy.ksiegujDokumenty(".T.", true);
    run.sekundNaDokument = start.sekundy() / kKsiegowanych;
    const auto ile = platform::data::CountedStatements().since(przed);
    run.instrukcjiNaDokument = static_cast<double>(ile.sent("DZIENNIK") + ile.sent("WPISY")) / kKsiegowanych;
    platform::KontekstZbioru obszar;
    platform::Wybierz(wpisy.WorkSpace);
    platform::GoTop();
    pozostalo = platform::Eof() ? 0 : 1;
    plan->destroy();
    platform::GOkno().closeAll();
  }
  state.counters["statements_per_document"] = run.instrukcjiNaDokument;
  state.counters["microseconds_per_document"] = 1e6 * run.sekundNaDokument;
  Sprawdz(state, "documents left unposted", pozostalo, 0);
  const int klucz = static_cast<int>(backend);
  if (const auto mniejszy = g_ksiegowanie.find(klucz); mniejszy != g_ksiegowanie.end()) {
    Sprawdz(state, "time per document, in thousandths of the smaller year's",
            static_cast<long long>(1000 * run.sekundNaDokument / mniejszy->second.sekundNaDokument), 1500);
    Sprawdz(state, "statements per document beyond the smaller year's, in thousandths",
            static_cast<long long>(1000 * (run.instrukcjiNaDokument - mniejszy->second.instrukcjiNaDokument)),
            10);
  } else {
    g_ksiegowanie[klucz] = run;
  }
}

void BM_Views_YearFolders(benchmark::State& state) { Widoki(state, Backend::YearFolders); }
void BM_Views_Postgres(benchmark::State& state) { Widoki(state, Backend::Sql); }
BENCHMARK(BM_Views_YearFolders)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Views_Postgres)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
void BM_Posting_YearFolders(benchmark::State& state) { Posting(state, Backend::YearFolders); }
void BM_Posting_Postgres(benchmark::State& state) { Posting(state, Backend::Sql); }
BENCHMARK(BM_Posting_YearFolders)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Posting_Postgres)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace ksiegi
