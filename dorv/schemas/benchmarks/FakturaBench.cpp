// A long invoice written, checked against its schema and read back, counting what it asks of the
// engine: an invoice of 1,000 lines and its correction read the header and the lines a fixed number of
// times and each goods item once, time per line within 1.5x of a 100-line invoice's; reading the
// 1,000-row invoice back asks the rate tables a fixed number of times and each goods name once. Each
// benchmark fails when its bound breaks.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../tests/FakturaTestowa.h"
#include "../tests/OpcjeWpisuZastepcze.h"
#include "dorv/schemas/FA_VAT_3.h"
#include "dorv/schemas/UstawieniaFaktur.h"
#include "platform/data/DataLayer.h"
#include "platform/data/StatementCounts.h"
#include "platform/data/dictionary/KURS.h"
#include "platform/ports/KartotekaTowarowCelowych.h"
#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"
#include "platform/services/UstawieniaFirmy.h"
#include "platform/testing/CzasProcesora.h"
#include "platform/testing/TestCompany.h"
#include "platform/testing/UruchomPomiary.h"
#include "podstawy/dictionary/TOWAR.h"

namespace {

using platform::Decimal;
using platform::data::CountedStatements;
using platform::data::StatementKind;
using namespace dorv;

constexpr int kTowary = 10;

struct Firma {
  explicit Firma(bool sql)
      : company(sql ? platform::testing::Backend::Sql : platform::testing::Backend::YearFolders) {
    std::filesystem::create_directories(platform::host().KatalogDanych);
    if (sql) platform::testing::CzasProcesora::liczSerwerFirmy();
    platform::host().oFirma = std::make_shared<platform::Firma>();
    platform::host().oUstawieniaFirmy = std::make_shared<platform::UstawieniaFirmy>();
    platform::host().KatalogRdzenia = company.root();
    ustawieniaFaktur() = UstawieniaFaktur{};
    testy::opcjeImportuTestu() = {};
    testy::firmaIKontrahenci();
    for (int t = 0; t < kTowary; ++t)
      platform::testing::DopiszWiersz("TOWAR", {{kolumny::TOWAR::MAGAZYN, "M1"},
                                                {kolumny::TOWAR::INDEX, "T" + std::to_string(t)},
                                                {kolumny::TOWAR::NAZWA, "Towar " + std::to_string(t)},
                                                {kolumny::TOWAR::TOWAR, true},
                                                {kolumny::TOWAR::GTU, t % 3}});
  }
  platform::testing::TestCompany company;
  const platform::ClassRegistrar celowe{
      platform::ClassDef("KartotekaTowarowCelowych")
          .classMethod(platform::ports::KartotekaTowarowCelowych::pobierz, [](const std::string&, bool) {
            return platform::Array{"M1", "ZAL"};
          })};
};

// An invoice of the lines given (numbers 1..) and its correction (numbers 1001..), every fifth line's
// quantity changed, over ten goods and four rates.
void faktury(int linie) {
  const int kody[] = {testy::kodStawki(23), testy::kodStawki(8), testy::kodStawki(5), 0};
  testy::Dokument fa;
  testy::Dokument kfa;
  kfa.symbol = "KFA";
  kfa.numer = 1001;
  kfa.ksymbol = "FA ";
  kfa.knumer = 1;
  kfa.powod = "Zmiana ilości";
  for (int i = 0; i < linie; ++i) {
    const std::string nazwa = "Towar " + std::to_string(i % kTowary);
    const std::string indeks = "T" + std::to_string(i % kTowary);
    static const char* const kCeny[] = {"19.99", "5.00", "120.50", "0.99", "42.00"};
    fa.linie.push_back(
        {.nazwa = nazwa, .ilosc = "3", .cena = kCeny[i % 5], .kod = kody[i % 4], .indeks = indeks});
    kfa.linie.push_back({.nazwa = nazwa,
                         .ilosc = i % 5 == 0 ? "-1" : "0",
                         .cena = kCeny[i % 5],
                         .kod = kody[i % 4],
                         .indeks = indeks,
                         .nazwaRz = nazwa,
                         .iloscRz = "3",
                         .cenaRz = kCeny[i % 5],
                         .kodRz = kody[i % 4]});
  }
  testy::dopiszDokument(fa);
  testy::dopiszDokument(kfa);
}

struct Pomiar {
  double sekundy = 0;
  long long naglowki = 0, linie = 0, towary = 0;
  std::string xml;
  long long stawkiOdczytu = 0, towaryOdczytu = 0;  // reading the invoice back
};

// The invoice and its correction built and checked against the schema.
Pomiar zbuduj() {
  Pomiar p;
  const auto przed = CountedStatements();
  const platform::testing::CzasProcesora start;
  for (const auto& [symbol, numer] : {std::pair<const char*, int>{"FA ", 1}, {"KFA", 1001}}) {
    FA_VAT_3 f(2024, symbol, 3, numer);
    f.zbuduj();
    std::string komunikat;
    if (!f.sprawdz(true, komunikat)) throw std::runtime_error(komunikat);
    if (numer == 1) p.xml = f.oXml->save();
  }
  p.sekundy = start.sekundy();
  const auto po = CountedStatements().since(przed);
  p.naglowki = po.sent("OBROTYD", StatementKind::Select);
  p.linie = po.sent("OBROTYT", StatementKind::Select);
  p.towary = po.sent("TOWAR", StatementKind::Select);
  // Read back as a received invoice of a lump-sum company, which asks each row's goods for its rate.
  platform::host().oFirma->ryczalt = true;
  auto dokument = std::make_shared<platform::XmlDocument>();
  dokument->load(p.xml);
  const auto przedOdczytem = CountedStatements();
  FA_VAT_3 odebrana;
  odebrana.wczytaj(dokument);
  benchmark::DoNotOptimize(odebrana.importuj("5265877635-20240305-0123456789AB-CD", testy::kDzien));
  const auto odczyt = CountedStatements().since(przedOdczytem);
  platform::host().oFirma->ryczalt = false;
  p.stawkiOdczytu = odczyt.sent("STVAT", StatementKind::Select);
  p.towaryOdczytu = odczyt.sent("TOWAR", StatementKind::Select);
  return p;
}

void BM_Faktura(benchmark::State& state, bool sql) {
  if (sql && !platform::testing::TestCompany::pgConninfo()) return state.SkipWithError("KSIEGI_PG not set");
  const int rozmiary[2] = {100, 1000};
  std::vector<double> stosunki;
  Pomiar pomiary[2];
  for (auto _ : state) {
    // Each size in a company of its own; the two sizes alternate which goes first.
    for (int k = 0; k < 2; ++k) {
      const int r = (stosunki.size() % 2 == 0) ? k : 1 - k;
      Firma firma(sql);
      faktury(rozmiary[r]);
      zbuduj();  // warm
      pomiary[r] = zbuduj();
    }
    stosunki.push_back((pomiary[1].sekundy / rozmiary[1]) / (pomiary[0].sekundy / rozmiary[0]));
  }
  std::sort(stosunki.begin(), stosunki.end());
  const double mediana = stosunki[stosunki.size() / 2];
  state.counters["czas na linie 1000 / 100"] = mediana;
  state.counters["zapytania naglowka"] = static_cast<double>(pomiary[1].naglowki);
  state.counters["zapytania linii"] = static_cast<double>(pomiary[1].linie);
  state.counters["zapytania towarow"] = static_cast<double>(pomiary[1].towary);
  using platform::testing::ZlamanaGranica;
  if (pomiary[1].naglowki != pomiary[0].naglowki || pomiary[1].linie != pomiary[0].linie)
    ZlamanaGranica(state, "the header or the lines are read per line");
  state.counters["odczyt: zapytania stawek"] = static_cast<double>(pomiary[1].stawkiOdczytu);
  state.counters["odczyt: zapytania towarow"] = static_cast<double>(pomiary[1].towaryOdczytu);
  if (pomiary[1].towary > 2LL * kTowary) ZlamanaGranica(state, "goods are read per line, not per goods item");
  if (pomiary[1].stawkiOdczytu != pomiary[0].stawkiOdczytu)
    ZlamanaGranica(state, "reading the invoice asks the rates per row");
  if (pomiary[1].towaryOdczytu > kTowary)
    ZlamanaGranica(state, "reading the invoice asks goods per row, not per name");
  if (mediana > 1.5) ZlamanaGranica(state, "time per line of 1,000 lines is over 1.5x that of 100");
}

BENCHMARK_CAPTURE(BM_Faktura, foldery, false)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Faktura, sql, true)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return platform::testing::GlownaPomiarow(argc, argv); }
