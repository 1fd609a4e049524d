// The tax book with its two totals over a year of 10,000 and of 100,000 documents in the year folders (1,000
// and 10,000 on the server; --dokumenty=N for the larger year), beside the query that sums the same book
// columns by booking month and the floor of the same run (the layer walking the journal's rows and writing
// as many into the book's work table):
// - both totals (detailed and compact) of the year equal the query's sums;
// - both totals taken in one context build the year's book once: their time stays within a multiple of
//   one floor, their statements within a constant and a few per thousand documents (the walk's fetches;
//   none per document); both stay the same for both sizes, and the time per document of the larger year
//   is at most twice the smaller's;
// - the year's whole book stays within a multiple of the floor, inserting one work row a document and
//   sending a constant number of other statements;
// - December's book under continuous numbering walks the year at most twice;
// - with the persistent book numbers on, a second build writes nothing, and the statements reading
//   rows in a whole build stay within the totals' bound (no query per document or payment).
// A broken bound fails the program.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ksiegi/dictionary/PKPIR.h"
#include "ksiegi/registers/PodatkowaKsiegaPrzychodowIRozchodow.h"
#include "ksiegi/registers/PodatkowaKsiegaPrzychodowIRozchodowSumyKompaktoweObliczenia.h"
#include "ksiegi/registers/PodatkowaKsiegaPrzychodowIRozchodowSumyObliczenia.h"
#include "ksiegi/registers/benchmarks/Pomiary.h"
#include "platform/data/DataLayer.h"
#include "platform/data/StatementCounts.h"
#include "platform/data/dictionary/DZIENNIK.h"
#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"
#include "platform/services/UstawieniaFirmy.h"
#include "platform/testing/TestCompany.h"
#include "podstawy/documents/Ewidencje.h"
#include "platform/testing/CzasProcesora.h"

namespace ksiegi {
namespace {

namespace K = kolumny::DZIENNIK;
using platform::Decimal;
using platform::testing::Backend;

void Check(benchmark::State& state, const std::string& what, long long value, long long bound) {
  if (value <= bound) return;
  pomiary::zlamane(state, what + ": " + std::to_string(value) + " > " + std::to_string(bound));
}

// The book columns the documents use, each carried in its own field.
constexpr std::array<int, 7> kKolumny{7, 8, 10, 11, 13, 14, 16};
const std::array<const platform::Column*, 7> kPola{&K::K_7, &K::K_8, &K::K_10, &K::K_11, &K::K_13, &K::K_14, &K::K_16};

// A company with `rows` book documents of 2024 spread over the months and columns.
std::unique_ptr<platform::testing::TestCompany> Company(Backend backend, int rows) {
  auto company = std::make_unique<platform::testing::TestCompany>(backend);
  if (backend == Backend::Sql) platform::testing::CzasProcesora::liczSerwerFirmy();
  company->createCompanyRecord();
  company->createCompanySettings();
  auto& h = platform::host();
  h.MiesiacKsiegowy = 12;
  h.TypNumeracji = 0;
  podstawy::Ewidencje::EwidencjeAktywne = false;
  platform::OtworzZbior("DZIENNIK");
  {
    platform::Transakcja transaction;
    for (int n = 1; n <= rows; ++n) {
      const int miesiac = 1 + n % 12;
      const int dzien = 1 + n % 28;
      const size_t k = static_cast<size_t>(n) % kKolumny.size();
      const Decimal kwota = Decimal::fromUnits(1000 + n % 9973, 2);
      platform::RecAppend(true);
      platform::FieldPut(K::UID, "U" + std::to_string(n));
      platform::FieldPut(K::NUMER_DOK, "FV " + std::to_string(n));
      platform::FieldPut(K::NAZWA_SKR, "KONTRAHENT" + std::to_string(n % 97));
      platform::FieldPut(K::DATA, platform::Date::fromYmd(2024, miesiac, dzien));
      platform::FieldPut(K::MIES_KS, miesiac);
      platform::FieldPut(K::DZIEN, dzien);
      platform::FieldPut(K::KSIEGA, kKolumny[k]);
      platform::FieldPut(*kPola[k], kwota);
      platform::FieldPut(K::BRUTTO, kwota);
      platform::RecUnlock();
    }
    transaction.commit();
  }
  platform::ZamknijZbior();
  return company;
}

// The sums of the book columns by booking month, as the engine sums them.
std::map<int, std::array<Decimal, 7>> SumyZapytania() {
  std::map<int, std::array<Decimal, 7>> sumy;
  platform::KontekstZbioru q;
  if (!q.zapytanie("SELECT MIES_KS, SUM(K_7) AS S0, SUM(K_8) AS S1, SUM(K_10) AS S2, SUM(K_11) AS S3, SUM(K_13) AS S4, "
                   "SUM(K_14) AS S5, SUM(K_16) AS S6 FROM DZIENNIK WHERE ROK={1} GROUP BY MIES_KS",
                   {2024}))
    return sumy;
  while (q.nastepny()) {
    auto& s = sumy[static_cast<int>(platform::FieldGet("MIES_KS").toInt())];
    for (size_t i = 0; i < s.size(); ++i) s[i] = platform::FieldGet("S" + std::to_string(i)).toNumber();
  }
  return sumy;
}

// The floor of one build of the book, timed in the same run: the layer walking the year's journal rows
// and reading their book columns, then writing as many rows into the book's work table in one
// transaction.
double Podloga(long long wiersze) {
  const platform::testing::CzasProcesora start;
  Decimal suma;
  {
    platform::KontekstZbioru dziennik;
    platform::OtworzZbior("DZIENNIK");
    platform::UstawPorzadek(0);
    for (platform::GoTop(); !platform::Eof(); platform::Skip(1))
      for (const platform::Column* p : kPola) suma += platform::FieldN(*p);
  }
  benchmark::DoNotOptimize(suma);
  const int obszar = platform::OtworzZbior("PKPiR");
  {
    platform::Transakcja transakcja;
    for (long long i = 0; i < wiersze; ++i) {
      platform::RecAppend();
      platform::FieldPut(kolumny::PKPIR::NR, i + 1);
      platform::FieldPut(kolumny::PKPIR::NUMER_DOK, "FV " + std::to_string(i));
      platform::FieldPut(kolumny::PKPIR::K_7, Decimal(100));
      platform::RecUnlock();
    }
    transakcja.commit();
  }
  platform::Wybierz(obszar);
  platform::ZamknijZbior();
  return start.sekundy();
}

// The bounds the two totals keep, with room for a loaded machine: their time as a multiple of one floor
// (the year's book built once, its rows summed as the journal is read; measured 0.5 to 0.7 in the year
// folders, 0.1 to 0.3 on the server, whose floor writes row by row; the room left is for a floor whose
// writes get cheaper), and their statements: a constant
// and, per thousand documents, the fetches of the walk (measured 32 and 120 in the year folders for
// 10,000 and 100,000 documents, 39 and 136 on the server for 1,000 and 100,000; a whole build's
// reading statements 53 for 20,000 documents in the year folders, 14 for 2,000 on the server).
struct Krotnosc {
  double foldery, serwer;
};
constexpr Krotnosc kKrotnoscKsiegi{2.5, 3};
// The whole book: measured 2.0 to 3.8 in the year folders (its walk in booking order and a copy of every
// row), 1.3 on the server.
constexpr Krotnosc kKrotnoscKsiazki{8, 6};
constexpr long long kStalychInstrukcji = 100;
constexpr long long kInstrukcjiNaTysiac = 4;

constexpr int kWiekszyRok = 100000;
constexpr int kWiekszyRokSerwera = 10000;

// By backend: the seconds and the statements per document of the smaller year.
std::map<int, std::pair<double, double>> g_perDocument;

void Totals(benchmark::State& state, Backend backend) {
  if (backend == Backend::Sql && !platform::testing::TestCompany::pgConninfo()) {
    state.SkipWithError("KSIEGI_PG nie jest ustawione");
    return;
  }
  // --dokumenty=N gives the larger year's size.
  const bool wiekszy = state.range(0) == (backend == Backend::Sql ? kWiekszyRokSerwera : kWiekszyRok);
  const int rows = wiekszy && pomiary::dokumenty() > 0 ? pomiary::dokumenty()
                                                                           : static_cast<int>(state.range(0));
  const auto company = Company(backend, rows);
  double book = 0, raw = 0;
  long long statements = 0;
  PodatkowaKsiegaPrzychodowIRozchodowSumyObliczenia sumy;
  std::map<int, std::array<Decimal, 7>> zapytanie;
  for (auto _ : state) {
    const auto before = platform::data::CountedStatements();
    const platform::testing::CzasProcesora start;
    // Both totals of one moment, as a caller showing both takes them: the year's book built once.
    PodatkowaKsiegaPrzychodowIRozchodow::rozpocznijKontekst();
    sumy.przygotuj(12);
    PodatkowaKsiegaPrzychodowIRozchodowSumyKompaktoweObliczenia kompaktowe;
    benchmark::DoNotOptimize(kompaktowe.przygotuj(12));
    PodatkowaKsiegaPrzychodowIRozchodow::zakonczKontekst();
    book = start.sekundy();
    const platform::testing::CzasProcesora middle;
    statements = platform::data::CountedStatements().since(before).sent();
    zapytanie = SumyZapytania();
    raw = middle.sekundy();
  }
  const double podloga = Podloga(rows);
  const double krotnosc = book / podloga;
  state.counters["book_and_totals_s"] = book;
  state.counters["query_s"] = raw;
  state.counters["floor_s"] = podloga;
  state.counters["multiple_of_floor"] = krotnosc;
  state.counters["statements"] = static_cast<double>(statements);
  state.counters["statements_per_document"] = static_cast<double>(statements) / rows;
  state.counters["us_per_document"] = 1e6 * book / rows;
  const double bound = backend == Backend::Sql ? kKrotnoscKsiegi.serwer : kKrotnoscKsiegi.foldery;
  Check(state, "the totals' time in hundredths of their floor", static_cast<long long>(100 * krotnosc),
        static_cast<long long>(100 * bound));
  Check(state, "statements beyond a constant, per thousand documents", 1000 * (statements - kStalychInstrukcji) / rows,
        kInstrukcjiNaTysiac);
  long long rozne = 0;
  for (int m = 1; m <= 12; ++m) {
    const auto& kwoty = sumy.aSumaPoszczegolnychMiesiecy.at(static_cast<size_t>(m) - 1).kwoty;
    for (size_t i = 0; i < kKolumny.size(); ++i)
      if (kwoty.at(static_cast<size_t>(kKolumny[i]) - 7) != zapytanie[m][i]) ++rozne;
  }
  Check(state, "month sums that differ from the query's", rozne, 0);
  const int key = static_cast<int>(backend);
  const double perDocument = book / rows;
  if (auto smaller = g_perDocument.find(key); smaller != g_perDocument.end()) {
    Check(state, "time per document, in thousandths of the smaller year's",
          static_cast<long long>(1000 * perDocument / smaller->second.first), 2000);
    Check(state, "statements per document, in thousandths of the smaller year's",
          static_cast<long long>(1000 * (static_cast<double>(statements) / rows) / smaller->second.second), 1100);
  }
  g_perDocument[key] = {perDocument, static_cast<double>(statements) / rows};
}

// December alone, then December under continuous numbering; then a second build of the year with the
// persistent numbers on. A walk of the year fetches every journal row of the year; the copy of a row into
// the book fetches a few rows more of its own, measured on December alone. What the continuous book
// fetches beyond its copies, in walks of the year, is at most two.
void Numbering(benchmark::State& state, Backend backend) {
  if (backend == Backend::Sql && !platform::testing::TestCompany::pgConninfo()) {
    state.SkipWithError("KSIEGI_PG nie jest ustawione");
    return;
  }
  const int rows = static_cast<int>(state.range(0));
  const auto company = Company(backend, rows);
  auto& h = platform::host();
  // The rows fetched from the journal by December's book, and the rows it copied.
  const auto grudzien = []() -> std::pair<long long, long long> {
    const auto before = platform::data::CountedStatements();
    const int obszar = PodatkowaKsiegaPrzychodowIRozchodow::otworz(platform::Date::fromYmd(2024, 12, 1),
                                                                   platform::Date::fromYmd(2024, 12, 31), {}, {}, {},
                                                                   true);
    const long long pobrane = platform::data::CountedStatements().since(before).fetched("DZIENNIK");
    platform::Wybierz(obszar);
    const long long skopiowane = platform::LastRec();
    platform::ZamknijZbior();
    return {pobrane, skopiowane};
  };
  double przejscia = 0;
  long long drugi = 0;
  long long odczyty = 0;  // the statements reading rows in the second build
  for (auto _ : state) {
    h.TypNumeracji = 0;
    const auto [sam, grudnia] = grudzien();
    const double naKopie = static_cast<double>(sam - rows) / static_cast<double>(std::max(grudnia, 1LL));
    h.TypNumeracji = 1;
    const auto [ciagly, wszystkie] = grudzien();
    // The continuous book copies every row of the year once: December's and the months' before.
    przejscia = (static_cast<double>(ciagly) - naKopie * rows) / rows;
    benchmark::DoNotOptimize(wszystkie);
    h.TypNumeracji = 0;
    h.oUstawieniaFirmy->ustaw("PKPIR_NR", true);
    const int rok = PodatkowaKsiegaPrzychodowIRozchodow::otworz({}, {}, {}, {}, {}, true);
    platform::Wybierz(rok);
    platform::ZamknijZbior();
    const auto before = platform::data::CountedStatements();
    const int znowu = PodatkowaKsiegaPrzychodowIRozchodow::otworz({}, {}, {}, {}, {}, true);
    const auto wyslane = platform::data::CountedStatements().since(before);
    drugi = wyslane.sent("DZIENNIK", platform::data::StatementKind::Update);
    odczyty = 0;
    for (const auto& [klucz, ile] : wyslane.statements)
      if (klucz.second == platform::data::StatementKind::Select || klucz.second == platform::data::StatementKind::Fetch)
        odczyty += ile;
    platform::Wybierz(znowu);
    platform::ZamknijZbior();
    h.oUstawieniaFirmy->ustaw("PKPIR_NR", false);
  }
  state.counters["december_continuous_walks"] = przejscia;
  state.counters["second_build_updates"] = static_cast<double>(drugi);
  Check(state, "walks of the year by December under continuous numbering, in tenths", static_cast<long long>(10 * przejscia), 20);
  Check(state, "journal rows written by a second build", drugi, 0);
  // Reading the year's book sends no statement per document: a constant and the walk's fetches.
  state.counters["second_build_reads"] = static_cast<double>(odczyty);
  Check(state, "statements reading rows in a whole build beyond a constant, per thousand documents",
        1000 * (odczyty - kStalychInstrukcji) / rows, kInstrukcjiNaTysiac);
}

// The year's whole book as its window and printout build it: its time as a multiple of the floor, the
// work rows it inserts (one a document at most) and its other statements (a constant and the walks'
// fetches: none per document).
void Book(benchmark::State& state, Backend backend) {
  if (backend == Backend::Sql && !platform::testing::TestCompany::pgConninfo()) {
    state.SkipWithError("KSIEGI_PG nie jest ustawione");
    return;
  }
  const int rows = static_cast<int>(state.range(0));
  const auto company = Company(backend, rows);
  double book = 0;
  long long wstawione = 0, inne = 0;
  for (auto _ : state) {
    const auto before = platform::data::CountedStatements();
    const platform::testing::CzasProcesora start;
    const int obszar = PodatkowaKsiegaPrzychodowIRozchodow::otworz({}, {}, {}, {}, {}, true);
    book = start.sekundy();
    const auto wyslane = platform::data::CountedStatements().since(before);
    wstawione = inne = 0;
    for (const auto& [klucz, ile] : wyslane.statements)
      (klucz.second == platform::data::StatementKind::Insert ? wstawione : inne) += ile;
    platform::Wybierz(obszar);
    if (platform::LastRec() != rows) pomiary::zlamane(state, "the book has not every document");
    platform::ZamknijZbior();
  }
  const double podloga = Podloga(rows);
  const double krotnosc = book / podloga;
  state.counters["book_s"] = book;
  state.counters["floor_s"] = podloga;
  state.counters["multiple_of_floor"] = krotnosc;
  state.counters["inserts"] = static_cast<double>(wstawione);
  state.counters["other_statements"] = static_cast<double>(inne);
  const double bound = backend == Backend::Sql ? kKrotnoscKsiazki.serwer : kKrotnoscKsiazki.foldery;
  Check(state, "the book's time in hundredths of its floor", static_cast<long long>(100 * krotnosc),
        static_cast<long long>(100 * bound));
  Check(state, "work rows inserted beyond one a document", wstawione - rows, kStalychInstrukcji);
  Check(state, "other statements of the book beyond a constant, per thousand documents",
        1000 * (inne - kStalychInstrukcji) / rows, kInstrukcjiNaTysiac);
}

void BM_Totals_YearFolders(benchmark::State& state) { Totals(state, Backend::YearFolders); }
void BM_Book_YearFolders(benchmark::State& state) { Book(state, Backend::YearFolders); }
void BM_Book_Sql(benchmark::State& state) { Book(state, Backend::Sql); }
BENCHMARK(BM_Book_YearFolders)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Book_Sql)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(1);
void BM_Numbering_YearFolders(benchmark::State& state) { Numbering(state, Backend::YearFolders); }
BENCHMARK(BM_Totals_YearFolders)->Arg(10000)->Arg(kWiekszyRok)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Numbering_YearFolders)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(1);
void BM_Totals_Sql(benchmark::State& state) { Totals(state, Backend::Sql); }
void BM_Numbering_Sql(benchmark::State& state) { Numbering(state, Backend::Sql); }
BENCHMARK(BM_Totals_Sql)->Arg(1000)->Arg(kWiekszyRokSerwera)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Numbering_Sql)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace ksiegi
