// The register builders over a year of documents (a tenth by the VAT cash method, each of those
// paid in three parts), on both backends: the VAT register of the year and the lump-sum register, each
// beside the layer writing the same number of rows straight into its work table in the same run. The
// sums of the register equal the journal's; the build may take at most a bounded multiple of the plain
// writes' time per row, sends a bounded number of statements per document and, beside its inserts, a
// few per build (none per document, payment or contractor), and a document's share of its time does not
// grow with the year.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ksiegi/dictionary/EWIDVAT.h"
#include "ksiegi/registers/benchmarks/PodlogaSilnika.h"
#include "ksiegi/registers/benchmarks/Pomiary.h"
#include "ksiegi/registers/lump-sum/EwidencjaPrzychodow.h"
#include "ksiegi/registers/vat/EwidencjaVat.h"
#include "platform/data/DataLayer.h"
#include "platform/data/StatementCounts.h"
#include "platform/data/dictionary/DZIENNIK.h"
#include "platform/data/dictionary/FIRMA.h"
#include "platform/data/dictionary/KONTA.h"
#include "platform/data/dictionary/ZAPLATK.h"
#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"
#include "platform/services/KluczeUstawienFirmy.h"
#include "platform/services/UstawieniaFirmy.h"
#include "platform/testing/CzasProcesora.h"
#include "platform/testing/TestCompany.h"

namespace {

using platform::Date;
using platform::Decimal;
namespace d = kolumny::DZIENNIK;

// A year of 10,000 documents by default (--dokumenty=N for another size), and a year of a quarter of
// that beside it: a build's time per document must not grow with the year.
int dokumentyRoku() { return ksiegi::pomiary::dokumenty() > 0 ? ksiegi::pomiary::dokumenty() : 10000; }
constexpr int kKontrahenci = 500;
constexpr int kKonta = 40;

// The bounds as the builders stand, with room for a loaded machine. A build's time as a multiple of
// writing its rows plainly in the same run (a plain insert costs far more on the server): the VAT register
// measured 4.7 to 5.9 times in the year folders and 2.1 to 2.9 on the server, the lump sum 5.9 to 7.4 and
// 2.1 to 2.6; and in the year folders as a multiple of SQLite alone on the same rows (PodlogaSilnika):
// the VAT register 1.6 to 1.8 (2.2 under load), the lump sum 1.05 to 1.25. The statements sent per
// document, inserts included (rows go to a work table in batches): at most 0.023. Beside the inserts, a few
// statements per build and one more every so many documents (the walks' pages of up to 1,024 rows): the
// VAT register of 10,000 documents sent 41 in the year folders and 63 on the server, of 100,000 documents
// 154 and 187; the lump sum of 10,000 27 and 54; nothing per document, payment or contractor.
struct Krotnosc {
  double foldery, serwer;
  double silnik;  // the year folders' build against SQLite alone on the same rows (PodlogaSilnika)
};
constexpr Krotnosc kKrotnoscVat{8.5, 4.5, 2.5};
constexpr double kInstrukcjiVat = 0.05;
constexpr Krotnosc kKrotnoscPrzychodow{10, 4.5, 1.8};
constexpr double kInstrukcjiPrzychodow = 0.05;
// Statements other than the work rows' inserts: at most this many, and one more every so many documents.
constexpr long long kInnychInstrukcji = 80;
constexpr long long kDokumentowNaInnaInstrukcje = 500;
constexpr int kCzescRoku = 4;
constexpr double kWzrostNaDokument = 1.75;

bool kasowy(int i) { return i % 10 == 0; }

void wypelnij(int dokumenty) {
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
    for (int i = 0; i < dokumenty; ++i) {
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
    for (int i = 0; i < dokumenty; i += 10) {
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
  Firma(bool sql, int dokumenty)
      : company(sql ? platform::testing::Backend::Sql : platform::testing::Backend::YearFolders) {
    std::filesystem::create_directories(platform::host().KatalogDanych);
    if (sql) platform::testing::CzasProcesora::liczSerwerFirmy();
    platform::host().oFirma = std::make_shared<platform::Firma>();
    platform::host().oUstawieniaFirmy = std::make_shared<platform::UstawieniaFirmy>();
    platform::host().oUstawieniaFirmy->ustaw(platform::ustawienia::M_KASRDOK, true);
    wypelnij(dokumenty);
  }
  platform::testing::TestCompany company;
};

double sekundy(const std::function<void()>& praca) {
  const platform::testing::CzasProcesora start;
  praca();
  return start.sekundy();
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

struct Pomiar {
  double budowa = 0;
  long long wiersze = 0, wyslane = 0;
  long long inne = 0;  // statements beside the work rows' inserts
  bool sumyZgodne = false;
  double zapis = 0;                         // the plain writes of as many rows
  ksiegi::pomiary::PodlogaSilnika podloga;  // SQLite alone on the same rows (the year folders only)
};

Pomiar zbuduj(bool sql, int dokumenty, const char* tabela, const std::function<int()>& buduj,
              const std::vector<std::string>& pola, bool zZapisem) {
  Firma firma(sql, dokumenty);
  const std::vector<Decimal> oczekiwane = sumyDziennika(pola);
  Pomiar p;
  const auto przed = platform::data::CountedStatements();
  int obszar = 0;
  p.budowa = sekundy([&] { obszar = buduj(); });
  const auto roznica = platform::data::CountedStatements().since(przed);
  p.wyslane = roznica.sent();
  p.inne = p.wyslane - roznica.sent(tabela, platform::data::StatementKind::Insert);
  if (std::getenv("KSIEGI_BENCH_INSTRUKCJE"))
    for (const auto& [klucz, ile] : roznica.statements)
      std::fprintf(stderr, "%s %d %lld\n", klucz.first.c_str(), static_cast<int>(klucz.second), ile);
  platform::Wybierz(obszar);
  p.wiersze = static_cast<long long>(platform::LastRec());
  p.sumyZgodne = platform::SumujPola(pola) == oczekiwane;
  platform::ZamknijZbior();
  if (zZapisem) p.zapis = zapisBezBudowy(tabela, p.wiersze);
  // The walk's years: the year asked and one either side.
  if (zZapisem && !sql) p.podloga = ksiegi::pomiary::zmierzPodloge(tabela, 2023, 2025, p.wiersze);
  return p;
}

void mierz(benchmark::State& state, bool sql, const char* tabela, const std::function<int()>& buduj,
           const std::vector<std::string>& pola, Krotnosc krotnosci, double instrukcjiNaDokument) {
  const double krotnosc = sql ? krotnosci.serwer : krotnosci.foldery;
  if (sql && !platform::testing::TestCompany::pgConninfo()) return state.SkipWithError("KSIEGI_PG not set");
  Pomiar rok, czesc;
  const int kDokumenty = dokumentyRoku();
  const int dokumentyCzesci = std::max(kDokumenty / kCzescRoku, 1);
  for (auto _ : state) {
    rok = zbuduj(sql, kDokumenty, tabela, buduj, pola, true);
    czesc = zbuduj(sql, dokumentyCzesci, tabela, buduj, pola, false);
  }
  const double naDokument = rok.budowa / kDokumenty;
  const double naDokumentCzesci = czesc.budowa / dokumentyCzesci;
  state.counters["s_budowa"] = rok.budowa;
  state.counters["s_zapis"] = rok.zapis;
  state.counters["krotnosc"] = rok.budowa / rok.zapis;
  if (!sql) {
    state.counters["s_silnik_odczyt"] = rok.podloga.odczyt;
    state.counters["s_silnik_zapis"] = rok.podloga.zapis;
    state.counters["krotnosc_silnika"] = rok.budowa / rok.podloga.razem();
  }
  state.counters["wiersze"] = static_cast<double>(rok.wiersze);
  state.counters["instrukcje_na_dokument"] = static_cast<double>(rok.wyslane) / kDokumenty;
  state.counters["instrukcje_na_dokument_czesci"] = static_cast<double>(czesc.wyslane) / dokumentyCzesci;
  state.counters["inne_instrukcje"] = static_cast<double>(rok.inne);
  state.counters["inne_instrukcje_czesci"] = static_cast<double>(czesc.inne);
  state.counters["us_na_dokument"] = naDokument * 1e6;
  state.counters["us_na_dokument_czesci"] = naDokumentCzesci * 1e6;
  auto zlamane = [&](const char* dlaczego) { ksiegi::pomiary::zlamane(state, dlaczego); };
  if (!rok.sumyZgodne || !czesc.sumyZgodne) return zlamane("the register's sums differ from the journal's");
  if (rok.budowa > krotnosc * rok.zapis)
    return zlamane("the build is slower than its bound to the plain writes");
  if (!sql && rok.budowa > krotnosci.silnik * rok.podloga.razem())
    return zlamane("the build is slower than its bound to SQLite alone on the same rows");
  if (static_cast<double>(rok.wyslane) > instrukcjiNaDokument * kDokumenty ||
      static_cast<double>(czesc.wyslane) > instrukcjiNaDokument * dokumentyCzesci)
    return zlamane("the build sends more statements per document than its bound");
  auto inneDopuszczalne = [](int dokumenty) {
    return kInnychInstrukcji + dokumenty / kDokumentowNaInnaInstrukcje;
  };
  if (rok.inne > inneDopuszczalne(kDokumenty) || czesc.inne > inneDopuszczalne(dokumentyCzesci))
    return zlamane("the build sends statements per document, payment or contractor beside its inserts");
  if (naDokument > kWzrostNaDokument * naDokumentCzesci)
    return zlamane("a document's share of the build grows with the year");
}

void BM_EwidencjaVat(benchmark::State& state, bool sql) {
  mierz(
      state, sql, "EWIDVAT",
      [] {
        return ksiegi::EwidencjaVat::otworz(Date::fromYmd(2024, 1, 1), Date::fromYmd(2024, 12, 31), false);
      },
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
