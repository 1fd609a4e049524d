// The book, register and lump-sum views over a year of 10,000 and of 100,000 documents, on both
// backends (PostgreSQL when KSIEGI_PG is set): opening a view (its work table built, which the registers'
// benchmark bounds), a page up and the jump to its end fetch at most 160 rows of the table it lists, and
// send it the same statements for both sizes (no painted row numbered by a walk of the rows before it).
// A month chosen on the general register filters the year's register it holds: no build, the same bounds.
// The simplified records build their table in one walk of the journal.
// Posting 10,000 entered documents into each year, in alternating turns: the statements per document
// stay flat and the median time per document of the larger year is within 1.5 times the smaller's. A
// broken bound fails the program (the journal's benchmark beside this one holds its main).
#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "ksiegi/lists/benchmarks/RokWidokow.h"
#include "ksiegi/lists/entered/PlanWpisow.h"
#include "ksiegi/lists/lump-sum/PlanKasowyPIT.h"
#include "ksiegi/lists/lump-sum/PlanRyczaltu.h"
#include "ksiegi/lists/tax-book/PlanKgw.h"
#include "ksiegi/lists/tax-book/PlanKsiazki.h"
#include "ksiegi/lists/tax-book/PlanNajmu.h"
#include "ksiegi/lists/vat-registers/PlanEwidencjiUproszczonej.h"
#include "ksiegi/lists/vat-registers/PlanEwidencjiVat.h"
#include "ksiegi/lists/vat-registers/PlanRejestru.h"
#include "ksiegi/registers/lump-sum/EwidencjaNajmu.h"
#include "ksiegi/registers/lump-sum/EwidencjaPrzychodow.h"
#include "ksiegi/registers/tax-book/EwidencjaFakturDokumentujacychPrzychodyRozliczaneMetodaKasowa.h"
#include "ksiegi/registers/tax-book/PodatkowaKsiegaPrzychodowIRozchodow.h"
#include "ksiegi/registers/vat/EwidencjaVat.h"
#include "platform/core/Text.h"
#include "platform/data/StatementCounts.h"
#include "platform/testing/CzasProcesora.h"
#include "platform/testing/TestCompany.h"
#include "platform/testing/Tury.h"
#include "platform/ui/MainWindow.h"
#include "platform/ui/PROSTAPRZEGLADARKA.h"

namespace ksiegi {
namespace {

using platform::Date;
using platform::testing::Backend;
using platform::testing::SprawdzGranice;

using benchmarki::dopisz;
using benchmarki::FirmaWidokow;
using benchmarki::kWierszyNaWidok;
using benchmarki::otwarte;
using benchmarki::TakSamoJakMniejszy;
using platform::testing::Dostepny;

struct Widok {
  const char* nazwa;
  std::function<std::shared_ptr<platform::Plan>()> otworz;
  // The view's build of its work table alone, as it opens (the registers' benchmark's): its statements
  // and rows are not the view's. Nothing for a view of a stored table.
  std::function<int()> buduj;
  // Another month shown, where the view only filters what it holds (no build): nothing for the others.
  std::function<void(platform::Plan&)> miesiac;
  // The view builds its own table from the journal as it opens: one walk of the year's documents.
  bool przegladDziennika = false;
  // The work table the view lists where its browser was declared over another of the same columns.
  const char* tabela = nullptr;
};

int marzec(const char* typ) {
  return EwidencjaVat::otworz(Date::fromYmd(2024, 3, 1), Date::fromYmd(2024, 3, 31), std::nullopt,
                              std::nullopt, typ);
}

int ksiegaMarca() {
  return PodatkowaKsiegaPrzychodowIRozchodow::otworz(Date::fromYmd(2024, 3, 1), Date::fromYmd(2024, 3, 31));
}

const std::vector<Widok>& widokiKsiegi() {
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
      {"PlanEwidencjiUproszczonej", otwarte<PlanEwidencjiUproszczonej>, {}, {}, true},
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

const std::vector<Widok>& widokiRyczaltu() {
  static const std::vector<Widok> w = {
      {"PlanRyczaltu",
       otwarte<PlanRyczaltu>,
       [] { return EwidencjaPrzychodow::otworz(Date::fromYmd(2024, 3, 1), Date::fromYmd(2024, 3, 31)); },
       {},
       false,
       "EP"},
      {"PlanKasowyPIT",
       otwarte<PlanKasowyPIT>,
       [] {
         return EwidencjaFakturDokumentujacychPrzychodyRozliczaneMetodaKasowa::otworz(
             Date::fromYmd(2024, 3, 1), Date::fromYmd(2024, 3, 31));
       },
       {}},
  };
  return w;
}

// What a walk of the year's journal fetches beyond its documents (the years around it asked for).
constexpr long long kPozaRokiem = 16;

// Every tenth sale an invoice whose income is settled by the cash method.
void kasowa(int i) {
  if (i % 10 != 4 || i / 12 % 3 != 0) return;
  platform::FieldPut(kolumny::DZIENNIK::KAS_PIT, true);
  platform::FieldPut(kolumny::DZIENNIK::ROZL_TYP, 1);
}

void Widoki(benchmark::State& state, Backend backend, const std::vector<Widok>& widoki, bool lumpSum) {
  if (!Dostepny(state, backend)) return;
  const int dokumenty = static_cast<int>(state.range(0));
  const FirmaWidokow firma(backend);
  if (lumpSum) firma.ryczalt();
  dopisz("DZIENNIK", dokumenty, "U", lumpSum ? kasowa : std::function<void(int)>());
  if (!lumpSum) dopisz("WPISY", dokumenty);
  for (auto _ : state) {
    for (const Widok& w : widoki) {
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
      const std::string tabela = platform::Upper(w.tabela ? w.tabela : przegladarka.table());  // as counted
      // The work table's rows written by its build are the registers' benchmark's.
      const long long instrukcje =
          ile.sent(tabela) - ile.sent(tabela, platform::data::StatementKind::Insert) -
          (budowa.sent(tabela) - budowa.sent(tabela, platform::data::StatementKind::Insert));
      const long long wiersze = ile.fetched(tabela) - budowa.fetched(tabela);
      state.counters[std::string(w.nazwa) + "_statements"] = static_cast<double>(instrukcje);
      state.counters[std::string(w.nazwa) + "_rows_fetched"] = static_cast<double>(wiersze);
      std::cerr << w.nazwa << " over " << dokumenty << " documents: " << instrukcje << " statements, "
                << wiersze << " rows fetched\n";
      SprawdzGranice(state, (std::string(w.nazwa) + ": rows fetched to open, page and jump").c_str(), wiersze,
                     kWierszyNaWidok);
      TakSamoJakMniejszy(state, backend, std::string(w.nazwa) + ": statements", instrukcje);
      if (w.przegladDziennika) {
        std::cerr << w.nazwa << " over " << dokumenty << " documents: " << ile.fetched("DZIENNIK")
                  << " journal rows fetched\n";
        SprawdzGranice(state,
                       (std::string(w.nazwa) + ": journal rows fetched beyond one walk of the year").c_str(),
                       ile.fetched("DZIENNIK"), dokumenty + kPozaRokiem);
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
        SprawdzGranice(state, (nazwa + ": rows written (a build)").c_str(),
                       m.sent(tabela, platform::data::StatementKind::Insert), 0);
        SprawdzGranice(state, (nazwa + ": rows fetched").c_str(), m.fetched(tabela), kWierszyNaWidok);
        TakSamoJakMniejszy(state, backend, nazwa + ": statements", m.sent(tabela));
      }
      okno->destroy();
      platform::GOkno().closeAll();
    }
  }
}

// Posting entered documents into a year of 10,000 and of 100,000 documents, two companies of one run
// with 10,000 documents entered in each: a month's documents a turn in each company (kTury months), the
// larger first in every other turn, so that a change of load falls on both; the median of the turns'
// ratios of the CPU time per document (the program's and its server's) is compared.
constexpr int kWpisanych = 10000;
constexpr int kTury = 6;

// The documents dopisz gives that month of the year, of that many.
int wMiesiacu(int dokumenty, int miesiac) {
  int n = 0;
  for (int i = 0; i < dokumenty; ++i) n += i % 12 + 1 == miesiac;
  return n;
}

// The two companies, the smaller year's (0) and the larger's (1), each with its documents entered and its
// list of them open; host() on one of them at a time.
class DwaLata {
 public:
  explicit DwaLata(Backend backend)
      : firma_(backend),
        sql_(backend == Backend::Sql),
        katalogi_{platform::host().KatalogKorzenia, firma_.drugaFirma()} {
    for (const int i : {0, 1}) {
      wejdzDo(i);
      dopisz("DZIENNIK", kLata[i]);
      dopisz("WPISY", kWpisanych, "W");
      listy_[i] = otwarte<PlanWpisow>();
    }
  }
  ~DwaLata() {
    for (const int i : {0, 1}) {  // each list closed in its own company
      wejdzDo(i);
      listy_[i]->destroy();
    }
    platform::GOkno().closeAll();
  }
  DwaLata(const DwaLata&) = delete;
  DwaLata& operator=(const DwaLata&) = delete;

  static constexpr std::array<int, 2> kLata = {10000, 100000};

  // host() on the company (on PostgreSQL its server is the one counted); its list of entered documents.
  PlanWpisow& wejdz(int i) {
    wejdzDo(i);
    return dynamic_cast<PlanWpisow&>(*listy_[i]);
  }

 private:
  void wejdzDo(int i) { platform::testing::EnterCompany(katalogi_[i], sql_); }

  FirmaWidokow firma_;
  bool sql_;
  std::array<std::string, 2> katalogi_;
  std::array<std::shared_ptr<platform::Plan>, 2> listy_;
};

void Posting(benchmark::State& state, Backend backend) {
  if (!Dostepny(state, backend)) return;
  platform::testing::Tury tury;
  std::array<long long, 2> instrukcje = {0, 0}, pozostalo = {0, 0};
  int zaksiegowane = 0;  // in each company
  for (auto _ : state) {
    DwaLata lata(backend);
    std::array<int, 2> miesiac = {1, 1};
    const auto tura = [&](int i) {
      auto& wpisy = lata.wejdz(i);
      const int m = miesiac[i]++;
      const auto przed = platform::data::CountedStatements();
      const platform::testing::CzasProcesora start;
      wpisy.ksiegujDokumenty("MIES_KS == " + std::to_string(m), true);
      const double sekundy = start.sekundy();
      const auto ile = platform::data::CountedStatements().since(przed);
      instrukcje[i] += ile.sent("DZIENNIK") + ile.sent("WPISY");
      return sekundy / wMiesiacu(kWpisanych, m);
    };
    tury = platform::testing::Tury::zmierz(
        kTury, [&] { return tura(1); }, [&] { return tura(0); });
    for (const int i : {0, 1}) {  // the months posted are gone from the entered documents
      const platform::KontekstZbioru obszar;
      platform::Wybierz(lata.wejdz(i).WorkSpace);
      for (platform::GoTop(); !platform::Eof(); platform::Skip(1))
        pozostalo[i] += platform::FieldN(kolumny::DZIENNIK::MIES_KS) <= platform::Decimal(kTury);
    }
  }
  for (int m = 1; m <= kTury; ++m) zaksiegowane += wMiesiacu(kWpisanych, m);
  const double stosunek = tury.stosunek();
  const double naDokumentMaly = static_cast<double>(instrukcje[0]) / zaksiegowane;
  const double naDokumentDuzy = static_cast<double>(instrukcje[1]) / zaksiegowane;
  state.counters["ratio_per_document"] = stosunek;
  state.counters["statements_per_document_10000"] = naDokumentMaly;
  state.counters["statements_per_document_100000"] = naDokumentDuzy;
  std::cerr << "posting " << zaksiegowane
            << " documents (a month a turn) into a year of 100,000 / of 10,000, "
            << "the median of " << kTury << " turns: " << stosunek << "x (≤ 1.5x); last turn "
            << 1e6 * tury.licznik.back() << " us a document / " << 1e6 * tury.mianownik.back()
            << " us; statements " << naDokumentMaly << " and " << naDokumentDuzy << " a document\n";
  SprawdzGranice(state, "documents left unposted", pozostalo[0] + pozostalo[1], 0);
  SprawdzGranice(state, "time per document in the larger year, in thousandths of the smaller's",
                 static_cast<long long>(1000 * stosunek), 1500);
  SprawdzGranice(state, "statements per document beyond the smaller year's, in thousandths",
                 static_cast<long long>(1000 * (naDokumentDuzy - naDokumentMaly)), 10);
}

void BM_Views_YearFolders(benchmark::State& state) {
  Widoki(state, Backend::YearFolders, widokiKsiegi(), false);
}
void BM_Views_Postgres(benchmark::State& state) { Widoki(state, Backend::Sql, widokiKsiegi(), false); }
BENCHMARK(BM_Views_YearFolders)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Views_Postgres)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
void BM_LumpSumViews_YearFolders(benchmark::State& state) {
  Widoki(state, Backend::YearFolders, widokiRyczaltu(), true);
}
void BM_LumpSumViews_Postgres(benchmark::State& state) {
  Widoki(state, Backend::Sql, widokiRyczaltu(), true);
}
BENCHMARK(BM_LumpSumViews_YearFolders)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_LumpSumViews_Postgres)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
void BM_Posting_YearFolders(benchmark::State& state) { Posting(state, Backend::YearFolders); }
void BM_Posting_Postgres(benchmark::State& state) { Posting(state, Backend::Sql); }
BENCHMARK(BM_Posting_YearFolders)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Posting_Postgres)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace ksiegi
