// What a document list asks of FunkcjeKsiegowe for every row it paints (the tax-point date, the booking
// date and month, the book value and the VAT markings text), over a journal of 100,000 rows. No table
// is read per row: after the walk starts the benchmark changes KONTA behind the answers (the private
// rental of the account some rows are on) and fails if any row's answers differ in a second walk.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/data/DataLayer.h"
#include "platform/data/DataSession.h"
#include "platform/data/dictionary/DZIENNIK.h"
#include "platform/data/dictionary/KONTA.h"
#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"
#include "platform/services/UstawieniaFirmy.h"
#include "platform/testing/TestCompany.h"
#include "platform/testing/UruchomPomiary.h"
#include "podstawy/documents/FunkcjeKsiegowe.h"
#include "podstawy/documents/KontoKsiegowe.h"

namespace {

using platform::Date;
using platform::Decimal;
using podstawy::FunkcjeKsiegowe;

constexpr int kWiersze = 100000;

struct Odpowiedzi {
  Date obowiazek, ksiegowanie;
  int miesiac = 0;
  Decimal wartosc;
  std::string oznaczenia;
  bool operator==(const Odpowiedzi&) const = default;
};

Odpowiedzi wiersz() {
  return {FunkcjeKsiegowe::dataObowiazkuPodatkowego(), FunkcjeKsiegowe::dataKsiegowania(),
          FunkcjeKsiegowe::miesiacKsiegowania(), FunkcjeKsiegowe::wartoscKsiegowa(), FunkcjeKsiegowe::ov()};
}

// A journal of sales and costs, in and out of the VAT registers, some split into book columns, some on a
// private-rental account, with marks.
void wypelnijDziennik() {
  platform::KontekstZbioru obszar;
  platform::OtworzZbior("KONTA");
  platform::RecAppend();
  platform::FieldPut(kolumny::KONTA::KONTO, 720);
  platform::FieldPut(kolumny::KONTA::NAJEM_TYP, 1);
  platform::FieldPut(kolumny::KONTA::NAJEM_PRYW, true);
  platform::RecUnlock();
  platform::ZamknijZbior();
  platform::OtworzZbior("DZIENNIK");
  platform::Transakcja transakcja;
  for (int i = 0; i < kWiersze; ++i) {
    platform::RecAppend();
    const int miesiac = i % 12 + 1;
    platform::FieldPut(kolumny::DZIENNIK::NUMER_DOK, "FV " + std::to_string(i));
    platform::FieldPut(kolumny::DZIENNIK::DATA, Date::fromYmd(2024, miesiac, 10));
    platform::FieldPut(kolumny::DZIENNIK::MIES_KS, miesiac);
    platform::FieldPut(kolumny::DZIENNIK::DZIEN, i % 28 + 1);
    platform::FieldPut(kolumny::KONTA::KSIEGA, i % 3 == 0 ? 7 : 13);
    platform::FieldPut(kolumny::KONTA::REJESTR, i % 4);
    platform::FieldPut(kolumny::DZIENNIK::DATA_DOST, Date::fromYmd(2024, miesiac, 12));
    platform::FieldPut(kolumny::DZIENNIK::DATA_OTRZ, Date::fromYmd(2024, miesiac, 14));
    platform::FieldPut(kolumny::DZIENNIK::NETTO22, Decimal(100 + i % 50));
    platform::FieldPut(kolumny::DZIENNIK::VAT22, Decimal(23));
    platform::FieldPut(kolumny::DZIENNIK::BRUTTO, Decimal(123 + i % 50));
    if (i % 5 == 0) platform::FieldPut(kolumny::DZIENNIK::K_13, Decimal(60));
    if (i % 5 == 0) platform::FieldPut(kolumny::DZIENNIK::K_16, Decimal(40));
    if (i % 7 == 0) platform::FieldPut(kolumny::DZIENNIK::BEZKUP_P, Decimal(25));
    if (i % 11 == 0) platform::FieldPut(kolumny::DZIENNIK::GTU_01, true);
    if (i % 13 == 0) platform::FieldPut(kolumny::DZIENNIK::TP, true);
    if (i % 17 == 0) platform::FieldPut(kolumny::DZIENNIK::OZN_VAT, "FP");
    platform::FieldPut(kolumny::KONTA::KONTO, i % 9 == 0 ? 720 : 201);
    platform::FieldPut(kolumny::KONTA::NAJEM_TYP, i % 9 == 0 ? 1 : 0);
    platform::RecUnlock();
  }
  transakcja.commit();
}

void BM_OdpowiedziWierszaDziennika(benchmark::State& state, bool sql) {
  const auto chwila = std::chrono::sys_days{std::chrono::year{2024} / 5 / 10};
  platform::Clock::set([chwila] { return chwila; });  // remembered answers must not age during the run
  if (sql && !platform::testing::TestCompany::pgConninfo()) return state.SkipWithError("KSIEGI_PG not set");
  platform::testing::TestCompany firma(sql ? platform::testing::Backend::Sql
                                           : platform::testing::Backend::YearFolders);
  std::filesystem::create_directories(platform::host().KatalogDanych);
  auto& h = platform::host();
  h.oFirma = std::make_shared<platform::Firma>();
  h.oFirma->ewidencjaPrzychoduNaPotrzebyNajmuPrywatnego = true;
  h.oFirma->KPiRwedlugDatyDokumentu = true;
  h.oUstawieniaFirmy = std::make_shared<platform::UstawieniaFirmy>();
  wypelnijDziennik();

  platform::OtworzZbior("DZIENNIK");
  std::vector<Odpowiedzi> pierwsze;
  pierwsze.reserve(kWiersze);
  for (platform::GoTop(); !platform::Eof(); platform::Skip()) pierwsze.push_back(wiersz());
  {
    // Behind the answers: the account is no longer a private-rental one.
    platform::KontekstZbioru obszar;
    platform::OtworzZbior("KONTA");
    platform::RecLock();
    platform::FieldPut(kolumny::KONTA::NAJEM_PRYW, false);
    platform::RecUnlock();
    platform::ZamknijZbior();
  }
  long long rozne = 0;
  for (auto _ : state) {
    size_t i = 0;
    for (platform::GoTop(); !platform::Eof(); platform::Skip()) {
      Odpowiedzi o = wiersz();
      rozne += !(i < pierwsze.size() && o == pierwsze[i]);
      ++i;
      benchmark::DoNotOptimize(o);
    }
  }
  state.SetItemsProcessed(state.iterations() * kWiersze);
  state.counters["odpowiedzi_zmienione"] = static_cast<double>(rozne);
  if (rozne != 0) state.SkipWithError("an answer changed: a table was read while the rows were walked");

  platform::ZamknijZbior();
  podstawy::KontoKsiegowe::zapomnij();
  platform::Clock::reset();
}

BENCHMARK_CAPTURE(BM_OdpowiedziWierszaDziennika, foldery, false)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OdpowiedziWierszaDziennika, sql, true)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return platform::testing::GlownaPomiarow(argc, argv); }
