// The CSV and EDI++ readers over long files, on both backends: a CSV file of 100,000 lines against one of
// 10,000, and an EPP file of 10,000 documents against one of 1,000, each imported through the import
// window's file dispatch in a process of its own. In a turn the smaller is imported again and again
// beside the larger, for as long as the larger runs: the two meet the same load, where a smaller
// imported before or after the larger met another (a load changing within a minute moved single runs'
// ratio from 0.75 to 1.6). Each fails when the larger's CPU time per line (or document; the program's
// and, on PostgreSQL, its connection's server process, not the server's other processes: the smaller's
// and the autovacuum's end there too) passes 1.5 times the smaller's (the median of the turns' ratios),
// when its peak memory grows more than 8 MB past the smaller's (the readers hold one record or document,
// never the file), or when the statements per line, counted by table, pass their bound or grow with the
// file: a line sends a fixed few whatever its fields (its row written once; the UID and e-invoice checks
// of the staged rows, the entries and the journal; the contractor's account), a document of EDI++ a few
// more (its contractor and account looked up), and the block of JPK marks a query per document it names.
// --linie=N reads N and N/10 lines, --dokumenty=N N and N/10 documents, --tury=N turns (3).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "ksiegi/import/PlanImportowania.h"
#include "ksiegi/import/benchmarks/FirmaImportu.h"
#include "platform/data/DataLayer.h"
#include "platform/data/StatementCounts.h"
#include "platform/testing/CzasProcesora.h"
#include "platform/testing/Mediana.h"
#include "platform/testing/PracaWTle.h"
#include "platform/testing/PrzyrostPamieci.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/testing/TempFolder.h"
#include "platform/testing/TestCompany.h"
#include "platform/testing/UruchomPomiary.h"
#include "platform/testing/WLasnymProcesie.h"

namespace {

int gLinie = 100000;
int gDokumenty = 10000;
int gTury = 3;
constexpr double kPamiecKb = 8 * 1024;

// Sales invoices, a line each: the separator and doubled quotes inside quoted fields, Polish letters,
// amounts with a decimal comma.
void plikCsv(const std::string& plik, int linie) {
  std::ofstream o(plik, std::ios::binary);
  o << "Numer_Dok;Data;Nazwa_Skr;Kontrahent Nazwa;NIP;Netto23;VAT23;Kwota;Opis\r\n";
  for (int i = 0; i < linie; ++i)
    o << "CSV/" << i << ";2024-03-" << (i % 28 < 9 ? "0" : "") << i % 28 + 1
      << ";NOWAK;\"Zakład \"\"Świt\"\"; Łódź\";7010005518;\"100,00\";\"23,00\";\"123,00\";"
         "\"Usługa; pozycja "
      << i << "\"\r\n";
}

// EDI++ in Windows-1250: [INFO], then per document its header and a contents section of two rates;
// a block of JPK marks at the end names every tenth document.
void plikEpp(const std::string& plik, int dokumenty) {
  std::ofstream o(plik, std::ios::binary);
  o << "[INFO]\r\n\"1.11\",3,\"1250\",\"Program\",\"PROG\",\"Firma\"\r\n\r\n";
  for (int i = 0; i < dokumenty; ++i) {
    o << "[NAGLOWEK]\r\n\"FS\",1,,,\"EPP/" << i << "\",,\"EPP/" << i
      << "\",,,,,,\"NOWAK\",\"Jan Nowak \"\"Handel\"\"\",\"\xa3\xf3\x64\x9f\",\"90-001\",\"ul. Polna 1\","
         "\"7010005518\",,,,20240305000000,20240305000000,,,,,150.0000,,177.0000,,,,\"przelew\","
         "20240319000000,0.0000,,,,,,,,,,,\"PLN\",1.0000,,,,,,,0,,,,,,\"PL\",0\r\n\r\n"
      << "[ZAWARTOSC]\r\n\"23\",23.0000,100.0000,23.0000,123.0000\r\n"
      << "\"8\",8.0000,50.0000,4.0000,54.0000\r\n\r\n";
  }
  o << "[NAGLOWEK]\r\n\"DOKUMENTYZNACZNIKIJPKVAT\"\r\n\r\n[ZAWARTOSC]\r\n";
  for (int i = 0; i < dokumenty; i += 10) o << "\"FS EPP/" << i << "\",0,1,0,0,0,0,0,0,0,0,0,0,0\r\n";
  o << "\r\n";
}

// One import of a file into a company of its own: CPU seconds and statements (by table) per unit, the
// peak resident kilobytes it added, the documents staged.
struct Odczyt {
  double sekundy = 0;
  double kb = 0;
  long long staged = 0;
  std::map<std::string, double> naJednostke;  // "" every table
};

// Into the company with the contractor NOWAK and the sales account 201.
Odczyt importuj(bool sql, const std::string& plik, int jednostek) {
  const ksiegi::pomiary::FirmaImportu firma(sql);
  ksiegi::pomiary::FirmaImportu::kontrahentIKonto();
  if (sql) platform::testing::CzasProcesora::liczSamSerwerFirmy();
  auto plan = std::make_shared<ksiegi::PlanImportowania>();
  platform::ScriptedDialogs dialogi;
  const platform::testing::PrzyrostPamieci szczyt;
  const auto liczniki = platform::data::CountedStatements();
  const platform::testing::CzasProcesora start;
  Odczyt o;
  o.staged = plan->importuj(plik, true);
  o.sekundy = start.sekundy() / jednostek;
  o.kb = static_cast<double>(szczyt.kb());
  if (!dialogi.asked().empty()) throw std::runtime_error(dialogi.asked().front().request.text);
  const auto wyslane = platform::data::CountedStatements().since(liczniki);
  o.naJednostke[""] = static_cast<double>(wyslane.sent()) / jednostek;
  for (const auto& [klucz, ile] : wyslane.statements)
    o.naJednostke[klucz.first] = static_cast<double>(wyslane.sent(klucz.first)) / jednostek;
  return o;
}

std::string naTekst(const Odczyt& o) {
  std::ostringstream t;
  t.precision(17);
  t << o.sekundy << ' ' << o.kb << ' ' << o.staged << '\n';
  for (const auto& [tabela, ile] : o.naJednostke) t << (tabela.empty() ? "*" : tabela) << ' ' << ile << '\n';
  return t.str();
}

Odczyt zTekstu(const std::string& s) {
  std::istringstream t(s);
  Odczyt o;
  t >> o.sekundy >> o.kb >> o.staged;
  std::string tabela;
  for (double ile; t >> tabela >> ile;) o.naJednostke[tabela == "*" ? "" : tabela] = ile;
  return o;
}

// The import as the work of a process of its own, so that no earlier run's heap serves it.
std::function<std::string()> pracaImportu(bool sql, const std::string& plik, int jednostek) {
  return [=] { return naTekst(importuj(sql, plik, jednostek)); };
}

// A turn: the larger's import, and the smaller's, one after another beside it while it runs.
struct Tura {
  Odczyt duzy;
  std::vector<Odczyt> male;

  double srednia(double Odczyt::*pole) const {
    double suma = 0;
    for (const Odczyt& m : male) suma += m.*pole;
    return suma / static_cast<double>(male.size());
  }
};

Tura tura(bool sql, const std::string& maly, int malych, const std::string& duzy, int duzych) {
  platform::testing::PracaWTle wTle(pracaImportu(sql, duzy, duzych));
  Tura t;
  do {
    t.male.push_back(zTekstu(platform::testing::WLasnymProcesie(pracaImportu(sql, maly, malych))));
  } while (wTle.trwa());
  t.duzy = zTekstu(wTle.wynik());
  return t;
}

// A count's bound per unit: every table ("") or one.
struct Granica {
  std::string tabela;
  double najwyzej;
};

void porownaj(benchmark::State& state, bool sql, const char* co, const std::string& maly, int malych,
              const std::string& duzy, int duzych, const std::vector<Granica>& granice) {
  if (sql && !platform::testing::TestCompany::pgConninfo()) return state.SkipWithError("KSIEGI_PG not set");
  std::vector<double> czas;
  std::vector<double> pamiec;
  Tura t;
  try {
    for (auto _ : state) {
      for (int i = 0; i < gTury; ++i) {
        t = tura(sql, maly, malych, duzy, duzych);
        for (const Odczyt& o : t.male)
          if (o.staged != malych)
            throw std::runtime_error(std::string(co) + ": staged " + std::to_string(o.staged) + " of " +
                                     std::to_string(malych));
        if (t.duzy.staged != duzych)
          throw std::runtime_error(std::string(co) + ": staged " + std::to_string(t.duzy.staged) + " of " +
                                   std::to_string(duzych));
        czas.push_back(t.duzy.sekundy / t.srednia(&Odczyt::sekundy));
        pamiec.push_back(t.duzy.kb - t.srednia(&Odczyt::kb));
      }
    }
  } catch (const std::exception& e) {
    return platform::testing::ZlamanaGranica(state, e.what());
  }
  const Odczyt& m = t.male.back();
  const Odczyt& d = t.duzy;
  const double stosunek = platform::testing::Mediana(czas);
  const double wzrost = platform::testing::Mediana(pamiec);
  state.counters["time_ratio"] = stosunek;
  state.counters["memory_growth_kb"] = wzrost;
  std::fprintf(stderr,
               "%s: %s %.1f us a unit of %d (%zu imports beside the last turn's larger), %.1f us of %d: %.2f "
               "times (at most 1.5); peak memory %.0f kB and %.0f kB: %.0f kB more (at most %.0f)\n",
               sql ? "sql" : "foldery", co, t.srednia(&Odczyt::sekundy) * 1e6, malych, t.male.size(),
               d.sekundy * 1e6, duzych, stosunek, t.srednia(&Odczyt::kb), d.kb, wzrost, kPamiecKb);
  std::fprintf(stderr, "  the turns' ratios:");
  for (const double r : czas) std::fprintf(stderr, " %.2f", r);
  std::fprintf(stderr, "\n");
  std::string zlamane;
  if (stosunek > 1.5) zlamane += std::string(co) + ": the time per unit grows; ";
  if (wzrost > kPamiecKb) zlamane += std::string(co) + ": the peak memory grows with the file; ";
  for (const auto& [tabela, ile] : d.naJednostke) {
    const double przyMalym = m.naJednostke.count(tabela) ? m.naJednostke.at(tabela) : 0;
    std::fprintf(stderr, "  statements of %s: %.3f a unit (%.3f at a tenth)\n",
                 tabela.empty() ? "every table" : tabela.c_str(), ile, przyMalym);
    if (ile > przyMalym * 1.01 + 0.01) zlamane += "the statements of " + tabela + " grow with the file; ";
  }
  for (const Granica& g : granice) {
    const double ile = d.naJednostke.count(g.tabela) ? d.naJednostke.at(g.tabela) : 0;
    state.counters["statements_" + (g.tabela.empty() ? std::string("all") : g.tabela)] = ile;
    if (ile > g.najwyzej)
      zlamane += "the statements of " + (g.tabela.empty() ? std::string("every table") : g.tabela) +
                 " past their bound; ";
  }
  if (!zlamane.empty()) platform::testing::ZlamanaGranica(state, zlamane);
}

void BM_Csv(benchmark::State& state, bool sql) {
  const platform::TempFolder katalog;
  const std::string maly = katalog.file("maly.csv");
  const std::string duzy = katalog.file("duzy.csv");
  plikCsv(maly, gLinie / 10);
  plikCsv(duzy, gLinie);
  porownaj(state, sql, "CSV lines", maly, gLinie / 10, duzy, gLinie, {{"", 13}, {"IMPORT", 2.01}});
}

void BM_Epp(benchmark::State& state, bool sql) {
  const platform::TempFolder katalog;
  const std::string maly = katalog.file("maly.epp");
  const std::string duzy = katalog.file("duzy.epp");
  plikEpp(maly, gDokumenty / 10);
  plikEpp(duzy, gDokumenty);
  porownaj(state, sql, "EPP documents", maly, gDokumenty / 10, duzy, gDokumenty,
           {{"", 21}, {"IMPORT", 2.41}});
}

BENCHMARK_CAPTURE(BM_Csv, foldery, false)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Csv, sql, true)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Epp, foldery, false)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Epp, sql, true)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  platform::testing::ProgramPomiarow program;
  program.opcja = [](std::string_view a) {
    using platform::testing::OpcjaLiczbowa;
    return OpcjaLiczbowa(a, "--linie=", gLinie, 10) || OpcjaLiczbowa(a, "--dokumenty=", gDokumenty, 10) ||
           OpcjaLiczbowa(a, "--tury=", gTury, 1);
  };
  return platform::testing::GlownaPomiarow(argc, argv, program);
}
