// The import's two bulk paths on both backends, each against a tenth of its rows: staging 100,000 rows
// through the writer against 10,000, and entering 10,000 staged rows with the hidden posting editor
// against 1,000. The time per row must not grow with the rows (the benchmark fails when the larger run's
// time per row passes 1.5 times the smaller's), nor the statements per row, counted by table: a staged
// row sends a fixed few (its own, the UID and e-invoice checks), none to a catalogue per field; an
// entered one at most one seek of its staged row, two of its contractor (the tax-number lookup, and the
// row the editor reads once for all it asks), and the chart of accounts is read once per run.
// Unpacking an archive is linear in its files. The duplicate search is off, as in the entry editor's
// benchmarks. --wiersze=N stages N and N/10 rows (entering a tenth of each).
#include <benchmark/benchmark.h>
#include <zip.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "ksiegi/import/PlanImportowania.h"
#include "ksiegi/import/RozpakowanieZip.h"
#include "ksiegi/import/benchmarks/FirmaImportu.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/StatementCounts.h"
#include "platform/services/HostContext.h"
#include "platform/services/KluczeUstawienFirmy.h"
#include "platform/services/UstawieniaFirmy.h"
#include "platform/testing/CzasProcesora.h"
#include "platform/testing/Mediana.h"
#include "platform/testing/TestCompany.h"
#include "platform/testing/UruchomPomiary.h"
#include "platform/ui/PROSTAPRZEGLADARKA.h"

namespace {

using platform::Date;
using platform::Decimal;
using platform::Value;

int gWiersze = 100000;

// The company with the contractor NOWAK and the sales account 201, numbers checked for duplicates.
class FirmaSprawdzajacaDuplikaty {
 public:
  explicit FirmaSprawdzajacaDuplikaty(bool sql) : firma_(sql) {
    if (sql) platform::testing::CzasProcesora::liczSerwerFirmy();
    platform::host().oUstawieniaFirmy->ustaw(platform::ustawienia::DUPL_NUM, true);
    ksiegi::pomiary::FirmaImportu::kontrahentIKonto();
  }

 private:
  ksiegi::pomiary::FirmaImportu firma_;
};

constexpr int kTura = 1000;  // rows staged in a turn timed on its own

// Stages that many sales invoices of one file, as a reader does; the CPU seconds per row of each turn
// of kTura rows (a turn the load of other programs slowed is one of many: their median is compared).
std::vector<double> wystaw(ksiegi::PlanImportowania& plan, int wiersze) {
  plan.zrodlo("pomiar.txt", "pomiar " + std::to_string(wiersze));
  std::vector<double> tury;
  std::optional<platform::testing::CzasProcesora> tura;
  for (int i = 0; i < wiersze; ++i) {
    if (i % kTura == 0) tura.emplace();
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
    if ((i + 1) % kTura == 0 || i + 1 == wiersze) tury.push_back(tura->sekundy() / (i % kTura + 1));
  }
  return tury;
}

// One run: its CPU seconds per row and the statements it sent.
struct Pomiar {
  double naWiersz = 0;
  platform::data::StatementCounts liczniki;
};

// Staging that many rows.
Pomiar zapis(int wiersze, bool sql) {
  const FirmaSprawdzajacaDuplikaty firma(sql);
  auto plan = std::make_shared<ksiegi::PlanImportowania>();
  const auto przed = platform::data::CountedStatements();
  const auto tury = wystaw(*plan, wiersze);
  return {platform::testing::Mediana(tury), platform::data::CountedStatements().since(przed)};
}

// Entering that many staged rows with the hidden posting editor.
Pomiar wprowadzanie(int wiersze, bool sql) {
  const FirmaSprawdzajacaDuplikaty firma(sql);
  auto plan = std::make_shared<ksiegi::PlanImportowania>();
  wystaw(*plan, wiersze);
  const auto przed = platform::data::CountedStatements();
  const platform::testing::CzasProcesora start;
  const auto wynik = plan->wprowadzWszystkie();
  const double czas = start.sekundy();
  if (wynik.wprowadzone != wiersze)
    throw std::runtime_error("wprowadzono " + std::to_string(wynik.wprowadzone) + " z " +
                             std::to_string(wiersze) + ": " + ksiegi::PlanImportowania::komunikat(wynik));
  return {czas / wiersze, platform::data::CountedStatements().since(przed)};
}

// A count's bound: per row (or per run), the larger run's against its own bound and the smaller's.
struct Granica {
  const char* co;
  std::string_view tabela;  // "" every table
  bool naWiersz;            // per row, else per run
  double najwyzej;
};

void porownaj(benchmark::State& state, bool sql, const char* co, int wiersze, Pomiar (*pomiar)(int, bool),
              const std::vector<Granica>& granice) {
  if (sql && !platform::testing::TestCompany::pgConninfo()) return state.SkipWithError("KSIEGI_PG not set");
  Pomiar maly;
  Pomiar duzy;
  try {
    for (auto _ : state) {
      maly = pomiar(wiersze / 10, sql);
      duzy = pomiar(wiersze, sql);
    }
  } catch (const std::exception& e) {
    return platform::testing::ZlamanaGranica(state, e.what());
  }
  state.counters["ms_na_wiersz_mniej"] = maly.naWiersz * 1000;
  state.counters["ms_na_wiersz_wiecej"] = duzy.naWiersz * 1000;
  state.counters["stosunek"] = duzy.naWiersz / maly.naWiersz;
  std::fprintf(stderr, "%s: %s %.3f ms a row of %d, %.3f ms of %d\n", sql ? "sql" : "foldery", co,
               maly.naWiersz * 1000, wiersze / 10, duzy.naWiersz * 1000, wiersze);
  for (const auto& [klucz, ile] : duzy.liczniki.statements)
    std::fprintf(stderr, "  %s/%d: %.3f a row\n", klucz.first.c_str(), static_cast<int>(klucz.second),
                 static_cast<double>(ile) / wiersze);
  std::string zlamane;
  if (duzy.naWiersz > maly.naWiersz * 1.5) zlamane += std::string(co) + ": the time per row grows; ";
  for (const Granica& g : granice) {
    const double m = static_cast<double>(maly.liczniki.sent(g.tabela)) / (g.naWiersz ? wiersze / 10 : 1);
    const double w = static_cast<double>(duzy.liczniki.sent(g.tabela)) / (g.naWiersz ? wiersze : 1);
    state.counters[g.co] = w;
    std::fprintf(stderr, "  %s: %.3f (%.3f at a tenth; at most %.2f)\n", g.co, w, m, g.najwyzej);
    if (w > g.najwyzej) zlamane += std::string(g.co) + " past its bound; ";
    if (w > m * 1.01 + 0.01) zlamane += std::string(g.co) + " grows with the rows; ";
  }
  if (!zlamane.empty()) platform::testing::ZlamanaGranica(state, zlamane);
}

void BM_Zapis(benchmark::State& state, bool sql) {
  porownaj(state, sql, "staging", gWiersze, zapis,
           {{"statements_per_row", "", true, 11},
            {"IMPORT_per_row", "IMPORT", true, 2.01},
            {"KLIENT_per_row", "KLIENT", true, 0},
            {"KONTA_per_row", "KONTA", true, 0}});
}
void BM_Wprowadzanie(benchmark::State& state, bool sql) {
  porownaj(state, sql, "entering hidden", gWiersze / 10, wprowadzanie,
           {{"statements_per_row", "", true, 27},
            {"IMPORT_per_row", "IMPORT", true, 5},
            {"KLIENT_per_row", "KLIENT", true, 2.01},
            {"KONTA_per_run", "KONTA", false, 1}});
}

// The import window over that many staged rows and over a tenth of them: its own rows cleaned after
// the import, then the window opened, paged up and jumped to its end, and filtered by contractor and
// day (one condition the engine answers on both backends). The same statements either way, no more than
// kWierszyOkna rows fetched, the clean-up's time per row within 1.5 times and at most one statement a
// table (none when no row needs it: the writer notes the rows that do).
constexpr long long kWierszyOkna = 160;

struct PomiarOkna {
  Pomiar sprzatanie;
  platform::data::StatementCounts otwarcie;
  platform::data::StatementCounts filtr;
};

PomiarOkna okno(int wiersze, bool sql) {
  const FirmaSprawdzajacaDuplikaty firma(sql);
  auto plan = std::make_shared<ksiegi::PlanImportowania>();
  wystaw(*plan, wiersze);
  PomiarOkna p;
  auto przed = platform::data::CountedStatements();
  const platform::testing::CzasProcesora start;
  plan->zakonczImportowanie(wiersze, nullptr);
  p.sprzatanie = {start.sekundy() / wiersze, platform::data::CountedStatements().since(przed)};
  przed = platform::data::CountedStatements();
  if (!plan->init()) throw std::runtime_error("okno importu nie zostało otwarte");
  auto& przegladarka = *plan->Przegladarka;
  benchmark::DoNotOptimize(przegladarka.rows().size());
  przegladarka.pageUp();
  benchmark::DoNotOptimize(przegladarka.rows().size());
  przegladarka.skoczNaKoniec();
  benchmark::DoNotOptimize(przegladarka.rows().size());
  p.otwarcie = platform::data::CountedStatements().since(przed);
  std::vector<bool> zaznacznik(ksiegi::PlanImportowania::kKryteria, false);
  auto wartosci = ksiegi::PlanImportowania::filtrPoczatkowy();
  zaznacznik[5] = true;  // the contractor
  wartosci[5] = Value("NOWAK");
  zaznacznik[9] = true;  // from the day
  wartosci[9] = Value(Date::fromYmd(2024, 3, 27));
  przed = platform::data::CountedStatements();
  plan->aktualizujFiltr(zaznacznik, wartosci);
  benchmark::DoNotOptimize(przegladarka.rows().size());
  przegladarka.skoczNaKoniec();
  benchmark::DoNotOptimize(przegladarka.rows().size());
  p.filtr = platform::data::CountedStatements().since(przed);
  plan->destroy();
  return p;
}

void BM_Okno(benchmark::State& state, bool sql) {
  if (sql && !platform::testing::TestCompany::pgConninfo()) return state.SkipWithError("KSIEGI_PG not set");
  PomiarOkna maly;
  PomiarOkna duzy;
  try {
    for (auto _ : state) {
      maly = okno(gWiersze / 10, sql);
      duzy = okno(gWiersze, sql);
    }
  } catch (const std::exception& e) {
    return platform::testing::ZlamanaGranica(state, e.what());
  }
  std::string zlamane;
  const auto sprawdz = [&](const char* co, double wartosc, double granica) {
    state.counters[co] = wartosc;
    std::fprintf(stderr, "  %s: %.3f (at most %.3f)\n", co, wartosc, granica);
    if (wartosc > granica) zlamane += std::string(co) + " past its bound; ";
  };
  std::fprintf(stderr, "%s: window over %d staged rows\n", sql ? "sql" : "foldery", gWiersze);
  sprawdz("clean-up time per row against a tenth's", duzy.sprzatanie.naWiersz / maly.sprzatanie.naWiersz,
          1.5);
  sprawdz("clean-up statements beyond a tenth's",
          std::abs(static_cast<double>(duzy.sprzatanie.liczniki.sent() - maly.sprzatanie.liczniki.sent())),
          0);
  long long naTabele = 0;
  for (const auto& [klucz, ile] : duzy.sprzatanie.liczniki.statements)
    naTabele = std::max(naTabele, duzy.sprzatanie.liczniki.sent(klucz.first));
  sprawdz("clean-up statements of a table", static_cast<double>(naTabele), 1);
  for (const auto& [nazwa, m, d] : {std::tuple{"open, page and jump", &maly.otwarcie, &duzy.otwarcie},
                                    std::tuple{"filter and jump", &maly.filtr, &duzy.filtr}}) {
    const std::string co(nazwa);
    sprawdz((co + ": rows fetched").c_str(), static_cast<double>(d->fetched("IMPORT")), kWierszyOkna);
    sprawdz((co + ": statements beyond a tenth's").c_str(),
            std::abs(static_cast<double>(d->sent("IMPORT") - m->sent("IMPORT"))), 0);
  }
  if (!zlamane.empty()) platform::testing::ZlamanaGranica(state, zlamane);
}

// An archive of that many small files.
void archiwum(const std::string& plik, int pliki) {
  int blad = 0;
  zip_t* z = zip_open(plik.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &blad);
  if (!z) throw std::runtime_error("nie można utworzyć archiwum " + plik);
  for (int i = 0; i < pliki; ++i) {
    static const std::string kTresc = "DOKUMENTY\nZ/1;ABC;;100\n";
    zip_source_t* zrodlo = zip_source_buffer(z, kTresc.data(), kTresc.size(), 0);
    const std::string nazwa = "katalog" + std::to_string(i % 10) + "/plik" + std::to_string(i) + ".ini";
    if (zip_file_add(z, nazwa.c_str(), zrodlo, ZIP_FL_ENC_UTF_8) < 0)
      throw std::runtime_error(zip_strerror(z));
  }
  if (zip_close(z) != 0) throw std::runtime_error("archiwum " + plik + " nie zostało zapisane");
}

// Unpacking an archive of 1,000 files against one of 100, in alternating turns: the CPU per file of
// the larger within 1.5 times the smaller's (the median of the turns' ratios).
void BM_Zip(benchmark::State& state) {
  const std::string katalog = std::filesystem::temp_directory_path() / "ksiegi-zip-pomiar";
  std::filesystem::create_directories(katalog);
  std::vector<double> stosunki;
  try {
    archiwum(katalog + "/maly.zip", 100);
    archiwum(katalog + "/duzy.zip", 1000);
    const auto naPlik = [](const std::string& plik, size_t pliki) {
      const platform::testing::CzasProcesora start;
      const ksiegi::RozpakowanieZip zip(plik);
      if (zip.pliki().size() != pliki)
        throw std::runtime_error("rozpakowano " + std::to_string(zip.pliki().size()));
      return start.sekundy() / static_cast<double>(pliki);
    };
    for (auto _ : state) {
      for (int tura = 0; tura < 7; ++tura) {
        const double maly = naPlik(katalog + "/maly.zip", 100);
        stosunki.push_back(naPlik(katalog + "/duzy.zip", 1000) / maly);
      }
    }
  } catch (const std::exception& e) {
    std::filesystem::remove_all(katalog);
    return platform::testing::ZlamanaGranica(state, e.what());
  }
  std::filesystem::remove_all(katalog);
  const double stosunek = platform::testing::Mediana(stosunki);
  state.counters["per_file_1000_against_100"] = stosunek;
  std::fprintf(stderr, "unpacking: the time per file of 1,000 files %.2f times that of 100 (at most 1.5)\n",
               stosunek);
  if (stosunek > 1.5) platform::testing::ZlamanaGranica(state, "unpacking: the time per file grows");
}

BENCHMARK(BM_Zip)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Zapis, foldery, false)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Zapis, sql, true)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Wprowadzanie, foldery, false)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Wprowadzanie, sql, true)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Okno, foldery, false)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Okno, sql, true)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  platform::testing::ProgramPomiarow program;
  program.opcja = [](std::string_view a) {
    return platform::testing::OpcjaLiczbowa(a, "--wiersze=", gWiersze, 10);
  };
  return platform::testing::GlownaPomiarow(argc, argv, program);
}
