// The vehicles over a year of 10,000 and of 100,000 documents (a fifth of them booked on the car) and as
// many trips of one VAT log, on both backends (PostgreSQL when KSIEGI_PG is set): the cost register and
// the settlement read the year's documents in statements that do not grow with the year; the odometer's
// recomputation of a 10,000-trip log reads the trips in one statement and writes only the rows whose
// reading changes; the cost list and the trip list open, page up and jump to their end fetching at most
// 160 rows, with the same statements at both sizes. A broken bound fails the program.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "ksiegi/dictionary/PKPIR.h"
#include "ksiegi/vehicles/EdycjaPrzejazduDlaPotrzebVAT.h"
#include "ksiegi/vehicles/EwidencjaKosztowPojazdow.h"
#include "ksiegi/vehicles/PlanKosztowPojazdow.h"
#include "ksiegi/vehicles/PlanPrzejazdow.h"
#include "ksiegi/vehicles/RozliczKosztyPojazdow.h"
#include "ksiegi/vehicles/dictionary/POJAZD.h"
#include "ksiegi/vehicles/dictionary/PRZEJAZ.h"
#include "ksiegi/vehicles/dictionary/PRZEJAZEW.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/StatementCounts.h"
#include "platform/data/dictionary/DZIENNIK.h"
#include "platform/testing/PomiarInstrukcji.h"
#include "platform/testing/TestCompany.h"
#include "platform/testing/UruchomPomiary.h"
#include "platform/ui/MainWindow.h"
#include "platform/ui/PROSTAPRZEGLADARKA.h"

namespace ksiegi {
namespace {

using platform::Date;
using platform::Decimal;
using platform::data::CountedStatements;
using platform::data::StatementKind;
using platform::testing::Backend;
using platform::testing::SprawdzGranice;

constexpr long long kWierszyNaWidok = 160;
// A walk of a year folder's table, or of a work table, reads its rows in batches that grow fourfold
// up to 1,024 rows, a statement a batch; the server walks its tables in one statement.
constexpr long long kWierszyNaStrone = 1000;
constexpr int kPrzejazdowPrzeliczanych = 10000;
constexpr const char* kAuto = "KR 1";
constexpr const char* kEwidencja = "V";

// The year's documents, every fifth booked on the car, spread over the months.
void dokumenty(int ile) {
  namespace K = kolumny::DZIENNIK;
  platform::KontekstZbioru obszar;
  obszar.otworz("DZIENNIK");
  platform::Transakcja transakcja;
  for (int i = 0; i < ile; ++i) {
    const int miesiac = i % 12 + 1;
    platform::RecAppend(true);
    platform::FieldPut(K::NUMER_DOK, "FV/" + std::to_string(i));
    platform::FieldPut(K::NUMER_REJ, std::string(i % 5 == 0 ? kAuto : ""));
    platform::FieldPut(K::DATA, Date::fromYmd(2024, miesiac, 1 + i % 28));
    platform::FieldPut(K::DZIEN, 1 + i % 28);
    platform::FieldPut(K::MIES_KS, miesiac);
    platform::FieldPut(K::KSIEGA, 13);
    platform::FieldPut(K::BRUTTO, Decimal::fromUnits(10000 + i % 700, 2));
    platform::RecUnlock();
  }
  transakcja.commit();
}

// The trips of the log, in date order over the year.
void przejazdy(int ile) {
  namespace P = kolumny::PRZEJAZ;
  platform::KontekstZbioru obszar;
  obszar.otworz("PRZEJAZ");
  platform::Transakcja transakcja;
  for (int i = 0; i < ile; ++i) {
    platform::RecAppend(true);
    platform::FieldPut(P::NR_EW, std::string(kEwidencja));
    platform::FieldPut(P::NUMER_REJ, std::string(kAuto));
    platform::FieldPut(P::DATA_PRZ, Date::fromYmd(2024, 1, 1) + static_cast<int>(i * 366LL / ile));
    platform::FieldPut(P::CEL, std::string("Spotkanie"));
    platform::FieldPut(P::TRASA, "Trasa " + std::to_string(i));
    platform::FieldPut(P::ODLEGLOSC, Decimal(10));
    platform::FieldPut(P::KIEROWCA, std::string("Jan Nowak"));
    platform::RecUnlock();
  }
  transakcja.commit();
}

// The statements the smaller year took and the rows it read, by backend, step and table.
std::map<std::tuple<int, std::string, std::string>, std::pair<long long, long long>> g_instrukcje;

// The statements of a step at the larger size: the smaller year's, and in year folders (or, for the
// cost list's work table, on both backends: stronami) a statement more a batch of the further rows the
// step reads or copies (czytanych), one more for the batches' growth.
void jakWMniejszym(benchmark::State& state, Backend backend, const std::string& krok,
                   const std::string& tabela, long long instrukcje, long long czytanych = 0,
                   bool stronami = false) {
  const auto klucz = std::make_tuple(static_cast<int>(backend), krok, tabela);
  const auto mniejszy = g_instrukcje.find(klucz);
  if (mniejszy == g_instrukcje.end()) {
    g_instrukcje[klucz] = {instrukcje, czytanych};
    return;
  }
  const long long dalszych = czytanych - mniejszy->second.second;
  const long long stron = (backend == Backend::YearFolders || stronami) && dalszych > 0
                              ? (dalszych + kWierszyNaStrone - 1) / kWierszyNaStrone + 1
                              : 0;
  SprawdzGranice(state, krok + ": statements of " + tabela + " beyond the smaller year's",
                 std::abs(instrukcje - mniejszy->second.first), stron);
}

// The documents' statements of one step: the journal's and the entered documents'.
long long instrukcjeDokumentow(const platform::data::StatementCounts& ile) {
  return ile.sent("DZIENNIK", StatementKind::Select) + ile.sent("WPISY", StatementKind::Select);
}

void rejestrIRozliczenie(benchmark::State& state, Backend backend, int dokumentow) {
  auto przed = CountedStatements();
  const int obszar = EwidencjaKosztowPojazdow::otworz();
  if (obszar <= 0) {
    platform::testing::ZlamanaGranica(state, "the cost register did not open");
    return;
  }
  platform::Wybierz(obszar);
  const long long wierszy = platform::LastRec();
  platform::ZamknijZbior();
  auto ile = CountedStatements().since(przed);
  std::cerr << "cost register of " << dokumentow << " documents: " << wierszy << " rows, "
            << instrukcjeDokumentow(ile) << " statements of the documents\n";
  SprawdzGranice(state, "cost register: rows", std::abs(wierszy - (dokumentow + 4) / 5), 0);
  jakWMniejszym(state, backend, "cost register", "DZIENNIK+WPISY", instrukcjeDokumentow(ile), wierszy);

  przed = CountedStatements();
  const auto wiersze = RozliczKosztyPojazdow(kAuto).Przygotuj(true);
  benchmark::DoNotOptimize(wiersze.size());
  ile = CountedStatements().since(przed);
  std::cerr << "settlement of " << dokumentow << " documents: " << instrukcjeDokumentow(ile)
            << " statements of the documents\n";
  jakWMniejszym(state, backend, "settlement", "DZIENNIK+WPISY", instrukcjeDokumentow(ile), wierszy);
}

void przeliczenie(benchmark::State& state) {
  // Once to set the readings, then counted: nothing changed, nothing written.
  if (!EdycjaPrzejazduDlaPotrzebVAT::przelicz(kEwidencja)) {
    platform::testing::ZlamanaGranica(state, "the recomputation failed");
    return;
  }
  auto przed = CountedStatements();
  EdycjaPrzejazduDlaPotrzebVAT::przelicz(kEwidencja);
  auto ile = CountedStatements().since(przed);
  std::cerr << "recomputation of " << kPrzejazdowPrzeliczanych
            << " trips: " << ile.sent("PRZEJAZ", StatementKind::Select) << " reads, "
            << ile.fetched("PRZEJAZ") << " rows fetched, " << ile.sent("PRZEJAZ", StatementKind::Update)
            << " rows written\n";
  SprawdzGranice(state, "recomputation: reads of PRZEJAZ", ile.sent("PRZEJAZ", StatementKind::Select), 1);
  SprawdzGranice(state, "recomputation: rows fetched", ile.fetched("PRZEJAZ"), kPrzejazdowPrzeliczanych);
  SprawdzGranice(state, "recomputation with nothing changed: rows written",
                 ile.sent("PRZEJAZ", StatementKind::Update), 0);

  // The last trip made longer: its reading alone changes.
  {
    platform::KontekstZbioru obszar;
    obszar.otworz("PRZEJAZ");
    platform::GoBottom();
    platform::RecLock();
    platform::FieldPut(kolumny::PRZEJAZ::ODLEGLOSC, Decimal(11));
    platform::RecUnlock();
  }
  przed = CountedStatements();
  EdycjaPrzejazduDlaPotrzebVAT::przelicz(kEwidencja);
  ile = CountedStatements().since(przed);
  const long long zapisanych = ile.sent("PRZEJAZ", StatementKind::Update);
  std::cerr << "recomputation after one trip changed: " << ile.sent("PRZEJAZ", StatementKind::Select)
            << " reads, " << zapisanych << " rows written\n";
  SprawdzGranice(state, "recomputation after one trip changed: rows written", zapisanych, 1);
  // The walk reads once; a row written is locked, which reads that row again.
  SprawdzGranice(state, "recomputation after one trip changed: reads of PRZEJAZ",
                 ile.sent("PRZEJAZ", StatementKind::Select), 1 + 2 * zapisanych);
  platform::KontekstZbioru obszar;
  obszar.otworz("PRZEJAZ");
  platform::GoBottom();
  platform::RecLock();
  platform::FieldPut(kolumny::PRZEJAZ::ODLEGLOSC, Decimal(10));
  platform::RecUnlock();
}

// Opens the list, then pages up and jumps to its end: each fetching a view of its table at most, in
// statements that do not grow with the year. wierszy: the rows of the documents the list's register
// reads. The cost list's work table is the vehicle's month copied from the register, each row read
// once as it is copied for its non-deductible VAT: the view is what the list fetches beyond those.
template <typename Okno>
void lista(benchmark::State& state, Backend backend, const std::string& nazwa, int rozmiar,
           long long wierszy) {
  auto przed = CountedStatements();
  auto okno = std::make_shared<Okno>();
  if (!okno->init(nullptr)) {
    platform::testing::ZlamanaGranica(state, nazwa + " did not open");
    platform::GOkno().closeAll();
    return;
  }
  auto& p = *okno->Przegladarka;
  benchmark::DoNotOptimize(p.rows().size());
  const auto otwarcie = CountedStatements().since(przed);
  long long kopiowanych = 0;
  if (wierszy > 0) {
    platform::KontekstZbioru wybrany;
    platform::Wybierz(okno->WorkSpace);
    kopiowanych = platform::LastRec();
  }
  przed = CountedStatements();
  p.pageUp();
  benchmark::DoNotOptimize(p.rows().size());
  p.skoczNaKoniec();
  benchmark::DoNotOptimize(p.rows().size());
  const auto koniec = CountedStatements().since(przed);
  const std::string tabela = platform::Upper(p.table());
  std::cerr << nazwa << " over " << rozmiar << ": opened in " << otwarcie.sent(tabela) << " statements of "
            << tabela << ", " << otwarcie.fetched(tabela) << " rows fetched (" << kopiowanych
            << " copied); paged and at its end in " << koniec.sent(tabela) << " statements, "
            << koniec.fetched(tabela) << " rows fetched\n";
  SprawdzGranice(state, nazwa + ": rows fetched to open beyond the rows copied",
                 otwarcie.fetched(tabela) - kopiowanych, kWierszyNaWidok);
  SprawdzGranice(state, nazwa + ": rows fetched to page up and jump to the end", koniec.fetched(tabela),
                 kWierszyNaWidok);
  jakWMniejszym(state, backend, nazwa + " opening", tabela, otwarcie.sent(tabela), kopiowanych, true);
  jakWMniejszym(state, backend, nazwa + " paging", tabela, koniec.sent(tabela));
  // The cost list's register reads the journal: in statements that do not grow with the year either.
  jakWMniejszym(state, backend, nazwa, "DZIENNIK+WPISY", instrukcjeDokumentow(otwarcie), wierszy);
  okno->destroy();
  platform::GOkno().closeAll();
}

void Pojazdy(benchmark::State& state, Backend backend) {
  const auto firma = platform::testing::FirmaPomiaru(state, backend);
  if (!firma) return;
  const int rozmiar = static_cast<int>(state.range(0));
  platform::testing::DopiszWiersz("POJAZD", {{kolumny::POJAZD::NUMER_REJ, std::string(kAuto)},
                                             {kolumny::POJAZD::NAZWA, std::string("Skoda")},
                                             {kolumny::POJAZD::RODZAJ, 2}});
  platform::testing::DopiszWiersz("PRZEJAZEW", {{kolumny::PRZEJAZEW::NR_EW, std::string(kEwidencja)},
                                                {kolumny::PRZEJAZEW::NUMER_REJ, std::string(kAuto)},
                                                {kolumny::PRZEJAZEW::RODZAJ, 1},
                                                {kolumny::PRZEJAZEW::DATA_S, Date::fromYmd(2024, 1, 1)},
                                                {kolumny::PRZEJAZEW::LICZNIK_S, Decimal(1000)}});
  dokumenty(rozmiar);
  przejazdy(rozmiar == kPrzejazdowPrzeliczanych ? rozmiar : kPrzejazdowPrzeliczanych);
  for (auto _ : state) {
    rejestrIRozliczenie(state, backend, rozmiar);
    if (rozmiar == kPrzejazdowPrzeliczanych) przeliczenie(state);
    lista<PlanKosztowPojazdow>(state, backend, "PlanKosztowPojazdow", rozmiar, rozmiar / 5);
  }
  // The trip list over the larger log.
  if (rozmiar != kPrzejazdowPrzeliczanych) przejazdy(rozmiar - kPrzejazdowPrzeliczanych);
  lista<PlanPrzejazdow>(state, backend, "PlanPrzejazdow", rozmiar, 0);
}

void BM_Pojazdy_YearFolders(benchmark::State& state) { Pojazdy(state, Backend::YearFolders); }
void BM_Pojazdy_Postgres(benchmark::State& state) { Pojazdy(state, Backend::Sql); }
BENCHMARK(BM_Pojazdy_YearFolders)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Pojazdy_Postgres)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace ksiegi

int main(int argc, char** argv) { return platform::testing::GlownaPomiarow(argc, argv); }
