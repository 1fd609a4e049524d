// 1,000 documents saved by the hidden editor, each a new editor filled by the posting interface in an
// automatic poster's order and confirmed with zapiszIZamknij, into a year that already holds 1,000 and
// one that holds 100,000 documents, on both backends: the time per document must not grow with the year
// (the benchmark fails when the larger year's time per document passes 1.5 times the smaller's). The
// duplicate search is off, as in the entering benchmark beside this one.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "ksiegi/entry/EdycjaWpisuWarianty.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/KLIENT.h"
#include "platform/data/dictionary/WPISY.h"
#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"
#include "platform/services/UstawieniaFirmy.h"
#include "platform/testing/TestCompany.h"

namespace {

using platform::Array;
using platform::Date;
using platform::Decimal;
using platform::Value;
namespace k = kolumny::WPISY;

constexpr int kDokumenty = 1000;

void wypelnijRokUkryty(int wiersze) {
  platform::KontekstZbioru obszar;
  obszar.otworz("WPISY");
  platform::Transakcja transakcja;
  for (int i = 0; i < wiersze; ++i) {
    platform::RecAppend();
    platform::FieldPut(k::NUMER_DOK, "ROK/" + std::to_string(i));
    platform::FieldPut(k::NAZWA_SKR, "K" + std::to_string(i % 500));
    platform::FieldPut(k::KONTO, 400 + i % 40);
    const Date data = Date::fromYmd(2024, 1, 1) + i % 365;
    platform::FieldPut(k::DATA, data);
    platform::FieldPut(k::DZIEN, data.day());
    platform::FieldPut(k::MIES_KS, data.month());
    platform::FieldPut(k::BRUTTO, Decimal(100 + i % 900));
    platform::RecUnlock();
  }
  transakcja.commit();
}

Value stawka(int kod, int netto, const char* vat) {
  return Value(Array{Value(kod), Value(Decimal(netto)), Value(Decimal::parse(vat))});
}

// Seconds per document of kDokumenty saved by hidden editors into a year of that many rows.
double naDokumentUkryty(int wiersze, bool sql) {
  platform::testing::TestCompany firma(sql ? platform::testing::Backend::Sql
                                           : platform::testing::Backend::YearFolders);
  std::filesystem::create_directories(platform::host().KatalogDanych);
  platform::host().MiesiacKsiegowy = 6;
  platform::host().oFirma = std::make_shared<platform::Firma>();
  platform::host().oFirma->wVat = true;
  platform::host().oFirma->wVatWogole = true;
  platform::host().oUstawieniaFirmy = std::make_shared<platform::UstawieniaFirmy>();
  platform::host().oUstawieniaFirmy->ustaw("DUPL_NUM", true);
  {
    platform::KontekstZbioru obszar;
    obszar.otworz("KLIENT");
    platform::RecAppend();
    platform::FieldPut(kolumny::KLIENT::NAZWA_SKR, "NOWAK");
    platform::FieldPut(kolumny::KLIENT::NIP, "7010005518");
    platform::RecUnlock();
  }
  wypelnijRokUkryty(wiersze);
  const Value kwoty(Array{stawka(22, 100, "23"), stawka(0, 7, "0")});
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kDokumenty; ++i) {
    ksiegi::EdycjaWpisuDyskretnaBezKsiegowania e("Księgowanie");
    e.ustawKontrahenta("NOWAK");
    e.ustawNumerDokumentu("UKRYTY/" + std::to_string(i));
    e.ustawKonto(Value(201));
    e.ustawKwoty(kwoty, Value());
    e.ustawRejestr(2);
    e.ustawMoznaZmienicRodzajRejestru(false);
    e.WlaczeniePol();
    e.ustawKwote(Decimal(130));
    e.ustawDate(Date::fromYmd(2024, 6, 15));
    e.ustawDateZdarzeniaGospodarczego(Date::fromYmd(2024, 6, 15));
    e.ustawDateKsiegowania(Date::fromYmd(2024, 6, 15));
    if (!e.zapiszIZamknij()) throw std::runtime_error("dokument " + std::to_string(i) + " nie został zapisany");
  }
  const std::chrono::duration<double> czas = std::chrono::steady_clock::now() - start;
  long long zapisane = 0;
  platform::KontekstZbioru q;
  if (q.zapytanie("FROM WPISY WHERE ROK={1} AND MIES_KS={2}", {2024, 6})) {
    while (q.nastepny()) zapisane += platform::RTrim(platform::FieldC(k::NUMER_DOK)).rfind("UKRYTY/", 0) == 0;
  }
  if (zapisane != kDokumenty)
    throw std::runtime_error("zapisano " + std::to_string(zapisane) + " dokumentów");
  return czas.count() / kDokumenty;
}

void BM_ZapisyUkrytegoEdytora(benchmark::State& state, bool sql) {
  if (sql && !platform::testing::TestCompany::pgConninfo()) return state.SkipWithError("KSIEGI_PG not set");
  double maly = 0;
  double duzy = 0;
  try {
    for (auto _ : state) {
      maly = naDokumentUkryty(1000, sql);
      duzy = naDokumentUkryty(100000, sql);
    }
  } catch (const std::exception& e) {
    return state.SkipWithError(e.what());
  }
  state.counters["ms_na_dokument_rok_1000"] = maly * 1000;
  state.counters["ms_na_dokument_rok_100000"] = duzy * 1000;
  state.counters["stosunek"] = duzy / maly;
  std::fprintf(stderr, "%s: hidden editor %.3f ms a document in a year of 1,000, %.3f ms in a year of 100,000\n",
               sql ? "sql" : "foldery", maly * 1000, duzy * 1000);
  if (duzy > maly * 1.5) state.SkipWithError("the time per document grows with the year");
}

BENCHMARK_CAPTURE(BM_ZapisyUkrytegoEdytora, foldery, false)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ZapisyUkrytegoEdytora, sql, true)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
