// The register builders over a year of documents (a tenth by the VAT cash method, each of those
// paid in three parts), on both backends: the VAT register of the year and the lump-sum register, each
// beside the layer writing the same number of rows straight into its work table in the same run. The
// sums of the register equal the journal's; the build may take at most a bounded multiple of the plain
// writes' time per row, and on PostgreSQL it sends a bounded number of statements per document.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ksiegi/dictionary/EWIDVAT.h"
#include "ksiegi/registers/EwidencjaPrzychodow.h"
#include "ksiegi/registers/EwidencjaVat.h"
#include "platform/data/DataLayer.h"
#include "platform/data/StatementCounts.h"
#include "platform/data/dictionary/DZIENNIK.h"
#include "platform/data/dictionary/FIRMA.h"
#include "platform/data/dictionary/KONTA.h"
#include "platform/data/dictionary/ZAPLATK.h"
#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"
#include "platform/services/UstawieniaFirmy.h"
#include "platform/testing/TestCompany.h"

namespace {

using platform::Date;
using platform::Decimal;
namespace d = kolumny::DZIENNIK;

// A year of 10,000 documents by default (--dokumenty=N for another size): the cash method's payment walk
// still asks the journal and the payments per payment, which the year folders answer in time growing
// with the year, so a year of 100,000 takes minutes there.
int kDokumenty = 10000;
constexpr int kKontrahenci = 500;
constexpr int kKonta = 40;

// The bounds as the builders stand: a build's time as a multiple of writing its rows plainly, and the
// statements sent per document (the payment walk's queries per payment, the row's insert).
constexpr double kKrotnoscVat = 300;
constexpr double kInstrukcjiVat = 4.5;
constexpr double kKrotnoscPrzychodow = 150;
constexpr double kInstrukcjiPrzychodow = 1.2;

bool g_zlamane = false;  // a bound broke: the program fails

bool kasowy(int i) { return i % 10 == 0; }

void wypelnij() {
  {
    platform::KontekstZbioru firma;
    platform::OtworzZbior("FIRMA");
    platform::RecAppend();
    platform::FieldPut(kolumny::FIRMA::ROK, 2024);
    platform::FieldPut(kolumny::FIRMA::M_KASR, std::string("NNNNNNNNNNNN"));
    platform::RecUnlock();
  }
  platform::Transakcja transakcja;
  {
    platform::KontekstZbioru konta;
    platform::OtworzZbior("KONTA");
    for (int k = 0; k < kKonta; ++k) {
      platform::RecAppend();
      platform::FieldPut(kolumny::KONTA::ROK, 2024);
      platform::FieldPut(kolumny::KONTA::KONTO, 700 + k);
      platform::RecUnlock();
    }
  }
  {
    platform::KontekstZbioru dziennik;
    platform::OtworzZbior("DZIENNIK");
    for (int i = 0; i < kDokumenty; ++i) {
      const int miesiac = i % 12 + 1;
      const bool sprzedaz = i % 3 == 0 || kasowy(i);
      platform::RecAppend();
      platform::FieldPut(d::UID, "U" + std::to_string(i));
      platform::FieldPut(d::NAZWA_SKR, "K" + std::to_string(i % kKontrahenci));
      platform::FieldPut(d::NIP, std::string("1234563218"));
      platform::FieldPut(d::NUMER_DOK, "FV/" + std::to_string(i));
      platform::FieldPut(d::DATA, Date::fromYmd(2024, miesiac, 10));
      platform::FieldPut(d::DATA_DOST, Date::fromYmd(2024, miesiac, 10));
      if (!sprzedaz) platform::FieldPut(d::DATA_OTRZ, Date::fromYmd(2024, miesiac, 10));
      platform::FieldPut(d::DZIEN, 10);
      platform::FieldPut(d::MIES_KS, miesiac);
      platform::FieldPut(d::MIES_VAT, miesiac);
      platform::FieldPut(d::ROK_VAT, 2024);
      platform::FieldPut(d::REJESTR, sprzedaz ? 1 : 5);
      platform::FieldPut(d::KONTO, 700 + i % kKonta);
      platform::FieldPut(d::ROZL_TYP, 1);
      platform::FieldPut(d::NETTO22, Decimal(100));
      platform::FieldPut(d::VAT22, Decimal(23));
      platform::FieldPut(d::BRUTTO, Decimal(123));
      platform::FieldPut(d::KSIEGA, sprzedaz ? 1 : 0);
      if (sprzedaz) platform::FieldPut(d::K_7, Decimal(100));
      if (kasowy(i)) platform::FieldPut(d::OZN_VAT, std::string("MK"));
      platform::RecUnlock();
    }
  }
  {
    platform::KontekstZbioru zaplaty;
    platform::OtworzZbior("ZAPLATK");
    for (int i = 0; i < kDokumenty; i += 10) {
      const int miesiac = i % 12 + 1;
      for (int czesc = 0; czesc < 3; ++czesc) {
        platform::RecAppend();
        platform::FieldPut(kolumny::ZAPLATK::NAZWA_SKR, "K" + std::to_string(i % kKontrahenci));
        platform::FieldPut(kolumny::ZAPLATK::NUMER_DOK, "FV/" + std::to_string(i));
        platform::FieldPut(kolumny::ZAPLATK::DATA_DOK, Date::fromYmd(2024, miesiac, 10));
        platform::FieldPut(kolumny::ZAPLATK::DATA, Date::fromYmd(2024, miesiac, 11 + czesc));
        platform::FieldPut(kolumny::ZAPLATK::KWOTA, Decimal(41));
        platform::RecUnlock();
      }
    }
  }
  transakcja.commit();
}

struct Firma {
  explicit Firma(bool sql)
      : company(sql ? platform::testing::Backend::Sql : platform::testing::Backend::YearFolders) {
    std::filesystem::create_directories(platform::host().KatalogDanych);
    platform::host().oFirma = std::make_shared<platform::Firma>();
    platform::host().oUstawieniaFirmy = std::make_shared<platform::UstawieniaFirmy>();
    platform::host().oUstawieniaFirmy->ustaw("M_KASRDOK", platform::Value(true));
    wypelnij();
  }
  platform::testing::TestCompany company;
};

double sekundy(const std::function<void()>& praca) {
  const auto start = std::chrono::steady_clock::now();
  praca();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The floor of a build: the layer writing as many rows into the work table, in one transaction.
double zapisBezBudowy(const char* tabela, long long wiersze) {
  const int obszar = platform::OtworzZbior(tabela);
  const double czas = sekundy([&] {
    platform::Transakcja transakcja;
    for (long long i = 0; i < wiersze; ++i) {
      platform::RecAppend();
      platform::FieldPut(kolumny::EWIDVAT::NR, i + 1);
      platform::FieldPut(kolumny::EWIDVAT::NUMER_DOK, "FV/" + std::to_string(i));
      platform::FieldPut(kolumny::EWIDVAT::NETTO22, Decimal(100));
      platform::FieldPut(kolumny::EWIDVAT::VAT22, Decimal(23));
      platform::FieldPut(kolumny::EWIDVAT::BRUTTO, Decimal(123));
      platform::RecUnlock();
    }
    transakcja.commit();
  });
  platform::Wybierz(obszar);
  platform::ZamknijZbior();
  return czas;
}

std::vector<Decimal> sumyDziennika(const std::vector<std::string>& pola) {
  platform::KontekstZbioru dziennik;
  platform::OtworzZbior("DZIENNIK");
  return platform::SumujPola(pola);
}

void mierz(benchmark::State& state, bool sql, const char* tabela, const std::function<int()>& buduj,
           const std::vector<std::string>& pola, double krotnosc, double instrukcjiNaDokument) {
  if (sql && !platform::testing::TestCompany::pgConninfo()) return state.SkipWithError("KSIEGI_PG not set");
  Firma firma(sql);
  const std::vector<Decimal> oczekiwane = sumyDziennika(pola);
  double budowa = 0, zapis = 0;
  long long wiersze = 0, wyslane = 0;
  std::vector<Decimal> sumy;
  for (auto _ : state) {
    const auto przed = platform::data::CountedStatements();
    int obszar = 0;
    budowa = sekundy([&] { obszar = buduj(); });
    const auto roznica = platform::data::CountedStatements().since(przed);
    wyslane = roznica.sent();
    if (std::getenv("KSIEGI_BENCH_INSTRUKCJE"))
      for (const auto& [klucz, ile] : roznica.statements)
        std::fprintf(stderr, "%s %d %lld\n", klucz.first.c_str(), static_cast<int>(klucz.second), ile);
    platform::Wybierz(obszar);
    wiersze = static_cast<long long>(platform::LastRec());
    sumy = platform::SumujPola(pola);
    platform::ZamknijZbior();
    zapis = zapisBezBudowy(tabela, wiersze);
  }
  state.counters["s_budowa"] = budowa;
  state.counters["s_zapis"] = zapis;
  state.counters["krotnosc"] = budowa / zapis;
  state.counters["wiersze"] = static_cast<double>(wiersze);
  state.counters["instrukcje_na_dokument"] = static_cast<double>(wyslane) / kDokumenty;
  auto zlamane = [&](const char* dlaczego) {
    g_zlamane = true;
    state.SkipWithError(dlaczego);
  };
  if (sumy != oczekiwane) return zlamane("the register's sums differ from the journal's");
  if (budowa > krotnosc * zapis) return zlamane("the build is slower than its bound to the plain writes");
  if (sql && static_cast<double>(wyslane) > instrukcjiNaDokument * kDokumenty)
    return zlamane("the build sends more statements per document than its bound");
}

void BM_EwidencjaVat(benchmark::State& state, bool sql) {
  mierz(
      state, sql, "EWIDVAT",
      [] { return ksiegi::EwidencjaVat::otworz(Date::fromYmd(2024, 1, 1), Date::fromYmd(2024, 12, 31), false); },
      {"NETTO22", "VAT22", "BRUTTO"}, kKrotnoscVat, kInstrukcjiVat);
}

void BM_EwidencjaPrzychodow(benchmark::State& state, bool sql) {
  mierz(
      state, sql, "EP",
      [] {
        platform::host().oFirma->ryczalt = true;
        platform::host().Ryczalt = true;
        const int obszar =
            ksiegi::EwidencjaPrzychodow::otworz(Date::fromYmd(2024, 1, 1), Date::fromYmd(2024, 12, 31));
        platform::host().oFirma->ryczalt = false;
        platform::host().Ryczalt = false;
        return obszar;
      },
      {"K_7"}, kKrotnoscPrzychodow, kInstrukcjiPrzychodow);
}

BENCHMARK_CAPTURE(BM_EwidencjaVat, foldery, false)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_EwidencjaVat, sql, true)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_EwidencjaPrzychodow, foldery, false)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_EwidencjaPrzychodow, sql, true)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> argumenty;
  for (int i = 0; i < argc; ++i) {
    const std::string a = argv[i];
    if (a.rfind("--dokumenty=", 0) == 0) kDokumenty = std::stoi(a.substr(12));
    else argumenty.push_back(argv[i]);
  }
  int n = static_cast<int>(argumenty.size());
  benchmark::Initialize(&n, argumenty.data());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return g_zlamane ? 1 : 0;
}
