// 1,000 documents saved by the hidden editor, each a new editor filled by the posting interface in an
// automatic poster's order and confirmed with zapiszIZamknij, into a year that already holds 1,000 and
// one that holds 100,000 documents, on both backends: the time per document must not grow with the year
// (the benchmark fails when the median of alternating turns' ratios passes 1.5). The duplicate search
// is off, as in the entering benchmark beside this one.
#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>

#include "ksiegi/entry/EdycjaWpisuWarianty.h"
#include "ksiegi/entry/benchmarks/RokDokumentow.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/data/dictionary/WPISY.h"
#include "platform/services/HostContext.h"
#include "platform/testing/CzasProcesora.h"

namespace {

using platform::Array;
using platform::Date;
using platform::Decimal;
using platform::Value;
namespace k = kolumny::WPISY;

constexpr int kDokumenty = 1000;

Value stawka(int kod, int netto, const char* vat) {
  return Value(Array{Value(kod), Value(Decimal(netto)), Value(Decimal::parse(vat))});
}

constexpr int kUkrytychNaTure = kDokumenty / ksiegi::benchmarki::kTury;

void przygotujUkryte(int wiersze) {
  platform::host().oFirma->wVat = true;
  platform::host().oFirma->wVatWogole = true;
  ksiegi::benchmarki::wypelnijRok("WPISY", wiersze, "ROK/");
}

// Seconds per document of the turn's share of kDokumenty saved by hidden editors into a year of that many
// rows.
double naDokumentUkryty(int /*wiersze*/, int tura) {
  const Value kwoty(Array{stawka(22, 100, "23"), stawka(0, 7, "0")});
  const platform::testing::CzasProcesora start;
  for (int i = tura * kUkrytychNaTure; i < (tura + 1) * kUkrytychNaTure; ++i) {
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
    if (!e.zapiszIZamknij())
      throw std::runtime_error("dokument " + std::to_string(i) + " nie został zapisany");
  }
  const double czas = start.sekundy();
  if (tura == ksiegi::benchmarki::kTury - 1) {
    long long zapisane = 0;
    platform::KontekstZbioru q;
    if (q.zapytanie("FROM WPISY WHERE ROK={1} AND MIES_KS={2}", {2024, 6})) {
      while (q.nastepny())
        zapisane += platform::RTrim(platform::FieldC(k::NUMER_DOK)).rfind("UKRYTY/", 0) == 0;
    }
    if (zapisane != kDokumenty)
      throw std::runtime_error("zapisano " + std::to_string(zapisane) + " dokumentów");
  }
  return czas / kUkrytychNaTure;
}

void BM_ZapisyUkrytegoEdytora(benchmark::State& state, bool sql) {
  ksiegi::benchmarki::porownajLata(state, sql, "hidden editor", {przygotujUkryte, naDokumentUkryty});
}

BENCHMARK_CAPTURE(BM_ZapisyUkrytegoEdytora, foldery, false)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ZapisyUkrytegoEdytora, sql, true)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
