// The user editor over a server of 2,000 windows and 200,000 KUZYTKOWNIKOW rows (100 users, each a row
// per window) beside one of 200 windows and 20,000 rows, in year folders and (KSIEGI_PG set) on
// PostgreSQL: opening the editor on a user and saving a change of every entry, in alternating turns of
// the two servers. The CPU per KUZYTKOWNIKOW row of the larger (the program's and the PostgreSQL
// server's) stays within 1.5 times the smaller's (the median of the turns' ratios): no walk grows with
// the square of the rows. The save is one transaction whose statements the user's rows bound.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/StatementCounts.h"
#include "platform/data/dictionary/FUNKCJE.h"
#include "platform/data/dictionary/KUZYTKOWNIKOW.h"
#include "platform/data/dictionary/UZYTK.h"
#include "platform/services/HostContext.h"
#include "platform/services/KluczeUprawnien.h"
#include "platform/testing/CzasProcesora.h"
#include "platform/testing/Mediana.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/testing/TestCompany.h"
#include "platform/testing/UruchomPomiary.h"
#include "platform/ui/Przegladarka.h"
#include "serwer/EdycjaUzytkownika.h"
#include "serwer/USTAWIENIASERWERAS.h"

namespace serwer {
namespace {

using platform::Value;
using platform::data::CountedStatements;
using platform::testing::Backend;

constexpr int kUzytkownicy = 100;
constexpr int kTury = 7;
constexpr double kGranicaCzasu = 1.5;
// A save's statements per entry of the user: its row found, locked and written (3 in year folders, 7 on
// PostgreSQL, where a row locked inside a transaction takes its own lock and savepoint).
constexpr long long kInstrukcjiNaWpis = 8;
// Beyond them: the user's own row, the section, the transaction's begin and end.
constexpr long long kInstrukcjiStalych = 40;
// The transactions PostgreSQL commits for a save: its one transaction of the rows and the few statements
// outside it (the section taken and let go), each a commit of its own; never one per entry.
constexpr long long kZatwierdzen = 4;

// PostgreSQL's count of the database's commits, its statistics written first (each statement outside a
// transaction is a commit of its own: two reads of the count add two).
long long Zatwierdzenia() {
  platform::XqlValue("@SELECT pg_stat_force_next_flush()");
  return platform::XqlValue("@SELECT xact_commit FROM pg_stat_database WHERE datname = current_database()")
      .toInt();
}

// A server of that many windows, each user holding a row per window; the edited user is "u1".
void Wypelnij(int okna) {
  if (!USTAWIENIASERWERAS::ustaw("NADAWAJ UPRAWNIENIA", "T"))
    throw std::runtime_error("nie można zapisać ustawienia serwera");
  platform::Transakcja t;
  platform::KontekstZbioru f;
  if (!f.otworz("FUNKCJE")) throw std::runtime_error("nie można otworzyć FUNKCJE");
  std::vector<std::string> klucze;
  for (int i = 0; i < okna; ++i) {
    const std::string okno = "Okno" + std::to_string(i);
    platform::RecAppend();
    platform::FieldPut(kolumny::FUNKCJE::FUNKCJA, Value(okno));
    platform::RecUnlock();
    klucze.push_back(platform::RTrim(platform::uprawnienia::KluczOkna(okno)));
  }
  platform::KontekstZbioru k;
  if (!k.otworz("KUZYTKOWNIKOW")) throw std::runtime_error("nie można otworzyć KUZYTKOWNIKOW");
  for (int u = 0; u < kUzytkownicy; ++u) {
    const Value uzytkownik("u" + std::to_string(u));
    for (int i = 0; i < okna; ++i) {
      platform::RecAppend();
      platform::FieldPut(kolumny::KUZYTKOWNIKOW::UZYTK, uzytkownik);
      platform::FieldPut(kolumny::KUZYTKOWNIKOW::FUNKCJA, Value(klucze[i]));
      platform::FieldPut(kolumny::KUZYTKOWNIKOW::DOSTEP, Value(i % 2 ? "T" : "N"));
      platform::RecUnlock();
    }
  }
  platform::KontekstZbioru uzytkownicy;
  if (!uzytkownicy.otworz("UZYTK")) throw std::runtime_error("nie można otworzyć UZYTK");
  platform::RecAppend();
  platform::FieldPut(kolumny::UZYTK::UZYTK, Value("u1"));
  platform::RecUnlock();
  t.commit();
}

struct Serwer {
  std::string katalog;  // the root data folder
  int okna;
  long long wiersze() const { return static_cast<long long>(okna) * kUzytkownicy; }
};

struct Tura {
  double naWiersz = 0;  // CPU seconds per KUZYTKOWNIKOW row
  platform::data::StatementCounts zapis;
  long long zatwierdzenia = 0;  // PostgreSQL's commits of the save
};

// Opens the editor on "u1", sets every entry to "T" or "N" and saves.
Tura Otworz(const Serwer& s, bool sql, int tura) {
  platform::host().KatalogKorzenia = s.katalog;
  if (sql) platform::testing::CzasProcesora::liczSerwerFirmy();
  platform::ScriptedDialogs pytania({{platform::DialogKind::Pytanie, "Czy chcesz zapisać", true}});
  Tura wynik;
  const platform::testing::CzasProcesora czas;
  EdycjaUzytkownika edytor("u1");
  if (static_cast<int>(edytor.aUprawnienia.size()) != s.okna)
    throw std::runtime_error("edytor zna " + std::to_string(edytor.aUprawnienia.size()) + " okien");
  // The parent list's "<WSZYSTKIE>" row, the column "T" or "N": every entry changes.
  edytor.oUprawnienia->wybierzKomorke(1, tura % 2 ? 2 : 4);
  const double otwarcie = czas.sekundy();
  const long long zatwierdzone = sql ? Zatwierdzenia() : 0;
  const auto przed = CountedStatements();
  const platform::testing::CzasProcesora czasZapisu;
  if (!edytor.Zapisz()) throw std::runtime_error("zapis się nie powiódł");
  const double zapis = czasZapisu.sekundy();
  wynik.zapis = CountedStatements().since(przed);
  if (sql) wynik.zatwierdzenia = Zatwierdzenia() - zatwierdzone - 2;
  wynik.naWiersz = (otwarcie + zapis) / static_cast<double>(s.wiersze());
  return wynik;
}

// The save's statements bounded by the user's rows; on PostgreSQL its commits by a constant.
void SprawdzZapis(benchmark::State& state, const Serwer& s, const Tura& tura, bool sql) {
  const long long granica = kInstrukcjiNaWpis * s.okna + kInstrukcjiStalych;
  std::fprintf(stderr, "  %d okien: zapis %lld instrukcji (≤ %lld)", s.okna, tura.zapis.sent(), granica);
  if (sql) std::fprintf(stderr, ", %lld zatwierdzenia (≤ %lld)", tura.zatwierdzenia, kZatwierdzen);
  std::fprintf(stderr, "\n");
  if (tura.zapis.sent() > granica)
    platform::testing::ZlamanaGranica(state, "zapis użytkownika: " + std::to_string(tura.zapis.sent()) +
                                                 " instrukcji przy " + std::to_string(s.okna) + " oknach");
  if (sql && tura.zatwierdzenia > kZatwierdzen)
    platform::testing::ZlamanaGranica(state, "zapis użytkownika nie jest jedną transakcją: " +
                                                 std::to_string(tura.zatwierdzenia) + " zatwierdzeń");
}

void Uzytkownik(benchmark::State& state, Backend backend) {
  if (!platform::testing::Dostepny(state, backend)) return;
  const bool sql = backend == Backend::Sql;
  try {
    platform::testing::TestCompany firma(backend);
    const Serwer maly{firma.root(), 200};
    const Serwer duzy{firma.otherCompany(), 2000};
    for (const Serwer* s : {&maly, &duzy}) {
      platform::host().KatalogKorzenia = s->katalog;
      Wypelnij(s->okna);
    }
    std::vector<double> stosunki;
    Tura ostatniMaly, ostatniDuzy;
    for (auto _ : state) {
      for (int tura = 0; tura < kTury; ++tura) {
        ostatniMaly = Otworz(maly, sql, tura);
        ostatniDuzy = Otworz(duzy, sql, tura);
        stosunki.push_back(ostatniDuzy.naWiersz / ostatniMaly.naWiersz);
      }
    }
    platform::host().KatalogKorzenia = maly.katalog;
    const double stosunek = platform::testing::Mediana(stosunki);
    std::fprintf(stderr,
                 "edytor użytkownika (%s): otwarcie i zapis, czas na wiersz 200 000 wierszy %.2f razy ten "
                 "20 000 (≤ %.1f); %.1f µs na wiersz przy 200 000\n",
                 sql ? "PostgreSQL" : "foldery lat", stosunek, kGranicaCzasu, ostatniDuzy.naWiersz * 1e6);
    state.counters["na_wiersz_200k_do_20k"] = stosunek;
    SprawdzZapis(state, maly, ostatniMaly, sql);
    SprawdzZapis(state, duzy, ostatniDuzy, sql);
    if (stosunek > kGranicaCzasu)
      platform::testing::ZlamanaGranica(state, "edytor użytkownika: czas na wiersz rośnie z liczbą wierszy");
  } catch (const std::exception& e) {
    platform::testing::ZlamanaGranica(state, e.what());
  }
}

BENCHMARK_CAPTURE(Uzytkownik, foldery, Backend::YearFolders)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(Uzytkownik, postgres, Backend::Sql)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace serwer
