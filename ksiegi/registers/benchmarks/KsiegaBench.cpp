// The tax book with its two totals over a year of 10,000 and of 100,000 documents in the year folders (1,000
// and 10,000 on the server; --dokumenty=N for the larger year, and for the whole book's year), beside the
// query that sums the same book columns by booking month and the floor of the same run (the layer walking the
// journal's rows and writing as many into the book's work table):
// - both totals (detailed and compact) of the year equal the query's sums;
// - both totals taken in one context build the year's book once: their time stays within a multiple of
//   one floor, their statements within a constant and a few per thousand documents (the walk's fetches;
//   none per document); both stay the same for both sizes, and the larger year's multiple of its floor is
//   at most twice the smaller's;
// - the year's whole book stays within a multiple of the floor, inserting one work row a document and
//   sending a constant number of other statements; its renumbering into booking order too; in the year
//   folders its multiple of SQLite alone doing its reads and writes (PodlogaSilnika) is bounded as well;
// - each time bound is on the median of the ratios of turns in which the build and its floor run one
//   after the other (--tury=N, 5 by default), so that a loaded machine slows both sides of a turn alike;
// - December's book under continuous numbering walks the year at most twice;
// - with the persistent book numbers on, a second build writes nothing, and the statements reading
//   rows in a whole build stay within the totals' bound (no query per document or payment).
// Each runs on 2024 and again on a 2025 under the cash method of income tax, where a tenth of the documents
// are settled by it and each paid in three parts: their payments enter the book, and the query sums those
// by payment month beside the other documents by booking month; the statements stay within the same
// bounds (none per document or payment).
// A broken bound fails the program.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ksiegi/dictionary/PKPIR.h"
#include "ksiegi/registers/benchmarks/PodlogaSilnika.h"
#include "ksiegi/registers/benchmarks/Pomiary.h"
#include "ksiegi/registers/tax-book/PodatkowaKsiegaPrzychodowIRozchodow.h"
#include "ksiegi/registers/tax-book/PodatkowaKsiegaPrzychodowIRozchodowSumyKompaktoweObliczenia.h"
#include "ksiegi/registers/tax-book/PodatkowaKsiegaPrzychodowIRozchodowSumyObliczenia.h"
#include "platform/data/DataLayer.h"
#include "platform/data/StatementCounts.h"
#include "platform/data/dictionary/DZIENNIK.h"
#include "platform/data/dictionary/FIRMA.h"
#include "platform/data/dictionary/ZAPLATK.h"
#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"
#include "platform/services/KluczeUstawienFirmy.h"
#include "platform/services/UstawieniaFirmy.h"
#include "platform/testing/CzasProcesora.h"
#include "platform/testing/TestCompany.h"
#include "platform/testing/UruchomPomiary.h"
#include "podstawy/documents/Ewidencje.h"

namespace ksiegi {
namespace {

namespace K = kolumny::DZIENNIK;
using platform::Decimal;
using platform::testing::Backend;

void Check(benchmark::State& state, const std::string& what, long long value, long long bound) {
  if (value <= bound) return;
  platform::testing::ZlamanaGranica(state,
                                    what + ": " + std::to_string(value) + " > " + std::to_string(bound));
}

// The book columns the documents use, each carried in its own field.
constexpr std::array<int, 7> kKolumny{7, 8, 10, 11, 13, 14, 16};
const std::array<const platform::Column*, 7> kPola{&K::K_7,  &K::K_8,  &K::K_10, &K::K_11,
                                                   &K::K_13, &K::K_14, &K::K_16};

// The year of the documents: 2024, or 2025 with the cash method of income tax on.
int RokDokumentow(bool kasowe) { return kasowe ? 2025 : 2024; }

// Under the cash method every tenth document is settled by it: a revenue (column 7) or a cost (13) paid in
// three parts, on its date and 10 and 20 days later (at most on the last day of the year).
bool Kasowy(bool kasowe, int n) { return kasowe && n % 10 == 0; }
constexpr int kCzesci = 3;

// The rows of the year's book: one a document, one a payment of a cash-method document.
long long WierszeKsiegi(int rows, bool kasowe) {
  return kasowe ? rows + static_cast<long long>(kCzesci - 1) * (rows / 10) : rows;
}

// The open company's server process, which the turns keep on the program's CPU (none in year folders).
std::vector<int> SerwerFirmy(Backend backend) {
  if (backend != Backend::Sql) return {};
  return {static_cast<int>(platform::XqlValue("@SELECT pg_backend_pid()").toInt())};
}

// A company with `rows` book documents of the year spread over the months and columns.
std::unique_ptr<platform::testing::TestCompany> Company(Backend backend, int rows, bool kasowe = false) {
  auto company = std::make_unique<platform::testing::TestCompany>(backend);
  if (backend == Backend::Sql) platform::testing::CzasProcesora::liczSerwerFirmy();
  company->createCompanyRecord();
  company->createCompanySettings();
  const int rok = RokDokumentow(kasowe);
  if (kasowe) {
    company->createYear(rok);
    company->setYear(rok);
  }
  auto& h = platform::host();
  h.MiesiacKsiegowy = 12;
  h.TypNumeracji = 0;
  podstawy::Ewidencje::EwidencjeAktywne = false;
  if (kasowe) {
    platform::OtworzZbior("FIRMA");
    platform::RecAppend(true);
    platform::FieldPut(kolumny::FIRMA::KAS_PIT, true);
    platform::RecUnlock();
    platform::ZamknijZbior();
  }
  const int dziennik = platform::OtworzZbior("DZIENNIK");
  const int zaplatk = kasowe ? platform::OtworzZbior("ZAPLATK") : 0;
  {
    platform::Transakcja transaction;
    const platform::Date koniecRoku = platform::Date::fromYmd(rok, 12, 31);
    for (int n = 1; n <= rows; ++n) {
      const int miesiac = 1 + n % 12;
      const int dzien = 1 + n % 28;
      const bool kasowy = Kasowy(kasowe, n);
      const size_t k = static_cast<size_t>(n) % kKolumny.size();
      const int ksiega = kasowy ? (n % 20 == 0 ? 7 : 13) : kKolumny[k];
      const platform::Column& pole = kasowy ? (ksiega == 7 ? K::K_7 : K::K_13) : *kPola[k];
      const Decimal kwota = Decimal::fromUnits(1000 + n % 9973, 2);
      const std::string numer = "FV " + std::to_string(n);
      const std::string kontrahent = "KONTRAHENT" + std::to_string(n % 97);
      const platform::Date data = platform::Date::fromYmd(rok, miesiac, dzien);
      platform::Wybierz(dziennik);
      platform::RecAppend(true);
      platform::FieldPut(K::UID, "U" + std::to_string(n));
      platform::FieldPut(K::NUMER_DOK, numer);
      platform::FieldPut(K::NAZWA_SKR, kontrahent);
      platform::FieldPut(K::DATA, data);
      platform::FieldPut(K::MIES_KS, miesiac);
      platform::FieldPut(K::DZIEN, dzien);
      platform::FieldPut(K::KSIEGA, ksiega);
      platform::FieldPut(pole, kwota);
      platform::FieldPut(K::BRUTTO, kwota);
      if (kasowy) {
        platform::FieldPut(K::NIP, "5260250274");
        platform::FieldPut(K::KAS_PIT, true);
        platform::FieldPut(K::REJESTR, 0);
        platform::FieldPut(K::ROZL_TYP, 2);
        platform::FieldPut(K::WARTOSC_Z, kwota);
      }
      platform::RecUnlock();
      if (!kasowy) continue;
      // Three parts: a third twice (rounded down to the grosz), then the rest.
      const Decimal trzecia = Decimal::fromUnits((1000 + n % 9973) / kCzesci, 2);
      platform::Wybierz(zaplatk);
      for (int c = 0; c < kCzesci; ++c) {
        platform::RecAppend(true);
        platform::FieldPut(kolumny::ZAPLATK::NAZWA_SKR, kontrahent);
        platform::FieldPut(kolumny::ZAPLATK::NUMER_DOK, numer);
        platform::FieldPut(kolumny::ZAPLATK::DATA_DOK, data);
        platform::FieldPut(kolumny::ZAPLATK::DATA, std::min(data + 10 * c, koniecRoku));
        platform::FieldPut(kolumny::ZAPLATK::KWOTA,
                           c + 1 < kCzesci ? trzecia : kwota - trzecia * (kCzesci - 1));
        platform::RecUnlock();
      }
    }
    transaction.commit();
  }
  if (zaplatk > 0) {
    platform::Wybierz(zaplatk);
    platform::ZamknijZbior();
  }
  platform::Wybierz(dziennik);
  platform::ZamknijZbior();
  return company;
}

using SumyMiesiecy = std::map<int, std::array<Decimal, 7>>;

// The sums of the book columns by booking month, as the engine sums them. Under the cash method a
// document settled by it is in the book by its payments: each in its payment's month, in the document's
// column, whole (one column a document).
SumyMiesiecy SumyZapytania(bool kasowe) {
  SumyMiesiecy sumy;
  const int rok = RokDokumentow(kasowe);
  {
    platform::KontekstZbioru q;
    if (!q.zapytanie("SELECT MIES_KS, SUM(K_7) AS S0, SUM(K_8) AS S1, SUM(K_10) AS S2, SUM(K_11) AS S3, "
                     "SUM(K_13) AS S4, SUM(K_14) AS S5, SUM(K_16) AS S6 FROM DZIENNIK WHERE ROK={1} AND "
                     "COALESCE(ROZL_TYP, 0)=0 GROUP BY MIES_KS",
                     {rok}))
      return sumy;
    while (q.nastepny()) {
      auto& s = sumy[static_cast<int>(platform::FieldGet("MIES_KS").toInt())];
      for (size_t i = 0; i < s.size(); ++i) s[i] = platform::FieldGet("S" + std::to_string(i)).toNumber();
    }
  }
  if (!kasowe) return sumy;
  platform::KontekstZbioru q;
  if (!q.zapytanie(
          "SELECT DATA, (SELECT D.KSIEGA FROM DZIENNIK D WHERE D.ROK=ZAPLATK.ROK AND "
          "D.NAZWA_SKR=ZAPLATK.NAZWA_SKR AND D.NUMER_DOK=ZAPLATK.NUMER_DOK AND D.DATA=ZAPLATK.DATA_DOK) AS "
          "KOLUMNA, SUM(KWOTA) AS KWOTA FROM ZAPLATK WHERE ROK={1} GROUP BY DATA, KOLUMNA",
          {rok})) {
    sumy.clear();
    return sumy;
  }
  while (q.nastepny()) {
    const int kolumna = static_cast<int>(platform::FieldGet("KOLUMNA").toInt());
    const auto i = std::find(kKolumny.begin(), kKolumny.end(), kolumna);
    if (i == kKolumny.end()) continue;
    sumy[platform::FieldD(kolumny::ZAPLATK::DATA).month()][static_cast<size_t>(i - kKolumny.begin())] +=
        platform::FieldN(kolumny::ZAPLATK::KWOTA);
  }
  return sumy;
}

// The floor of one build of the book, timed in the same run: the layer walking the year's journal rows
// and reading their book columns, then writing as many rows into the book's work table in one
// transaction.
double Podloga(long long wiersze) {
  return pomiary::koszt([&] {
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
  });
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
// Under the cash method the totals also write each payment's row into the work table: measured 2.4 to 2.8
// in the year folders, 0.75 on the server.
constexpr Krotnosc kKrotnoscSumKasowych{4.5, 3};
// The whole book: measured 2.2 to 2.6 in the year folders (its walk in booking order and a copy of every
// row), 0.8 on the server.
constexpr Krotnosc kKrotnoscKsiazki{8, 6};
// Under the cash method (its payments made among the documents in booking order, nothing renumbered, their
// rows stored as their journal rows' IDs): measured 2.8 to 3.6 in the year folders (2.7 to 3.6 once a kept
// journal row's values and shares were worked out once for all its payments), 0.95 to 1.4 on the server.
constexpr Krotnosc kKrotnoscKsiazkiKasowej{4.5, 3};
// The whole book in the year folders beside SQLite alone doing its reads and writes (PodlogaSilnika: every
// cell the book's copy reads, without SQLite's mutexes). Under callgrind the bound is on instructions,
// which load does not move; otherwise on CPU, where a build holds it on a quiet and on a loaded machine
// (the cash method's CPU multiple moves with the load, so its CPU bound only catches a gross regression).
struct KrotnoscSilnika {
  double czas, instrukcje;
};
constexpr KrotnoscSilnika kKrotnoscSilnikaKsiazki{1.5, 1.5};
constexpr KrotnoscSilnika kKrotnoscSilnikaKsiazkiKasowej{3, 1.5};
constexpr long long kStalychInstrukcji = 100;
constexpr long long kInstrukcjiNaTysiac = 4;

constexpr int kWiekszyRok = 100000;
constexpr int kWiekszyRokSerwera = 10000;

// By backend and method: the multiple of the floor and the statements per document of the smaller year.
// The larger year's multiple may be twice the smaller's in the year folders (measured 0.7 to 0.9, under the
// cash method 1.1 to 1.3) and three times on the server, whose floor of 1,000 documents is mostly its
// constant part (measured 0.7 to 0.8, under the cash method 1.2 to 2.5).
std::map<std::pair<int, bool>, std::pair<double, double>> g_perDocument;

// What the book's build does with the journal, for SQLite alone beside it (PodlogaSilnika): the columns
// its rules read (as the layer saw them read on this benchmark's year; under the cash method also the
// settlement's), walked in booking order, and those a book row keeps of its journal row beside the row's
// ID and year: every column it stores that the journal has (its number and year its own), so the floor
// reads each cell the book's copy reads and writes those a row fills. Under the cash method it also reads
// the year's payments, their documents' rows and their earlier payments, as the VAT register's floor does.
pomiary::PracaRejestru PracaKsiegi(bool kasowe) {
  std::vector<std::string> czytane{"DATA",    "DZIEN", "KSIEGA",   "KUP",      "MIES_KS",
                                   "OZN_VAT", "ROK",   "ROZL_TYP", "TYP_FAKT", "ZLY_DLUG"};
  if (kasowe)
    czytane.insert(czytane.end(), {"BRUTTO", "KAS_PIT", "KURS", "NIP", "TP", "WARTOSC_R", "WARTOSC_Z"});
  pomiary::PracaRejestru praca{
      czytane, "",
      pomiary::zapisaneKolumnyDziennika(
          "PKPiR", {std::string(kolumny::PKPIR::NR.name()), std::string(kolumny::PKPIR::ROK_KS.name())}),
      "\"MIES_KS\", \"DZIEN\", \"ID\""};
  if (kasowe) {
    const int rok = RokDokumentow(true);
    praca.odczyty = pomiary::odczytyZaplat(praca.zapisane);
    praca.od = platform::Date::fromYmd(rok, 1, 1);
    praca.doDnia = platform::Date::fromYmd(rok, 12, 31);
  }
  return praca;
}

// Both totals of one moment, as a caller showing both takes them: the year's book built once.
void ObaZestawienia(PodatkowaKsiegaPrzychodowIRozchodowSumyObliczenia& sumy) {
  PodatkowaKsiegaPrzychodowIRozchodow::rozpocznijKontekst();
  sumy.przygotuj(12);
  PodatkowaKsiegaPrzychodowIRozchodowSumyKompaktoweObliczenia kompaktowe;
  benchmark::DoNotOptimize(kompaktowe.przygotuj(12));
  PodatkowaKsiegaPrzychodowIRozchodow::zakonczKontekst();
}

// The benchmark's second argument: 1 for the year under the cash method.
bool Kasowe(const benchmark::State& state) { return state.range(1) != 0; }

void Totals(benchmark::State& state, Backend backend) {
  if (!platform::testing::Dostepny(state, backend)) return;
  // --dokumenty=N gives the larger year's size.
  const bool wiekszy = state.range(0) == (backend == Backend::Sql ? kWiekszyRokSerwera : kWiekszyRok);
  const int rows =
      wiekszy && pomiary::dokumenty() > 0 ? pomiary::dokumenty() : static_cast<int>(state.range(0));
  const bool kasowe = Kasowe(state);
  const auto company = Company(backend, rows, kasowe);
  long long statements = 0;
  PodatkowaKsiegaPrzychodowIRozchodowSumyObliczenia sumy;
  SumyMiesiecy zapytanie;
  for (auto _ : state) {
    // The first build is counted and checked; the turns time the next ones beside the floor.
    const auto before = platform::data::CountedStatements();
    ObaZestawienia(sumy);
    statements = platform::data::CountedStatements().since(before).sent();
    zapytanie = SumyZapytania(kasowe);
  }
  const pomiary::Tury tury = pomiary::naprzemian(pomiary::tury(),
                                                 {[&] {
                                                    PodatkowaKsiegaPrzychodowIRozchodowSumyObliczenia s;
                                                    return pomiary::koszt([&] { ObaZestawienia(s); });
                                                  },
                                                  [&] { return Podloga(WierszeKsiegi(rows, kasowe)); }},
                                                 SerwerFirmy(backend));
  const double book = tury.sekundy[0];
  const double krotnosc = tury.krotnosci[1];
  state.counters["book_and_totals_s"] = book;
  state.counters["floor_s"] = tury.sekundy[1];
  state.counters["multiple_of_floor"] = krotnosc;
  state.counters["statements"] = static_cast<double>(statements);
  state.counters["statements_per_document"] = static_cast<double>(statements) / rows;
  state.counters["us_per_document"] = 1e6 * book / rows;
  const Krotnosc& krotnosci = Kasowe(state) ? kKrotnoscSumKasowych : kKrotnoscKsiegi;
  const double bound = backend == Backend::Sql ? krotnosci.serwer : krotnosci.foldery;
  Check(state, "the totals' time in hundredths of their floor", static_cast<long long>(100 * krotnosc),
        static_cast<long long>(100 * bound));
  Check(state, "statements beyond a constant, per thousand documents",
        1000 * (statements - kStalychInstrukcji) / rows, kInstrukcjiNaTysiac);
  long long rozne = zapytanie.empty() ? 1 : 0;
  for (int m = 1; m <= 12; ++m) {
    const auto& kwoty = sumy.aSumaPoszczegolnychMiesiecy.at(static_cast<size_t>(m) - 1).kwoty;
    for (size_t i = 0; i < kKolumny.size(); ++i)
      if (kwoty.at(static_cast<size_t>(kKolumny[i]) - 7) != zapytanie[m][i]) ++rozne;
  }
  Check(state, "month sums that differ from the query's", rozne, 0);
  const std::pair<int, bool> key{static_cast<int>(backend), kasowe};
  // The floor grows with the rows alone: its multiple stands for the time per document, load cancelled.
  const double perDocument = krotnosc;
  if (auto smaller = g_perDocument.find(key); smaller != g_perDocument.end() && smaller->second.first > 0) {
    Check(state, "multiple of the floor, in thousandths of the smaller year's",
          static_cast<long long>(1000 * perDocument / smaller->second.first),
          backend == Backend::Sql ? 3000 : 2000);
    Check(state, "statements per document, in thousandths of the smaller year's",
          static_cast<long long>(1000 * (static_cast<double>(statements) / rows) / smaller->second.second),
          1100);
  }
  g_perDocument[key] = {perDocument, static_cast<double>(statements) / rows};
}

// December alone, then December under continuous numbering; then a second build of the year with the
// persistent numbers on. A walk of the year fetches every journal row of the year; the copy of a row into
// the book fetches a few rows more of its own, measured on December alone. What the continuous book
// fetches beyond its copies, in walks of the year, is at most two.
void Numbering(benchmark::State& state, Backend backend) {
  if (!platform::testing::Dostepny(state, backend)) return;
  const int rows = static_cast<int>(state.range(0));
  const auto company = Company(backend, rows);
  auto& h = platform::host();
  // The rows fetched from the journal by December's book, and the rows it copied.
  const auto grudzien = []() -> std::pair<long long, long long> {
    const auto before = platform::data::CountedStatements();
    const int obszar = PodatkowaKsiegaPrzychodowIRozchodow::otworz(
        platform::Date::fromYmd(2024, 12, 1), platform::Date::fromYmd(2024, 12, 31), {}, {}, {}, true);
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
    h.oUstawieniaFirmy->ustaw(platform::ustawienia::PKPIR_NR, true);
    const int rok = PodatkowaKsiegaPrzychodowIRozchodow::otworz({}, {}, {}, {}, {}, true);
    platform::Wybierz(rok);
    platform::ZamknijZbior();
    const auto before = platform::data::CountedStatements();
    const int znowu = PodatkowaKsiegaPrzychodowIRozchodow::otworz({}, {}, {}, {}, {}, true);
    const auto wyslane = platform::data::CountedStatements().since(before);
    drugi = wyslane.sent("DZIENNIK", platform::data::StatementKind::Update);
    odczyty = 0;
    for (const auto& [klucz, ile] : wyslane.statements)
      if (klucz.second == platform::data::StatementKind::Select ||
          klucz.second == platform::data::StatementKind::Fetch)
        odczyty += ile;
    platform::Wybierz(znowu);
    platform::ZamknijZbior();
    h.oUstawieniaFirmy->ustaw(platform::ustawienia::PKPIR_NR, false);
  }
  state.counters["december_continuous_walks"] = przejscia;
  state.counters["second_build_updates"] = static_cast<double>(drugi);
  Check(state, "walks of the year by December under continuous numbering, in tenths",
        static_cast<long long>(10 * przejscia), 20);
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
  if (!platform::testing::Dostepny(state, backend)) return;
  // --dokumenty=N gives the year folders' size.
  const int rows = backend == Backend::YearFolders && pomiary::dokumenty() > 0
                       ? pomiary::dokumenty()
                       : static_cast<int>(state.range(0));
  const bool kasowe = Kasowe(state);
  const auto company = Company(backend, rows, kasowe);
  const long long wierszeKsiegi = WierszeKsiegi(rows, kasowe);
  long long wstawione = 0, inne = 0, przenumerowanie = 0;
  for (auto _ : state) {
    // The first build is counted and checked; the turns time the next ones beside the floor.
    const auto before = platform::data::CountedStatements();
    const int obszar = PodatkowaKsiegaPrzychodowIRozchodow::otworz({}, {}, {}, {}, {}, true);
    const auto wyslane = platform::data::CountedStatements().since(before);
    for (const auto& [klucz, ile] : wyslane.statements) {
      if (klucz.second == platform::data::StatementKind::Insert) wstawione += ile;
      // The work table's statements and, on the server, the row locks (statements of no table).
      else if (kasowe && (klucz.first == "PKPIR" || klucz.first.empty()))
        przenumerowanie += ile;
      else
        inne += ile;
    }
    platform::Wybierz(obszar);
    if (platform::LastRec() != wierszeKsiegi)
      platform::testing::ZlamanaGranica(state, "the book has not every document and payment");
    platform::ZamknijZbior();
  }
  std::vector<std::function<double()>> prace{
      [] {
        int obszar = 0;
        const double czas = pomiary::koszt(
            [&] { obszar = PodatkowaKsiegaPrzychodowIRozchodow::otworz({}, {}, {}, {}, {}, true); });
        platform::Wybierz(obszar);
        platform::ZamknijZbior();
        return czas;
      },
      [&] { return Podloga(wierszeKsiegi); }};
  if (backend == Backend::YearFolders)
    prace.emplace_back([&] {
      const int rok = RokDokumentow(kasowe);
      return pomiary::zmierzPodloge(PracaKsiegi(kasowe), rok, rok, wierszeKsiegi).razem();
    });
  const pomiary::Tury tury = pomiary::naprzemian(pomiary::tury(), prace, SerwerFirmy(backend));
  if (backend == Backend::YearFolders) {
    const double silnik = tury.krotnosci[2];
    state.counters["multiple_of_engine_floor"] = silnik;
    const KrotnoscSilnika& granica = kasowe ? kKrotnoscSilnikaKsiazkiKasowej : kKrotnoscSilnikaKsiazki;
    Check(state,
          pomiary::wInstrukcjach() ? "the book's instructions in hundredths of SQLite alone doing its work"
                                   : "the book's time in hundredths of SQLite alone doing its work",
          static_cast<long long>(100 * silnik),
          static_cast<long long>(100 * (pomiary::wInstrukcjach() ? granica.instrukcje : granica.czas)));
  }
  const double krotnosc = tury.krotnosci[1];
  state.counters["book_s"] = tury.sekundy[0];
  state.counters["floor_s"] = tury.sekundy[1];
  state.counters["multiple_of_floor"] = krotnosc;
  state.counters["inserts"] = static_cast<double>(wstawione);
  state.counters["other_statements"] = static_cast<double>(inne);
  state.counters["renumbering_statements"] = static_cast<double>(przenumerowanie);
  const Krotnosc krotnoscKsiazki = kasowe ? kKrotnoscKsiazkiKasowej : kKrotnoscKsiazki;
  const double bound = backend == Backend::Sql ? krotnoscKsiazki.serwer : krotnoscKsiazki.foldery;
  Check(state, "the book's time in hundredths of its floor", static_cast<long long>(100 * krotnosc),
        static_cast<long long>(100 * bound));
  Check(state, "work rows inserted beyond one a book row", wstawione - wierszeKsiegi, kStalychInstrukcji);
  Check(state, "other statements of the book beyond a constant, per thousand documents",
        1000 * (inne - kStalychInstrukcji) / rows, kInstrukcjiNaTysiac);
  // Renumbering the rows into booking order, where it is needed, writes the work table's numbers in one
  // statement, whatever the rows that move. Counted with the work table's other statements and those of no
  // table: measured 11 in the year folders, 40 on the server for 2,000 and 10,000 documents.
  Check(state, "renumbering statements beyond a constant, per thousand book rows",
        1000 * (przenumerowanie - kStalychInstrukcji) / wierszeKsiegi, kInstrukcjiNaTysiac);
}

void BM_Totals_YearFolders(benchmark::State& state) { Totals(state, Backend::YearFolders); }
void BM_Book_YearFolders(benchmark::State& state) { Book(state, Backend::YearFolders); }
void BM_Book_Sql(benchmark::State& state) { Book(state, Backend::Sql); }
BENCHMARK(BM_Book_YearFolders)
    ->Args({20000, 0})
    ->Args({20000, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_Book_Sql)->Args({2000, 0})->Args({2000, 1})->Unit(benchmark::kMillisecond)->Iterations(1);
void BM_Numbering_YearFolders(benchmark::State& state) { Numbering(state, Backend::YearFolders); }
BENCHMARK(BM_Totals_YearFolders)
    ->Args({10000, 0})
    ->Args({kWiekszyRok, 0})
    ->Args({10000, 1})
    ->Args({kWiekszyRok, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_Numbering_YearFolders)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(1);
void BM_Totals_Sql(benchmark::State& state) { Totals(state, Backend::Sql); }
void BM_Numbering_Sql(benchmark::State& state) { Numbering(state, Backend::Sql); }
BENCHMARK(BM_Totals_Sql)
    ->Args({1000, 0})
    ->Args({kWiekszyRokSerwera, 0})
    ->Args({1000, 1})
    ->Args({kWiekszyRokSerwera, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_Numbering_Sql)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace ksiegi
