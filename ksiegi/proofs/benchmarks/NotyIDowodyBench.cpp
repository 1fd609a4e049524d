// Accounting notes, correction notes and internal proofs over a year of 10,000 and of 100,000 of each,
// on both backends (PostgreSQL when KSIEGI_PG is set): each list opens, pages up and jumps to its end
// fetching at most 160 rows of its table, with the same statements at both sizes; a move of the cursor
// reads the items of the row under it in one query; each numbering answers in one statement at any
// size. A broken bound fails the program.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "ksiegi/notes/NumeracjaNotKorygujacych.h"
#include "ksiegi/notes/NumeracjaNotKsiegowych.h"
#include "ksiegi/notes/PlanNotKorygujacych.h"
#include "ksiegi/notes/PlanNotKsiegowych.h"
#include "ksiegi/notes/dictionary/NKS.h"
#include "ksiegi/notes/dictionary/NKST.h"
#include "ksiegi/notes/dictionary/NOTY.h"
#include "ksiegi/proofs/NumeracjaDowodowWewnetrznych.h"
#include "ksiegi/proofs/dictionary/DWT.h"
#include "ksiegi/proofs/windows/PlanDowodowWewnetrznych.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/StatementCounts.h"
#include "platform/data/dictionary/DW.h"
#include "platform/testing/PomiarInstrukcji.h"
#include "platform/testing/TestCompany.h"
#include "platform/testing/UruchomPomiary.h"
#include "platform/ui/MainWindow.h"
#include "platform/ui/PROSTAPRZEGLADARKA.h"

namespace ksiegi {
namespace {

using platform::Date;
using platform::Decimal;
using platform::testing::Backend;
using platform::testing::JakWMniejszym;
using platform::testing::SprawdzGranice;
using platform::testing::StronaWyzejIKoniec;

constexpr long long kWierszyNaWidok = 160;
constexpr int kRuchow = 10;                       // cursor moves whose item queries are counted
constexpr int kNajwiecejNotKorygujacych = 99990;  // NOTY's number has five digits

// A year's documents, in months 1 to 12, each month numbered from 1, two items each; correction notes
// numbered within the year.
void dopisz(int dokumentow) {
  platform::Transakcja transakcja;
  const auto naglowki = [dokumentow](const char* tabela, const platform::Column& miesiac,
                                     const platform::Column& numer, const platform::Column& data,
                                     const platform::Column& razem) {
    platform::KontekstZbioru obszar;
    obszar.otworz(tabela);
    for (int i = 0; i < dokumentow; ++i) {
      platform::RecAppend(true);
      platform::FieldPut(miesiac, i % 12 + 1);
      platform::FieldPut(numer, i / 12 + 1);
      platform::FieldPut(data, Date::fromYmd(2024, i % 12 + 1, 1 + i % 28));
      platform::FieldPut(razem, Decimal::fromUnits(1000 + i % 500, 2));
      platform::RecUnlock();
    }
  };
  const auto pozycje = [dokumentow](const char* tabela, const platform::Column& miesiac,
                                    const platform::Column& numer, const platform::Column& nazwa,
                                    const platform::Column& cena) {
    platform::KontekstZbioru obszar;
    obszar.otworz(tabela);
    for (int i = 0; i < dokumentow; ++i) {
      for (int p = 0; p < 2; ++p) {
        platform::RecAppend(true);
        platform::FieldPut(miesiac, i % 12 + 1);
        platform::FieldPut(numer, i / 12 + 1);
        platform::FieldPut(nazwa, "Pozycja " + std::to_string(p + 1));
        platform::FieldPut(cena, Decimal::fromUnits(500 + i % 250, 2));
        platform::RecUnlock();
      }
    }
  };
  namespace n = kolumny::NKS;
  namespace nt = kolumny::NKST;
  namespace d = kolumny::DW;
  namespace dt = kolumny::DWT;
  naglowki("NKS", n::MIESIAC, n::NUMER, n::DATA, n::RAZEM);
  pozycje("NKST", nt::MIESIAC, nt::NUMER, nt::NAZWA, nt::CENA);
  naglowki("DW", d::MIESIAC, d::NUMER, d::DATA, d::RAZEM);
  pozycje("DWT", dt::MIESIAC, dt::NUMER, dt::NAZWA, dt::CENA);
  platform::KontekstZbioru noty;
  noty.otworz("NOTY");
  for (int i = 0; i < std::min(dokumentow, kNajwiecejNotKorygujacych); ++i) {
    platform::RecAppend(true);
    platform::FieldPut(kolumny::NOTY::NUMER, i + 1);
    platform::FieldPut(kolumny::NOTY::DATA, Date::fromYmd(2024, i % 12 + 1, 1 + i % 28));
    platform::FieldPut(kolumny::NOTY::NAZWA_SKR, std::string("ALFA"));
    platform::FieldPut(kolumny::NOTY::FAKTURA, "FV/" + std::to_string(i));
    platform::RecUnlock();
  }
  transakcja.commit();
}

struct Lista {
  const char* nazwa;
  const char* pozycje;  // the table of the items shown under the cursor's row; none: no items
  std::function<std::shared_ptr<platform::Plan>()> otworz;
};

template <typename Okno>
std::shared_ptr<platform::Plan> otwarta() {
  auto okno = std::make_shared<Okno>();
  if (!okno->init()) return nullptr;
  return okno;
}

const std::vector<Lista>& listy() {
  static const std::vector<Lista> l = {{"PlanNotKsiegowych", "NKST", otwarta<PlanNotKsiegowych>},
                                       {"PlanNotKorygujacych", nullptr, otwarta<PlanNotKorygujacych>},
                                       {"PlanDowodowWewnetrznych", "DWT", otwarta<PlanDowodowWewnetrznych>}};
  return l;
}

struct Numeracja {
  const char* nazwa;
  const char* tabela;
  std::function<int()> numer;
};

const std::vector<Numeracja>& numeracje() {
  static const std::vector<Numeracja> n = {
      {"notes' next free", "NKS", [] { return NumeracjaNotKsiegowych::kolejnyWolny(2024, 3); }},
      {"notes' first free", "NKS", [] { return NumeracjaNotKsiegowych::pierwszyWolny(2024, 3); }},
      {"proofs' next free", "DW", [] { return NumeracjaDowodowWewnetrznych::kolejnyWolny(2024, 3); }},
      {"proofs' first free", "DW", [] { return NumeracjaDowodowWewnetrznych::pierwszyWolny(2024, 3); }},
      {"correction notes' next", "NOTY", [] { return NumeracjaNotKorygujacych::kolejnyWolny(2024); }}};
  return n;
}

void NotyIDowody(benchmark::State& state, Backend backend) {
  const auto firma = platform::testing::FirmaPomiaru(state, backend);
  if (!firma) return;
  const int dokumentow = static_cast<int>(state.range(0));
  dopisz(dokumentow);
  for (auto _ : state) {
    for (const Lista& l : listy()) {
      const std::string nazwa = l.nazwa;
      auto przed = platform::data::CountedStatements();
      auto okno = l.otworz();
      if (!okno) {
        platform::testing::ZlamanaGranica(state, nazwa + " did not open");
        return;
      }
      auto& p = *okno->Przegladarka;
      StronaWyzejIKoniec(p);
      auto ile = platform::data::CountedStatements().since(przed);
      const std::string tabela = platform::Upper(p.table());
      std::cerr << nazwa << " over " << dokumentow << " documents: " << ile.sent(tabela) << " statements, "
                << ile.fetched(tabela) << " rows fetched";
      SprawdzGranice(state, nazwa + ": rows fetched to open, page and jump", ile.fetched(tabela),
                     kWierszyNaWidok);
      JakWMniejszym(state, backend, nazwa, tabela, ile.sent(tabela));
      if (l.pozycje) {
        JakWMniejszym(state, backend, nazwa, l.pozycje, ile.sent(l.pozycje));
        // Moves up the list: the items of each row reached read in one query.
        przed = platform::data::CountedStatements();
        for (int i = 0; i < kRuchow; ++i) p.up();
        ile = platform::data::CountedStatements().since(przed);
        std::cerr << "; " << kRuchow << " cursor moves: " << ile.sent(l.pozycje) << " statements of "
                  << l.pozycje << ", " << ile.fetched(tabela) << " rows of " << tabela << " fetched";
        SprawdzGranice(state,
                       nazwa + ": statements of the items per " + std::to_string(kRuchow) + " cursor moves",
                       ile.sent(l.pozycje), kRuchow);
      }
      std::cerr << "\n";
      okno->destroy();
      platform::GOkno().closeAll();
    }
    for (const Numeracja& n : numeracje()) {
      const auto przed = platform::data::CountedStatements();
      const int numer = n.numer();
      const auto ile = platform::data::CountedStatements().since(przed);
      std::cerr << n.nazwa << " number over " << dokumentow << " documents: " << numer << ", "
                << ile.sent(n.tabela) << " statements\n";
      SprawdzGranice(state, std::string(n.nazwa) + " number: statements", ile.sent(n.tabela), 1);
      SprawdzGranice(state, std::string(n.nazwa) + " number: statements of any table", ile.sent(), 1);
    }
  }
}

void BM_NotyIDowody_YearFolders(benchmark::State& state) { NotyIDowody(state, Backend::YearFolders); }
void BM_NotyIDowody_Postgres(benchmark::State& state) { NotyIDowody(state, Backend::Sql); }
BENCHMARK(BM_NotyIDowody_YearFolders)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_NotyIDowody_Postgres)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace ksiegi

int main(int argc, char** argv) { return platform::testing::GlownaPomiarow(argc, argv); }
