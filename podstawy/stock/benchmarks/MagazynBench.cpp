// The stock functions over many lines, counting what they ask of the engine: valuing a 1,000-line
// document per rate (header and lines read once per valuation, also under a posting-scheme filter, and
// within 2x of a walk reading the same fields), and the stock and FIFO layers of one goods item over
// 10,000 movements (one query of the lines, each receipt's header at most once, time linear in the
// lines: within 3x of an item of 5,000). Times are compared in turns (platform/testing/Tury.h), the
// median of the turns' ratios bounded. Each benchmark fails when its bound breaks.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/Date.h"
#include "platform/data/DataLayer.h"
#include "platform/data/StatementCounts.h"
#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"
#include "platform/services/UstawieniaFirmy.h"
#include "platform/testing/CzasProcesora.h"
#include "platform/testing/TestCompany.h"
#include "platform/testing/Tury.h"
#include "platform/testing/UruchomPomiary.h"
#include "podstawy/dictionary/MAGAZYN.h"
#include "podstawy/dictionary/OBROTYD.h"
#include "podstawy/dictionary/OBROTYT.h"
#include "podstawy/dictionary/TOWAR.h"
#include "podstawy/rates/StawkiVAT.h"
#include "podstawy/stock/FunkcjeMagazynu.h"

namespace {

using platform::Date;
using platform::Decimal;
using platform::data::CountedStatements;
using platform::data::StatementKind;
using F = podstawy::FunkcjeMagazynu;
using platform::testing::ZlamanaGranica;
namespace D = kolumny::OBROTYD;
namespace T = kolumny::OBROTYT;
namespace M = kolumny::MAGAZYN;
namespace W = kolumny::TOWAR;

constexpr int kLinie = 1000;
constexpr int kTury = 9;  // turns of the two sides of a time bound
constexpr int kTowary = 10;
const int kKody[] = {22, 7, 12, 3, 0, -1, -2};

struct Firma {
  explicit Firma(bool sql)
      : company(sql ? platform::testing::Backend::Sql : platform::testing::Backend::YearFolders) {
    std::filesystem::create_directories(platform::host().KatalogDanych);
    if (sql) platform::testing::CzasProcesora::liczSerwerFirmy();
    platform::host().oFirma = std::make_shared<platform::Firma>();
    platform::host().oFirma->wVat = true;
    platform::host().oUstawieniaFirmy = std::make_shared<platform::UstawieniaFirmy>();
  }
  platform::testing::TestCompany company;
};

void dokumentTysiacaLinii() {
  platform::Transakcja transakcja;
  platform::testing::DopiszWiersz("OBROTYD", {{D::ROK, 2024},
                                              {D::SYMBOL, "FA "},
                                              {D::MIESIAC, 3},
                                              {D::NUMER, 1},
                                              {D::DATA_DOK, Date::fromYmd(2024, 3, 15)},
                                              {D::CENA_BRT, false}});
  platform::testing::DopiszWiersz("MAGAZYN", {{M::MAGAZYN, "M1"}, {M::SCHEMATKS, "K1"}});
  {
    platform::KontekstZbioru obszar;
    obszar.otworz("TOWAR");
    for (int t = 0; t < kTowary; ++t)
      platform::testing::Dopisz(
          {{W::MAGAZYN, "M1"}, {W::INDEX, "T" + std::to_string(t)}, {W::SCHEMATKS, t % 2 ? "K1" : "K2"}});
  }
  platform::KontekstZbioru obszar;
  obszar.otworz("OBROTYT");
  for (int i = 0; i < kLinie; ++i) {
    platform::testing::Dopisz({{T::ROK, 2024},
                               {T::SYMBOL, "FA "},
                               {T::MIESIAC, 3},
                               {T::NUMER, 1},
                               {T::MAGAZYN, "M1"},
                               {T::INDEX, "T" + std::to_string(i % kTowary)},
                               {T::ILOSC, 1 + i % 7},
                               {T::CENA, Decimal::fromUnits(1999 + i, 2)},
                               {T::RABAT, i % 5},
                               {T::STAWKAVAT, kKody[i % 7]}});
  }
  transakcja.commit();
}

// Net and gross of each rate, as the e-invoice writers ask them: 22 valuations of the document.
void wartosciStawek(const std::optional<std::string>& schemat) {
  for (int kod : podstawy::StawkiVAT::wszystkieStawki()) {
    benchmark::DoNotOptimize(
        F::wartoscDokumentu(2024, "FA ", 3, 1, std::nullopt, true, false, "", schemat, Decimal(kod)));
    benchmark::DoNotOptimize(
        F::wartoscDokumentu(2024, "FA ", 3, 1, true, true, std::nullopt, "", schemat, Decimal(kod)));
  }
}

// The same fields read by a walk of the header and the lines, once per valuation.
void przejscie() {
  for (size_t i = 0; i < 2 * podstawy::StawkiVAT::wszystkieStawki().size(); ++i) {
    {
      platform::KontekstZbioru obszar;
      obszar.zapytanie("FROM OBROTYD WHERE ROK={1} AND SYMBOL={2} AND MIESIAC={3} AND NUMER={4}",
                       {2024, "FA ", 3, 1});
      benchmark::DoNotOptimize(platform::FieldN(kolumny::OBROTYD::TYP_FAKT));
      benchmark::DoNotOptimize(platform::FieldD(kolumny::OBROTYD::DATA_DOK));
      benchmark::DoNotOptimize(platform::FieldL(kolumny::OBROTYD::CENA_BRT));
    }
    platform::KontekstZbioru obszar;
    obszar.zapytanie("FROM OBROTYT WHERE ROK={1} AND SYMBOL={2} AND MIESIAC={3} AND NUMER={4}",
                     {2024, "FA ", 3, 1});
    Decimal suma;
    while (obszar.nastepny()) {
      using namespace kolumny;
      suma += platform::FieldN(OBROTYT::ILOSC) * platform::FieldN(OBROTYT::CENA) +
              platform::FieldN(OBROTYT::RABAT) + platform::FieldN(OBROTYT::STAWKAVAT) +
              platform::FieldN(OBROTYT::CENA_ZAK) + platform::FieldN(OBROTYT::ILOSC_RZ) +
              platform::FieldN(OBROTYT::CENA_RZ) + platform::FieldN(OBROTYT::RABAT_RZ) +
              platform::FieldN(OBROTYT::STAWKA_RZ);
    }
    benchmark::DoNotOptimize(suma);
  }
}

template <class Fn>
double sekundy(Fn fn) {
  const platform::testing::CzasProcesora start;
  fn();
  return start.sekundy();
}

void BM_WartoscDokumentu(benchmark::State& state, bool sql, bool zeSchematem) {
  if (sql && !platform::testing::TestCompany::pgConninfo()) return state.SkipWithError("KSIEGI_PG not set");
  Firma firma(sql);
  platform::host().oFirma->KsiegujPrzyUzyciuSchematowKsiegowych = zeSchematem;
  dokumentTysiacaLinii();
  const std::optional<std::string> schemat = zeSchematem ? std::optional<std::string>("K1") : std::nullopt;
  wartosciStawek(schemat);  // warm both
  przejscie();
  long long linie = 0, naglowki = 0, towary = 0;
  const long long wyceny = 2 * static_cast<long long>(podstawy::StawkiVAT::wszystkieStawki().size());
  const auto wycena = [&] {
    const auto przed = CountedStatements();
    const double czas = sekundy([&] { wartosciStawek(schemat); });
    const auto po = CountedStatements().since(przed);
    linie = po.sent("OBROTYT", StatementKind::Select);
    naglowki = po.sent("OBROTYD", StatementKind::Select);
    towary = po.sent("TOWAR", StatementKind::Select) + po.sent("MAGAZYN", StatementKind::Select);
    return czas;
  };
  platform::testing::Tury tury;
  for (auto _ : state)
    tury = platform::testing::Tury::zmierz(kTury, wycena, [] { return sekundy(przejscie); });
  state.counters["zapytania linii na wycene"] = static_cast<double>(linie) / static_cast<double>(wyceny);
  state.counters["zapytania naglowka na wycene"] =
      static_cast<double>(naglowki) / static_cast<double>(wyceny);
  state.counters["zapytania towarow na wycene"] = static_cast<double>(towary) / static_cast<double>(wyceny);
  state.counters["wycena / przejscie"] = tury.stosunek();
  if (linie != wyceny) ZlamanaGranica(state, "the lines are not read once per valuation");
  if (naglowki != wyceny) ZlamanaGranica(state, "the header is not read once per valuation");
  if (towary > wyceny * 2 * kTowary)
    ZlamanaGranica(state, "the scheme filter asks per line, not per goods item");
  if (tury.stosunek() > 2)
    ZlamanaGranica(
        state, "valuing is more than 2x a walk reading the same fields: " + std::to_string(tury.stosunek()) +
                   " (the median of " + std::to_string(kTury) + " turns)");
}

// Movements of one goods item: every fifth a receipt ("PZ " in euro or gross, its own document numbered
// from pierwszy), the rest issues.
void ruchy(const char* indeks, int ile, int pierwszy) {
  platform::Transakcja transakcja;
  platform::testing::DopiszWiersz(
      "TOWAR",
      {{W::MAGAZYN, "M1"}, {W::INDEX, indeks}, {W::TOWAR, true}, {W::STAN, 2 * ile / 5}, {W::CENA_ZAK, 10}});
  platform::KontekstZbioru naglowki;
  naglowki.otworz("OBROTYD");
  platform::KontekstZbioru linie;
  linie.otworz("OBROTYT");
  for (int i = 0; i < ile; ++i) {
    const bool przyjecie = i % 5 == 0;
    const char* symbol = przyjecie ? "PZ " : "WZ ";
    const Date data = Date::fromYmd(2024, 1, 1) + i / 40;
    naglowki.wybierz();
    platform::testing::Dopisz({{D::ROK, 2024},
                               {D::SYMBOL, symbol},
                               {D::MIESIAC, 0},
                               {D::NUMER, pierwszy + i},
                               {D::DATA_DOK, data},
                               {D::WALUTA, i % 2 ? "EUR" : ""},
                               {D::KURS, i % 2 ? Decimal::parse("4.3") : Decimal()},
                               {D::CENA_BRT, i % 3 == 0}});
    linie.wybierz();
    platform::testing::Dopisz({{T::ROK, 2024},
                               {T::SYMBOL, symbol},
                               {T::MIESIAC, 0},
                               {T::NUMER, pierwszy + i},
                               {T::DATA_DOK, data},
                               {T::MAGAZYN, "M1"},
                               {T::INDEX, indeks},
                               {T::ILOSC, przyjecie ? 6 : 1},
                               {T::CENA, 10 + i % 3},
                               {T::STAWKAVAT, 22}});
  }
  transakcja.commit();
}

// Two items of one company, of 5,000 and of 10,000 movements, each turn measured one after the other.
void BM_StanIFifo(benchmark::State& state, bool sql) {
  if (sql && !platform::testing::TestCompany::pgConninfo()) return state.SkipWithError("KSIEGI_PG not set");
  constexpr int kMniej = 5000, kWiecej = 10000;
  Firma firma(sql);
  ruchy("A", kMniej, 1);
  ruchy("B", kWiecej, kMniej + 1);
  const platform::Value pozycja = Date::fromYmd(2025, 1, 1);
  struct Zapytania {
    long long linie = 0, naglowki = 0;
  } mniej, wiecej;
  const auto pomiar = [&](const char* indeks, Zapytania& zapytania) {
    const auto przed = CountedStatements();
    const double czas = sekundy([&] {
      benchmark::DoNotOptimize(F::stan("M1", indeks));  // every line undone
      benchmark::DoNotOptimize(F::stanFifo("M1", indeks, pozycja));
    });
    const auto po = CountedStatements().since(przed);
    zapytania = {po.sent("OBROTYT", StatementKind::Select), po.sent("OBROTYD", StatementKind::Select)};
    return czas;
  };
  pomiar("A", mniej);  // warm
  platform::testing::Tury tury;
  for (auto _ : state)
    tury = platform::testing::Tury::zmierz(
        kTury, [&] { return pomiar("B", wiecej); }, [&] { return pomiar("A", mniej); });
  state.counters["zapytania linii"] = static_cast<double>(wiecej.linie);
  state.counters["zapytania naglowkow"] = static_cast<double>(wiecej.naglowki);
  state.counters["czas 10000 / 5000"] = tury.stosunek();
  // stan: one; stanFifo: one for its stan and one for the receipts. The FIFO walk reaches the receipts
  // that hold the stock, a third of them: each header once at most.
  if (mniej.linie != 3 || wiecej.linie != 3)
    ZlamanaGranica(state, "the lines are not read in one query per function");
  if (mniej.naglowki > kMniej / 5 || wiecej.naglowki > kWiecej / 5)
    ZlamanaGranica(state, "a receipt's header is read more than once");
  if (tury.stosunek() > 3.0)
    ZlamanaGranica(state,
                   "the time does not grow linearly with the lines: " + std::to_string(tury.stosunek()) +
                       " (the median of " + std::to_string(kTury) + " turns)");
}

BENCHMARK_CAPTURE(BM_WartoscDokumentu, foldery, false, false)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WartoscDokumentu, sql, true, false)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WartoscDokumentu, foldery_schemat, false, true)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WartoscDokumentu, sql_schemat, true, true)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StanIFifo, foldery, false)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StanIFifo, sql, true)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return platform::testing::GlownaPomiarow(argc, argv); }
