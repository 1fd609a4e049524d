// Backup and restore of a company whose year holds 10,000 and 100,000 documents, in year folders and
// (KSIEGI_PG set) on PostgreSQL: each runs in a child process of its own, and the larger year's peak
// memory stays within 1.2 times the smaller's (the databases are copied page by page, the schema dumped
// to a file, the archive written from files: nothing grows with the rows). The times are printed.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <string>

#include "platform/core/Date.h"
#include "platform/core/Decimal.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/DZIENNIK.h"
#include "platform/services/Dialogs.h"
#include "platform/services/FrontEnd.h"
#include "platform/testing/ChildProcess.h"
#include "platform/testing/PrzyrostPamieci.h"
#include "platform/testing/TempFolder.h"
#include "platform/testing/TestCompany.h"
#include "platform/testing/UruchomPomiary.h"
#include "serwer/BackDown.h"
#include "serwer/BackUp.h"
#include "serwer/TrybAdministracyjny.h"

namespace serwer {
namespace {

namespace K = kolumny::DZIENNIK;
using platform::testing::Backend;

constexpr double kGranicaPamieci = 1.2;

struct Pomiar {
  long long szczytKB = 0;  // the child's peak resident memory
  double sekundy = 0;
  double MB() const { return static_cast<double>(szczytKB) / 1024.0; }
};

void Wypelnij(int dokumenty) {
  platform::OtworzZbior("DZIENNIK");
  platform::Transakcja transakcja;
  for (int n = 1; n <= dokumenty; ++n) {
    platform::RecAppend(true);
    platform::FieldPut(K::NUMER_DOK, "FV " + std::to_string(n));
    platform::FieldPut(K::NAZWA_SKR, "KONTRAHENT" + std::to_string(n % 97));
    platform::FieldPut(K::DATA, platform::Date::fromYmd(2024, 1 + n % 12, 1 + n % 28));
    platform::FieldPut(K::MIES_KS, 1 + n % 12);
    platform::FieldPut(K::NETTO22, platform::Decimal::fromUnits(10000 + n, 2));
    platform::FieldPut(K::VAT22, platform::Decimal::fromUnits(2300 + n, 2));
    platform::FieldPut(K::BRUTTO, platform::Decimal::fromUnits(12300 + 2 * n, 2));
    platform::RecUnlock();
  }
  transakcja.commit();
  platform::ZamknijZbior();
}

// The run in a child that opens the company afresh; its peak and time come back through a file.
Pomiar WDziecku(const std::string& wyniki, const std::function<bool()>& przebieg) {
  platform::testing::ChildProcess dziecko([&](platform::testing::ChildLink&) {
    const auto start = std::chrono::steady_clock::now();
    const bool ok = przebieg();
    const double sekundy = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::ofstream(wyniki) << platform::testing::StatusKb("VmHWM:") << ' ' << sekundy << '\n';
    return ok ? 0 : 1;
  });
  Pomiar p;
  if (dziecko.wait() != 0) return p;
  std::ifstream(wyniki) >> p.szczytKB >> p.sekundy;
  return p;
}

// The administrator answers yes: the restore's question whether to put the copy over the data.
class OdpowiedzTak : public platform::FrontEnd {
 public:
  bool answer(const platform::DialogRequest&, bool&) override { return true; }
};

struct Wyniki {
  Pomiar kopia, przywracanie;
};

Wyniki Zmierz(Backend backend, int dokumenty) {
  platform::testing::TestCompany firma(backend);
  firma.createYear(2024);
  // The restore opens the console's own tables under the program folder: without one of the company's,
  // they were made in the folder the benchmark was started from.
  firma.createProgramFolder();
  Wypelnij(dokumenty);
  // What the filling kept of the heap goes back, so that both children start alike.
  ::malloc_trim(0);
  platform::TempFolder folder;
  const std::string archiwum = folder.file("kopia.zip");
  Wyniki w;
  w.kopia = WDziecku(folder.file("kopia.txt"), [&] {
    BackUp kopia;
    return kopia.uruchom(archiwum).empty();
  });
  w.przywracanie = WDziecku(folder.file("przywracanie.txt"), [&] {
    platform::FrontEndScope tak(std::make_shared<OdpowiedzTak>());
    BackDown przywracanie;
    return przywracanie.uruchom(archiwum).empty();
  });
  return w;
}

void Kopia(benchmark::State& state, Backend backend) {
  if (!platform::testing::Dostepny(state, backend)) return;
  for (auto _ : state) {
    const Wyniki male = Zmierz(backend, 10000);
    const Wyniki duze = Zmierz(backend, 100000);
    const struct {
      const char* co;
      Pomiar male, duze;
    } pomiary[] = {{"kopia", male.kopia, duze.kopia}, {"przywracanie", male.przywracanie, duze.przywracanie}};
    for (const auto& p : pomiary) {
      if (p.male.szczytKB == 0 || p.duze.szczytKB == 0) {
        platform::testing::ZlamanaGranica(state, std::string(p.co) + " nie powiodła się");
        continue;
      }
      const double stosunek = p.duze.MB() / p.male.MB();
      std::cout << p.co << ": 10 000 dokumentów " << p.male.MB() << " MB, " << p.male.sekundy
                << " s; 100 000 dokumentów " << p.duze.MB() << " MB, " << p.duze.sekundy
                << " s; szczyt pamięci " << stosunek << "x (≤ " << kGranicaPamieci << "x)\n";
      state.counters[std::string(p.co) + " MB 10k"] = p.male.MB();
      state.counters[std::string(p.co) + " MB 100k"] = p.duze.MB();
      state.counters[std::string(p.co) + " s 100k"] = p.duze.sekundy;
      if (stosunek > kGranicaPamieci)
        platform::testing::ZlamanaGranica(state, std::string(p.co) + ": szczyt pamięci 100 000 dokumentów " +
                                                     std::to_string(stosunek) + " razy ten 10 000");
    }
  }
}

BENCHMARK_CAPTURE(Kopia, foldery, Backend::YearFolders)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(Kopia, postgres, Backend::Sql)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace serwer
