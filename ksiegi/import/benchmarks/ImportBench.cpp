// The import's two bulk paths on both backends, each in two companies of one run, the smaller's rows a
// tenth of the larger's: staging 100,000 rows through the writer against 10,000, and entering 10,000
// staged rows with the hidden posting editor against 1,000. Each is done in ten turns, a tenth of each
// company's rows a turn, the larger first in every other turn, so that a change of load falls on both:
// the benchmark fails when the median of the turns' ratios of the CPU time per row (the program's and its
// server's) passes 1.5, and when the statements per row, counted by table, pass their bounds or grow with
// the rows: a staged row sends a fixed few (its own, the UID and e-invoice checks), none to a catalogue
// per field; an entered one at most one seek of its staged row, two of its contractor (the tax-number
// lookup, and the row the editor reads once for all it asks), and the chart of accounts is read once per
// run. The import window over the staged rows of each company (below), and unpacking an archive, linear
// in its files. The duplicate search is off, as in the entry editor's benchmarks. --wiersze=N stages N
// and N/10 rows (entering a tenth of each).
#include <benchmark/benchmark.h>
#include <zip.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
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
#include "platform/testing/JedenProcesor.h"
#include "platform/testing/TestCompany.h"
#include "platform/testing/Tury.h"
#include "platform/testing/UruchomPomiary.h"
#include "platform/ui/PROSTAPRZEGLADARKA.h"

namespace {

using platform::Date;
using platform::Decimal;
using platform::Value;
using platform::data::StatementCounts;

int gWiersze = 100000;
constexpr int kTury = 10;

// Two companies of the backend, the smaller's (0) and the larger's (1), each with the contractor NOWAK,
// the sales account 201 and a plan of its own staging rows of one file; numbers checked for duplicates.
// host() is on one of them at a time.
class DwieFirmy {
 public:
  explicit DwieFirmy(bool sql)
      : firma_(sql), sql_(sql), katalogi_{platform::host().KatalogKorzenia, firma_.drugaFirma()} {
    platform::host().oUstawieniaFirmy->ustaw(platform::ustawienia::DUPL_NUM, true);
    for (const int i : {0, 1}) {
      wejdzDo(i);
      ksiegi::pomiary::FirmaImportu::kontrahentIKonto();
      plany_[i] = std::make_shared<ksiegi::PlanImportowania>();
      plany_[i]->zrodlo("pomiar.txt", "pomiar " + std::to_string(i));
    }
  }
  ~DwieFirmy() {
    for (const int i : {0, 1}) {  // each plan let go in its own company
      wejdzDo(i);
      plany_[i].reset();
    }
  }
  DwieFirmy(const DwieFirmy&) = delete;
  DwieFirmy& operator=(const DwieFirmy&) = delete;

  // host() on the company (on PostgreSQL its server is the one counted); its plan.
  ksiegi::PlanImportowania& wejdz(int i) {
    wejdzDo(i);
    return *plany_[i];
  }

 private:
  void wejdzDo(int i) { platform::testing::EnterCompany(katalogi_[i], sql_); }

  ksiegi::pomiary::FirmaImportu firma_;
  bool sql_;
  std::array<std::string, 2> katalogi_;
  std::array<std::shared_ptr<ksiegi::PlanImportowania>, 2> plany_;
};

// Stages the sales invoices numbered od .. od + ile - 1 of the plan's file, as a reader does; the CPU
// seconds per row.
double wystaw(ksiegi::PlanImportowania& plan, int od, int ile) {
  const platform::testing::CzasProcesora start;
  for (int i = od; i < od + ile; ++i) {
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
  return start.sekundy() / ile;
}

// The record numbers of the plan's staged rows, in their order.
std::vector<long long> rekordy(const ksiegi::PlanImportowania& plan) {
  const platform::KontekstZbioru poprzedni;
  platform::Wybierz(plan.WorkSpace);
  std::vector<long long> r;
  for (platform::GoTop(); !platform::Eof(); platform::Skip()) r.push_back(platform::RecNo());
  return r;
}

void dodaj(StatementCounts& suma, const StatementCounts& czesc) {
  for (const auto& [klucz, ile] : czesc.statements) suma.statements[klucz] += ile;
  for (const auto& [tabela, ile] : czesc.rowsFetched) suma.rowsFetched[tabela] += ile;
}

// A comparison of the two companies: the turns' times per row and each company's statements over them.
struct Porownanie {
  platform::testing::Tury tury;  // the larger's, the smaller's
  std::array<StatementCounts, 2> liczniki;
};

// Runs the work in kTury turns in each company, the larger's first in every other turn: praca does the
// turn's share (0 .. kTury - 1) in the company's plan and answers its CPU seconds per row.
Porownanie wTurach(DwieFirmy& firmy,
                   const std::function<double(ksiegi::PlanImportowania&, int firma, int tura)>& praca) {
  Porownanie p;
  std::array<int, 2> tura = {0, 0};
  const auto wFirmie = [&](int i) {
    auto& plan = firmy.wejdz(i);
    const auto przed = platform::data::CountedStatements();
    const double naWiersz = praca(plan, i, tura[i]++);
    dodaj(p.liczniki[i], platform::data::CountedStatements().since(przed));
    return naWiersz;
  };
  p.tury = platform::testing::Tury::zmierz(
      kTury, [&] { return wFirmie(1); }, [&] { return wFirmie(0); });
  return p;
}

// A count's bound: per row (or per run, a run a turn), the larger company's against its own bound and
// the smaller's.
struct Granica {
  const char* co;
  std::string_view tabela;  // "" every table
  bool naWiersz;            // per row, else per run
  double najwyzej;
};

// The turns' time ratio (at most 1.5) and the counts' bounds of a comparison of wiersze rows in the
// larger company; what broke, "" when nothing did.
std::string sprawdz(benchmark::State& state, bool sql, const char* co, int wiersze, const Porownanie& p,
                    const std::vector<Granica>& granice) {
  const double stosunek = p.tury.stosunek();
  state.counters["ms_na_wiersz_mniej"] = p.tury.mianownik.back() * 1000;
  state.counters["ms_na_wiersz_wiecej"] = p.tury.licznik.back() * 1000;
  state.counters["stosunek"] = stosunek;
  std::fprintf(stderr,
               "%s: %s, %d rows / %d, the median of %d turns: %.2fx (≤ 1.5x); last turn %.3f ms a row / "
               "%.3f ms\n",
               sql ? "sql" : "foldery", co, wiersze, wiersze / 10, kTury, stosunek,
               p.tury.licznik.back() * 1000, p.tury.mianownik.back() * 1000);
  const StatementCounts& maly = p.liczniki[0];
  const StatementCounts& duzy = p.liczniki[1];
  for (const auto& [klucz, ile] : duzy.statements)
    std::fprintf(stderr, "  %s/%d: %.3f a row\n", klucz.first.c_str(), static_cast<int>(klucz.second),
                 static_cast<double>(ile) / wiersze);
  std::string zlamane;
  if (stosunek > 1.5) zlamane += std::string(co) + ": the time per row grows; ";
  for (const Granica& g : granice) {
    const double m = static_cast<double>(maly.sent(g.tabela)) / (g.naWiersz ? wiersze / 10 : kTury);
    const double w = static_cast<double>(duzy.sent(g.tabela)) / (g.naWiersz ? wiersze : kTury);
    state.counters[g.co] = w;
    std::fprintf(stderr, "  %s: %.3f (%.3f at a tenth; at most %.2f)\n", g.co, w, m, g.najwyzej);
    if (w > g.najwyzej) zlamane += std::string(g.co) + " past its bound; ";
    if (w > m * 1.01 + 0.01) zlamane += std::string(g.co) + " grows with the rows; ";
  }
  return zlamane;
}

// The import window over a company's staged rows: its own rows cleaned after the import, then the
// window opened, paged up and jumped to its end, and filtered by contractor and day (one condition the
// engine answers on both backends). The same statements for both companies, no more than kWierszyOkna
// rows fetched, the clean-up's time per row within 1.5 times and at most one statement a table (none
// when no row needs it: the writer notes the rows that do).
constexpr long long kWierszyOkna = 160;

// One clean-up: its CPU seconds per row and the statements it sent.
struct Sprzatanie {
  double naWiersz = 0;
  StatementCounts liczniki;
};

struct PomiarOkna {
  Sprzatanie sprzatanie;
  StatementCounts otwarcie;
  StatementCounts filtr;
};

PomiarOkna okno(ksiegi::PlanImportowania& plan, int wiersze) {
  PomiarOkna p;
  auto przed = platform::data::CountedStatements();
  const platform::testing::CzasProcesora start;
  plan.zakonczImportowanie(wiersze, nullptr);
  p.sprzatanie = {start.sekundy() / wiersze, platform::data::CountedStatements().since(przed)};
  przed = platform::data::CountedStatements();
  if (!plan.init()) throw std::runtime_error("okno importu nie zostało otwarte");
  auto& przegladarka = *plan.Przegladarka;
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
  plan.aktualizujFiltr(zaznacznik, wartosci);
  benchmark::DoNotOptimize(przegladarka.rows().size());
  przegladarka.skoczNaKoniec();
  benchmark::DoNotOptimize(przegladarka.rows().size());
  p.filtr = platform::data::CountedStatements().since(przed);
  plan.destroy();
  return p;
}

std::string sprawdzOkno(benchmark::State& state, bool sql, const PomiarOkna& maly, const PomiarOkna& duzy) {
  std::string zlamane;
  const auto sprawdzJedno = [&](const char* co, double wartosc, double granica) {
    state.counters[co] = wartosc;
    std::fprintf(stderr, "  %s: %.3f (at most %.3f)\n", co, wartosc, granica);
    if (wartosc > granica) zlamane += std::string(co) + " past its bound; ";
  };
  std::fprintf(stderr, "%s: window over %d staged rows\n", sql ? "sql" : "foldery", gWiersze);
  sprawdzJedno("clean-up time per row against a tenth's", duzy.sprzatanie.naWiersz / maly.sprzatanie.naWiersz,
               1.5);
  sprawdzJedno(
      "clean-up statements beyond a tenth's",
      std::abs(static_cast<double>(duzy.sprzatanie.liczniki.sent() - maly.sprzatanie.liczniki.sent())), 0);
  long long naTabele = 0;
  for (const auto& [klucz, ile] : duzy.sprzatanie.liczniki.statements)
    naTabele = std::max(naTabele, duzy.sprzatanie.liczniki.sent(klucz.first));
  sprawdzJedno("clean-up statements of a table", static_cast<double>(naTabele), 1);
  for (const auto& [nazwa, m, d] : {std::tuple{"open, page and jump", &maly.otwarcie, &duzy.otwarcie},
                                    std::tuple{"filter and jump", &maly.filtr, &duzy.filtr}}) {
    const std::string co(nazwa);
    sprawdzJedno((co + ": rows fetched").c_str(), static_cast<double>(d->fetched("IMPORT")), kWierszyOkna);
    sprawdzJedno((co + ": statements beyond a tenth's").c_str(),
                 std::abs(static_cast<double>(d->sent("IMPORT") - m->sent("IMPORT"))), 0);
  }
  return zlamane;
}

// Staging gWiersze rows and a tenth of them, then the window over each company's rows.
void BM_ZapisIOkno(benchmark::State& state, bool sql) {
  if (sql && !platform::testing::TestCompany::pgConninfo()) return state.SkipWithError("KSIEGI_PG not set");
  std::string zlamane;
  try {
    for (auto _ : state) {
      DwieFirmy firmy(sql);
      const auto zapis = wTurach(firmy, [](ksiegi::PlanImportowania& plan, int firma, int tura) {
        const int ile = (firma ? gWiersze : gWiersze / 10) / kTury;
        return wystaw(plan, tura * ile, ile);
      });
      zlamane = sprawdz(state, sql, "staging", gWiersze, zapis,
                        {{"statements_per_row", "", true, 11},
                         {"IMPORT_per_row", "IMPORT", true, 2.01},
                         {"KLIENT_per_row", "KLIENT", true, 0},
                         {"KONTA_per_row", "KONTA", true, 0}});
      const PomiarOkna maly = okno(firmy.wejdz(0), gWiersze / 10);
      const PomiarOkna duzy = okno(firmy.wejdz(1), gWiersze);
      zlamane += sprawdzOkno(state, sql, maly, duzy);
    }
  } catch (const std::exception& e) {
    return platform::testing::ZlamanaGranica(state, e.what());
  }
  if (!zlamane.empty()) platform::testing::ZlamanaGranica(state, zlamane);
}

// Entering 10,000 staged rows (gWiersze / 10) and a tenth of them, a tenth of each company's rows a turn.
void BM_Wprowadzanie(benchmark::State& state, bool sql) {
  if (sql && !platform::testing::TestCompany::pgConninfo()) return state.SkipWithError("KSIEGI_PG not set");
  const int wiersze = gWiersze / 10;
  std::string zlamane;
  try {
    for (auto _ : state) {
      DwieFirmy firmy(sql);
      std::array<std::vector<long long>, 2> wystawione;
      for (const int i : {0, 1}) {
        auto& plan = firmy.wejdz(i);
        wystaw(plan, 0, i ? wiersze : wiersze / 10);
        wystawione[i] = rekordy(plan);
      }
      const auto wprowadzanie = wTurach(firmy, [&](ksiegi::PlanImportowania& plan, int firma, int tura) {
        const auto& r = wystawione[firma];
        const auto ile = static_cast<long>(r.size()) / kTury;
        std::vector<long long> tury(r.begin() + tura * ile, r.begin() + (tura + 1) * ile);
        const platform::testing::CzasProcesora start;
        const auto wynik = plan.wprowadzWszystkie(std::move(tury));
        const double czas = start.sekundy();
        if (wynik.wprowadzone != ile)
          throw std::runtime_error("wprowadzono " + std::to_string(wynik.wprowadzone) + " z " +
                                   std::to_string(ile) + ": " + ksiegi::PlanImportowania::komunikat(wynik));
        return czas / static_cast<double>(ile);
      });
      zlamane = sprawdz(state, sql, "entering hidden", wiersze, wprowadzanie,
                        {{"statements_per_row", "", true, 27},
                         {"IMPORT_per_row", "IMPORT", true, 5},
                         {"KLIENT_per_row", "KLIENT", true, 2.01},
                         {"KONTA_per_run", "KONTA", false, 1}});
    }
  } catch (const std::exception& e) {
    return platform::testing::ZlamanaGranica(state, e.what());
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

// Unpacking an archive of 1,000 files against one of 100 unpacked ten times, in turns: the CPU per file
// of the larger within 1.5 times the smaller's (the median of the turns' ratios). The same number of
// files a side keeps the two as long, so a loaded machine's preemptions weigh alike on both; each goes
// first in every other turn, both on one CPU while the turns last (with the smaller always first and no
// CPU kept, loaded runs measured 1.53 and 1.55 against 0.7 to 0.9 alone).
void BM_Zip(benchmark::State& state) {
  const std::string katalog = std::filesystem::temp_directory_path() / "ksiegi-zip-pomiar";
  std::filesystem::create_directories(katalog);
  double stosunek = 0;
  try {
    archiwum(katalog + "/maly.zip", 100);
    archiwum(katalog + "/duzy.zip", 1000);
    const auto naPlik = [](const std::string& plik, size_t pliki, int razy) {
      const platform::testing::CzasProcesora start;
      for (int r = 0; r < razy; ++r) {
        const ksiegi::RozpakowanieZip zip(plik);
        if (zip.pliki().size() != pliki)
          throw std::runtime_error("rozpakowano " + std::to_string(zip.pliki().size()));
      }
      return start.sekundy() / static_cast<double>(pliki * static_cast<size_t>(razy));
    };
    for (auto _ : state) {
      const platform::testing::JedenProcesor jeden({});
      stosunek = platform::testing::Tury::zmierz(
                     9, [&] { return naPlik(katalog + "/duzy.zip", 1000, 1); },
                     [&] { return naPlik(katalog + "/maly.zip", 100, 10); })
                     .stosunek();
    }
  } catch (const std::exception& e) {
    std::filesystem::remove_all(katalog);
    return platform::testing::ZlamanaGranica(state, e.what());
  }
  std::filesystem::remove_all(katalog);
  state.counters["per_file_1000_against_100"] = stosunek;
  std::fprintf(stderr, "unpacking: the time per file of 1,000 files %.2f times that of 100 (at most 1.5)\n",
               stosunek);
  if (stosunek > 1.5) platform::testing::ZlamanaGranica(state, "unpacking: the time per file grows");
}

BENCHMARK(BM_Zip)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ZapisIOkno, foldery, false)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ZapisIOkno, sql, true)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Wprowadzanie, foldery, false)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Wprowadzanie, sql, true)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  platform::testing::ProgramPomiarow program;
  program.opcja = [](std::string_view a) {
    return platform::testing::OpcjaLiczbowa(a, "--wiersze=", gWiersze, 10);
  };
  return platform::testing::GlownaPomiarow(argc, argv, program);
}
