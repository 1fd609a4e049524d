// The XML readers' bulk paths. The shop platform's orders: 100,000 order rows (ten to an order) against
// 10,000 read and grouped into documents, each in a process of its own, in alternating turns: the CPU
// time per row and the peak memory per row of the larger within 1.5 times the smaller's (the medians of
// the turns' ratios). The other program's document export: a file of 10,000 documents (every other one
// split by book column) against one of 1,000 read in one pass, its time per document within 1.5 times
// likewise, and staged through its driver on both backends: not one statement while the file is read,
// and the same statements per document whatever the file's size. --wiersze=N reads N and N/10 order rows,
// --dokumenty=N files of N and N/10 documents.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "ksiegi/import/PlanImportowania.h"
#include "ksiegi/import/benchmarks/FirmaImportu.h"
#include "ksiegi/import/xml/PlikOptima.h"
#include "ksiegi/import/xml/PlikSkyShop.h"
#include "ksiegi/ports/CzytnikiImportu.h"
#include "platform/data/StatementCounts.h"
#include "platform/services/XmlDocument.h"
#include "platform/testing/CzasProcesora.h"
#include "platform/testing/Mediana.h"
#include "platform/testing/PrzyrostPamieci.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/testing/TempFolder.h"
#include "platform/testing/TestCompany.h"
#include "platform/testing/UruchomPomiary.h"
#include "platform/testing/WLasnymProcesie.h"

namespace {

namespace fs = std::filesystem;

int gWiersze = 100000;
constexpr int kTury = 5;
constexpr int kWierszyZamowienia = 10;

// The shop's order rows, ten to an order: the first carries the order's total and its buyer, each a
// product at 23 % or 8 %, the shipping on the first.
void zamowienia(const std::string& plik, int wiersze) {
  std::ofstream o(plik, std::ios::binary);
  o << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<orders>\n";
  for (int i = 0; i < wiersze; ++i) {
    const int zamowienie = i / kWierszyZamowienia;
    const bool pierwszy = i % kWierszyZamowienia == 0;
    o << "<item><ord_id>" << zamowienie << "</ord_id><total_price>" << (pierwszy ? "246.00" : "")
      << "</total_price><ord_date>2024-03-05 10:00:00</ord_date><ord_lastname>Kowalska</ord_lastname>"
      << "<ord_firstname>Zofia</ord_firstname><ord_street>Długa 5</ord_street><ord_city>Gdańsk</ord_city>"
      << "<ord_ship_price>" << (pierwszy ? "12.30" : "0") << "</ord_ship_price><op_amount>2</op_amount>"
      << (i % 2 ? "<op_price>10.80</op_price><op_price_net>10.00</op_price_net><op_prod_tax>8</op_prod_tax>"
                : "<op_price>12.30</op_price><op_price_net>10.00</op_price_net><op_prod_tax>23</op_prod_tax>")
      << "</item>\n";
  }
  o << "</orders>\n";
}

// The other program's sales, every other one with an item of a second book column.
void dokumenty(const std::string& plik, int ile) {
  std::ofstream o(plik, std::ios::binary);
  o << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ROOT>\n";
  for (int i = 0; i < ile; ++i) {
    o << "<DOKUMENT><TYP_DOKUMENTU_OPIS>Faktura</TYP_DOKUMENTU_OPIS><NAGLOWEK><NUMER_PELNY>FS/" << i
      << "/2024</NUMER_PELNY><DATA_WYSTAWIENIA>2024-03-05</DATA_WYSTAWIENIA><NABYWCA><NAZWA>NOWAK</NAZWA>"
      << "<NIP>7010005518</NIP></NABYWCA></NAGLOWEK><POZYCJE><POZYCJA><STAWKA_VAT>23</STAWKA_VAT>"
      << "<KOLUMNA_KPR>sprzedaż</KOLUMNA_KPR><NETTO>100</NETTO><VAT>23</VAT></POZYCJA>";
    if (i % 2)
      o << "<POZYCJA><STAWKA_VAT>8</STAWKA_VAT><KOLUMNA_KPR>inne</KOLUMNA_KPR><NETTO>50</NETTO><VAT>4</VAT>"
           "</POZYCJA>";
    o << "</POZYCJE></DOKUMENT>\n";
  }
  o << "</ROOT>\n";
}

// One reading, in a process of its own so that no other's heap serves it: the CPU seconds and the peak
// resident kilobytes it added, per unit of `jednostek`.
struct Odczyt {
  double sekundy = 0;
  double kb = 0;
  long long wynik = 0;  // what the work answered (documents read)
};

Odczyt wLasnymProcesie(const std::function<long long()>& praca, int jednostek) {
  std::istringstream t(platform::testing::WLasnymProcesie([&] {
    const platform::testing::PrzyrostPamieci szczyt;
    const platform::testing::CzasProcesora start;
    const long long wynik = praca();
    std::ostringstream o;
    o.precision(17);
    o << start.sekundy() / jednostek << ' ' << static_cast<double>(szczyt.kb()) / jednostek << ' ' << wynik;
    return o.str();
  }));
  Odczyt o;
  t >> o.sekundy >> o.kb >> o.wynik;
  return o;
}

// The larger's and the smaller's readings in alternating turns: the medians of the ratios of time and
// memory per unit; a broken bound when either passes 1.5.
void porownajOdczyty(benchmark::State& state, const char* co, const std::function<long long()>& maly,
                     int malych, const std::function<long long()>& duzy, int duzych, long long oczekiwane) {
  std::vector<double> czas;
  std::vector<double> pamiec;
  Odczyt m;
  Odczyt d;
  for (int tura = 0; tura < kTury; ++tura) {
    m = wLasnymProcesie(maly, malych);
    d = wLasnymProcesie(duzy, duzych);
    if (d.wynik != oczekiwane)
      throw std::runtime_error(std::string(co) + ": " + std::to_string(d.wynik) + " documents read, not " +
                               std::to_string(oczekiwane));
    czas.push_back(d.sekundy / m.sekundy);
    pamiec.push_back(m.kb > 0 ? d.kb / m.kb : 1);
  }
  const double stosunekCzasu = platform::testing::Mediana(czas);
  const double stosunekPamieci = platform::testing::Mediana(pamiec);
  state.counters["time_ratio"] = stosunekCzasu;
  state.counters["memory_ratio"] = stosunekPamieci;
  std::fprintf(
      stderr,
      "%s: %.2f us and %.3f kB a unit of %d, %.2f us and %.3f kB of %d; time %.2f times, memory %.2f "
      "times (at most 1.5)\n",
      co, m.sekundy * 1e6, m.kb, malych, d.sekundy * 1e6, d.kb, duzych, stosunekCzasu, stosunekPamieci);
  std::string zlamane;
  if (stosunekCzasu > 1.5) zlamane += std::string(co) + ": the time per unit grows; ";
  if (stosunekPamieci > 1.5) zlamane += std::string(co) + ": the memory per unit grows; ";
  if (!zlamane.empty()) platform::testing::ZlamanaGranica(state, zlamane);
}

void BM_ZamowieniaSklepu(benchmark::State& state) {
  const platform::TempFolder katalog;
  const std::string maly = katalog.file("zamowienia-maly.xml");
  const std::string duzy = katalog.file("zamowienia-duzy.xml");
  const auto czytaj = [](const std::string& plik) {
    return [plik] {
      platform::XmlDocument xml;
      if (!xml.loadFile(plik)) throw std::runtime_error(xml.error());
      return static_cast<long long>(ksiegi::PlikSkyShop(xml).aDokumenty.size());
    };
  };
  try {
    zamowienia(maly, gWiersze / 10);
    zamowienia(duzy, gWiersze);
    for (auto _ : state)
      porownajOdczyty(state, "order rows grouped", czytaj(maly), gWiersze / 10, czytaj(duzy), gWiersze,
                      gWiersze / kWierszyZamowienia);
  } catch (const std::exception& e) {
    platform::testing::ZlamanaGranica(state, e.what());
  }
}

int gDokumentow = 10000;

void BM_OdczytOptimy(benchmark::State& state) {
  const platform::TempFolder katalog;
  const std::string maly = katalog.file("optima-maly.xml");
  const std::string duzy = katalog.file("optima-duzy.xml");
  const auto czytaj = [](const std::string& plik) {
    return [plik] {
      platform::XmlDocument xml;
      if (!xml.loadFile(plik)) throw std::runtime_error(xml.error());
      return static_cast<long long>(ksiegi::PlikOptima(xml).aDokumenty.size());
    };
  };
  try {
    dokumenty(maly, gDokumentow / 10);
    dokumenty(duzy, gDokumentow);
    for (auto _ : state)
      porownajOdczyty(state, "document export read", czytaj(maly), gDokumentow / 10, czytaj(duzy),
                      gDokumentow, gDokumentow * 3 / 2);
  } catch (const std::exception& e) {
    platform::testing::ZlamanaGranica(state, e.what());
  }
}

// What the writer sends for a staged row of the export (its row, the duplicate and contractor checks, the
// account completion: 15 measured); an item read by a query would pass it.
constexpr double kZapytanNaWiersz = 16;

// The statements of staging the file through its driver, per staged row (and those of reading it).
struct Zapis {
  platform::data::StatementCounts odczyt;
  platform::data::StatementCounts zapis;
  long long wiersze = 0;
};

Zapis zapisz(const std::string& plik, bool sql) {
  const ksiegi::pomiary::FirmaImportu firma(sql);
  auto plan = std::make_shared<ksiegi::PlanImportowania>();
  plan->zrodlo(fs::path(plik).filename().string(), plik);
  Zapis z;
  auto przed = platform::data::CountedStatements();
  {
    platform::XmlDocument xml;
    if (!xml.loadFile(plik)) throw std::runtime_error(xml.error());
    benchmark::DoNotOptimize(ksiegi::PlikOptima(xml).aDokumenty.size());
  }
  z.odczyt = platform::data::CountedStatements().since(przed);
  przed = platform::data::CountedStatements();
  platform::ScriptedDialogs dialogi;
  z.wiersze = ksiegi::ports::CzytnikiImportu::importujOptima(plan, plik);
  z.zapis = platform::data::CountedStatements().since(przed);
  if (!dialogi.asked().empty()) throw std::runtime_error(dialogi.asked().front().request.text);
  return z;
}

void BM_ZapisOptimy(benchmark::State& state, bool sql) {
  if (sql && !platform::testing::TestCompany::pgConninfo()) return state.SkipWithError("KSIEGI_PG not set");
  const platform::TempFolder katalog;
  const std::string maly = katalog.file("optima-maly.xml");
  const std::string duzy = katalog.file("optima-duzy.xml");
  Zapis m;
  Zapis d;
  try {
    dokumenty(maly, gDokumentow / 10);
    dokumenty(duzy, gDokumentow);
    for (auto _ : state) {
      m = zapisz(maly, sql);
      d = zapisz(duzy, sql);
    }
  } catch (const std::exception& e) {
    return platform::testing::ZlamanaGranica(state, e.what());
  }
  const double naWierszMaly = static_cast<double>(m.zapis.sent()) / static_cast<double>(m.wiersze);
  const double naWierszDuzy = static_cast<double>(d.zapis.sent()) / static_cast<double>(d.wiersze);
  state.counters["statements_reading"] = static_cast<double>(d.odczyt.sent());
  state.counters["statements_per_row"] = naWierszDuzy;
  std::fprintf(stderr, "%s: %lld rows staged, %.3f statements a row (%.3f of %lld), %lld while reading\n",
               sql ? "sql" : "foldery", d.wiersze, naWierszDuzy, naWierszMaly, m.wiersze, d.odczyt.sent());
  for (const auto& [klucz, ile] : d.zapis.statements)
    std::fprintf(stderr, "  %s/%d: %.3f a row\n", klucz.first.c_str(), static_cast<int>(klucz.second),
                 static_cast<double>(ile) / static_cast<double>(d.wiersze));
  std::string zlamane;
  if (d.wiersze != gDokumentow * 3 / 2) zlamane += "not every document staged; ";
  if (d.odczyt.sent() != 0) zlamane += "the reading sends statements; ";
  if (naWierszDuzy > naWierszMaly * 1.01 + 0.01) zlamane += "the statements per row grow with the file; ";
  if (naWierszDuzy > kZapytanNaWiersz) zlamane += "more statements per row than the writer's own; ";
  if (!zlamane.empty()) platform::testing::ZlamanaGranica(state, zlamane);
}

BENCHMARK(BM_ZamowieniaSklepu)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OdczytOptimy)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ZapisOptimy, foldery, false)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ZapisOptimy, sql, true)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  platform::testing::ProgramPomiarow program;
  program.opcja = [](std::string_view a) {
    using platform::testing::OpcjaLiczbowa;
    return OpcjaLiczbowa(a, "--wiersze=", gWiersze, 100) ||
           (OpcjaLiczbowa(a, "--dokumenty=", gDokumentow, 10) && gDokumentow % 2 == 0);
  };
  return platform::testing::GlownaPomiarow(argc, argv, program);
}
