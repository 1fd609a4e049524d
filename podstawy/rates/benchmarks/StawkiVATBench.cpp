// What a VAT register list asks of StawkiVAT for every row it paints (the rate list of the document
// date, the slot columns, the row's totals), 100,000 times. After the first call of a period no table
// is read: the benchmark changes STVAT and WALUTA behind the answers and fails if any answer moves.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "platform/core/Clock.h"
#include "platform/data/DataLayer.h"
#include "platform/data/DataSession.h"
#include "platform/data/dictionary/DZIENNIK.h"
#include "platform/data/dictionary/STVAT.h"
#include "platform/data/dictionary/WALUTA.h"
#include "platform/services/HostContext.h"
#include "platform/testing/TestCompany.h"
#include "platform/testing/UruchomPomiary.h"
#include "podstawy/rates/StawkiVAT.h"
#include "podstawy/rates/Waluta.h"

namespace {

using platform::Date;
using platform::Decimal;

using platform::testing::DopiszWiersz;

// Writes through the data layer, bypassing StawkiVAT and Waluta, so neither is told that its table
// changed. Each record is locked just for its own write.
void zmienWszystkie(const char* tabela, const char* pole, const platform::Value& wartosc) {
  platform::KontekstZbioru obszar;
  platform::OtworzZbior(tabela);
  for (platform::GoTop(); !platform::Eof(); platform::Skip()) {
    platform::RecLock();
    platform::FieldPut(pole, wartosc);
    platform::RecUnlock();
  }
  platform::ZamknijZbior();
}

// The comparison is defaulted, so a member added here joins the check without further code.
struct Odpowiedzi {
  size_t stawek = 0;
  std::string kolumna;
  Decimal netto23, razemNetto, razemVat;
  bool przejsciowy = false;
  bool operator==(const Odpowiedzi&) const = default;
};

// The values fill Odpowiedzi by position, so the calls must keep the order of its members. The
// Field calls take no row argument: the table with the document must be open and standing on its
// row.
Odpowiedzi wiersz(const Date& data) {
  using podstawy::StawkiVAT;
  return {StawkiVAT::Stawki(podstawy::ArgumentyStawek::dnia(data)).size(),
          StawkiVAT::FieldNettoNazwa(23, data),
          StawkiVAT::FieldNetto(23, data),
          StawkiVAT::FieldTotalNetto(),
          StawkiVAT::FieldTotalVat(),
          StawkiVAT::okresPrzejsciowy(data)};
}

void BM_OdpowiedziWierszaListy(benchmark::State& state, bool sql) {
  const auto chwila = std::chrono::sys_days{std::chrono::year{2024} / 5 / 10};
  platform::Clock::set([chwila] { return chwila; });  // the factor cache must not age during the run
  // The SQL variant needs a connection from the environment; without one it is reported as skipped
  // with an error instead of measured.
  if (sql && !platform::testing::TestCompany::pgConninfo()) return state.SkipWithError("KSIEGI_PG not set");
  platform::testing::TestCompany firma(sql ? platform::testing::Backend::Sql
                                           : platform::testing::Backend::YearFolders);
  std::filesystem::create_directories(platform::host().KatalogDanych);
  // The columns bear the names used by DZIENNIK, so the kolumny::DZIENNIK constants serve for
  // filling this table.
  platform::DataDictionary::global().addText(
      "TABLE EWIDBENCH YEAR\nREJESTR N 2\nTYP_FAKT N 2\nWALUTA C 3\nKURS N 12 4\nKURS_EUR N 12 4\n"
      "BRUTTO N 15 2\nNETTO22 N 15 2\nVAT22 N 15 2\nNETTO12 N 15 2\nVAT12 N 15 2\nNETTO07 N 15 2\n"
      "VAT07 N 15 2\nNETTO03 N 15 2\nVAT03 N 15 2\nNETTO81 N 15 2\nVAT81 N 15 2\nNETTO82 N 15 2\n"
      "VAT82 N 15 2\nNETTO83 N 15 2\nVAT83 N 15 2\nNETTO84 N 15 2\nVAT84 N 15 2\nNETTO0 N 15 2\n"
      "NETTOZWOL N 15 2\nNETTO_NP N 15 2\nBEZODL N 15 2\nVAT_NIEODA N 15 2\nEND\n",
      "StawkiVATBench");
  // Two periods are stored so that the date has to select one: 1 March 2011 lies in the second,
  // with 23 as its first rate, not 22.
  DopiszWiersz("STVAT", {{kolumny::STVAT::DATA, Date::fromYmd(2010, 1, 1)},
                         {kolumny::STVAT::OKRES_P, false},
                         {kolumny::STVAT::PTU_A, 22},
                         {kolumny::STVAT::PTU_B, 7},
                         {kolumny::STVAT::PTU_C, 12},
                         {kolumny::STVAT::PTU_D, 3},
                         {kolumny::STVAT::PTU_E, 0}});
  DopiszWiersz("STVAT", {{kolumny::STVAT::DATA, Date::fromYmd(2011, 1, 1)},
                         {kolumny::STVAT::OKRES_P, true},
                         {kolumny::STVAT::PTU_A, 23},
                         {kolumny::STVAT::PTU_B, 8},
                         {kolumny::STVAT::PTU_C, 4},
                         {kolumny::STVAT::PTU_D, 5},
                         {kolumny::STVAT::PTU_E, 0}});
  DopiszWiersz("WALUTA", {{kolumny::WALUTA::WALUTA, "HUF"}, {kolumny::WALUTA::PRZELICZ, 100}});
  // Both calls come after the rows are written: wczytaj then loads these rates, and the reset
  // drops factors left from an earlier run in the same process.
  podstawy::StawkiVAT::wczytaj();
  podstawy::Waluta::resetCache();
  // A one-stop-shop row in forints: its totals go through the currency's factor.
  DopiszWiersz("EWIDBENCH", {{kolumny::DZIENNIK::REJESTR, 1},
                             {kolumny::DZIENNIK::TYP_FAKT, 23},
                             {kolumny::DZIENNIK::WALUTA, "HUF"},
                             {kolumny::DZIENNIK::KURS, Decimal::parse("1.1418")},
                             {kolumny::DZIENNIK::NETTO22, 10000},
                             {kolumny::DZIENNIK::VAT22, 2700},
                             {kolumny::DZIENNIK::NETTO0, 50}});
  // Stays open through the loop, since its current row is the document being asked about.
  platform::OtworzZbior("EWIDBENCH");
  const Date data = Date::fromYmd(2011, 3, 1);

  // Must precede the two changes below, because it fixes the expected answers and fills the factor
  // cache.
  const Odpowiedzi pierwsze = wiersz(data);  // the first call of the period reads WALUTA once
  // The new values are chosen to show in the answers. A net of 10000 forints at 1.1418 per 100 is
  // 114.18, but with a factor of 1 it would be 11418. Afterwards EWIDBENCH has to be the selected
  // table again, or the loop would read the wrong row.
  zmienWszystkie("STVAT", "PTU_A", 19);
  zmienWszystkie("WALUTA", "PRZELICZ", 1);
  long long rozne = 0;
  for (auto _ : state) {
    Odpowiedzi o = wiersz(data);
    // Counted rather than stopped at the first difference, so the counter shows how many answers
    // moved. The comparison is part of the measured time.
    rozne += !(o == pierwsze);
    // Keeps the compiler from dropping work whose result is otherwise unused.
    benchmark::DoNotOptimize(o);
  }
  state.counters["odpowiedzi_zmienione"] = static_cast<double>(rozne);
  if (rozne != 0) state.SkipWithError("an answer changed: a table was read after the first call");

  platform::ZamknijZbior();
  // The cached factor belongs to this test company and the clock is shared by the process, so both
  // are put back before the next benchmark.
  podstawy::Waluta::resetCache();
  platform::Clock::reset();
}

// The count is fixed, so the library does not choose its own and both storage variants do the same
// amount of work.
BENCHMARK_CAPTURE(BM_OdpowiedziWierszaListy, foldery, false)
    ->Iterations(100000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_OdpowiedziWierszaListy, sql, true)->Iterations(100000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return platform::testing::GlownaPomiarow(argc, argv); }
