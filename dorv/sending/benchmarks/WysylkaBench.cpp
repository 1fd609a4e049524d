// The send list and the batch sending, counted (statements of the engine, requests at the stand-in of
// the e-invoice system), never timed:
// - the send list of 100,000 headers pages with the queries of a list of 1,000; opening it and marking
//   the unsent walk the rows once, their queries growing by a batch of rows, never by a row;
// - a batch of 1,000 invoices takes one session, one open, one close and the same requests for its
//   status as a batch of 100, one page of the session's list per page of invoices, and writes each
//   header with the same number of keyed updates as a batch of 100 does.
// A broken bound fails the program.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "../../schemas/tests/FakturaTestowa.h"
#include "../../schemas/tests/OpcjeWpisuZastepcze.h"
#include "dorv/client/Dorv.h"
#include "dorv/client/Dorv2Api.h"
#include "dorv/client/KsefLibrary.h"
#include "dorv/client/Srodowisko.h"
#include "dorv/schemas/UstawieniaFaktur.h"
#include "dorv/sending/WysylanieFakturDoDorv.h"
#include "dorv/sending/WysylkaZaznaczonych.h"
#include "platform/core/Clock.h"
#include "platform/data/DataLayer.h"
#include "platform/data/StatementCounts.h"
#include "platform/ports/KartotekaTowarowCelowych.h"
#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"
#include "platform/services/KluczeUstawienFirmy.h"
#include "platform/services/UstawieniaFirmy.h"
#include "platform/testing/KsefStandIn.h"
#include "platform/testing/ScriptedDialogs.h"
#include "platform/testing/TestCompany.h"
#include "platform/testing/UruchomPomiary.h"
#include "platform/ui/MainWindow.h"
#include "platform/ui/PROSTAPRZEGLADARKA.h"
#include "podstawy/dictionary/OBROTYD.h"

namespace {

using platform::data::CountedStatements;
using platform::data::StatementKind;
using namespace dorv;

const std::string kNip = "5265877635";
const std::string kToken = std::string(100, 'k') + "-0123456789ABCDE";

struct Firma {
  explicit Firma(bool sql)
      : company(sql ? platform::testing::Backend::Sql : platform::testing::Backend::YearFolders) {
    auto& h = platform::host();
    std::filesystem::create_directories(h.KatalogDanych);
    h.oFirma = std::make_shared<platform::Firma>();
    h.oUstawieniaFirmy = std::make_shared<platform::UstawieniaFirmy>();
    h.KatalogRdzenia = company.root();
    h.KatalogProgramu = company.root() + "program/";
    std::filesystem::create_directories(h.KatalogProgramu);
    ustawieniaFaktur() = UstawieniaFaktur{};
    testy::opcjeImportuTestu() = {};
    testy::firmaIKontrahenci();
    h.oUstawieniaFirmy->zapisz(platform::ustawienia::DORV, true);
    h.oUstawieniaFirmy->zapisz(platform::ustawienia::DORV_DATA, testy::kDzien);
  }
  ~Firma() { platform::GOkno().closeAll(); }
  platform::testing::TestCompany company;
  const platform::ClassRegistrar celowe{
      platform::ClassDef("KartotekaTowarowCelowych")
          .classMethod(platform::ports::KartotekaTowarowCelowych::pobierz, [](const std::string&, bool) {
            return platform::Array{"M1", "ZAL"};
          })};
};

// Headers of the list, every second one sent, appended in one transaction.
void naglowki(long long ile) {
  namespace k = kolumny::OBROTYD;
  platform::KontekstZbioru tabela;
  tabela.otworz("OBROTYD");
  platform::Transakcja transakcja;
  for (long long n = 1; n <= ile; ++n) {
    platform::RecAppend(true);
    platform::FieldPut(k::ROK, 2024);
    platform::FieldPut(k::SYMBOL, std::string("FA "));
    // A number has five digits: the months take fifty thousand each.
    platform::FieldPut(k::MIESIAC, 1 + (n - 1) / 50000);
    platform::FieldPut(k::NUMER, (n - 1) % 50000 + 1);
    platform::FieldPut(k::DATA_FAKT, testy::kDzien);
    platform::FieldPut(k::FAKTURA, "FA/" + std::to_string(n) + "/2024");
    platform::FieldPut(k::LFAKT, true);
    platform::FieldPut(k::NAZWA_SKR, std::string("ALFA"));
    if (n % 2 == 0)
      platform::FieldPut(k::DORV_REF, "5265877635-20240305-" + std::to_string(100000000000 + n) + "-00");
    platform::RecUnlock();
  }
  transakcja.commit();
}

struct Lista {
  long long otwarcie = 0, wierszeOtwarcia = 0, stronicowanie = 0, znakowanie = 0, wierszeZnakowania = 0;
};

Lista lista(long long ile) {
  naglowki(ile);
  Lista l;
  auto przed = CountedStatements();
  auto okno = std::make_shared<WysylanieFakturDoDorv>();
  if (!okno->init()) throw std::runtime_error("the send list did not open");
  const auto otwarcie = CountedStatements().since(przed);
  l.otwarcie = otwarcie.sent("OBROTYD", StatementKind::Select);
  l.wierszeOtwarcia = otwarcie.fetched("OBROTYD");
  przed = CountedStatements();
  okno->Przegladarka->skoczNaPoczatek();
  for (int i = 0; i < 10; ++i) okno->Przegladarka->down(okno->Przegladarka->pageSize());
  l.stronicowanie = CountedStatements().since(przed).sent("OBROTYD", StatementKind::Select);
  przed = CountedStatements();
  okno->zaznaczNieWyslane();
  const auto znakowanie = CountedStatements().since(przed);
  l.znakowanie = znakowanie.sent("OBROTYD", StatementKind::Select);
  l.wierszeZnakowania = znakowanie.fetched("OBROTYD");
  okno->destroy();
  return l;
}

void BM_ListaWysylki(benchmark::State& state, bool sql) {
  if (sql && !platform::testing::TestCompany::pgConninfo()) return state.SkipWithError("KSIEGI_PG not set");
  const long long rozmiary[2] = {1000, 100000};
  Lista pomiary[2];
  for (auto _ : state) {
    for (int r = 0; r < 2; ++r) {
      Firma firma(sql);
      pomiary[r] = lista(rozmiary[r]);
    }
  }
  state.counters["otwarcie 100000"] = static_cast<double>(pomiary[1].otwarcie);
  state.counters["otwarcie 1000"] = static_cast<double>(pomiary[0].otwarcie);
  state.counters["strony 100000"] = static_cast<double>(pomiary[1].stronicowanie);
  state.counters["strony 1000"] = static_cast<double>(pomiary[0].stronicowanie);
  state.counters["znakowanie: zapytania"] = static_cast<double>(pomiary[1].znakowanie);
  state.counters["znakowanie: wiersze / wiersze listy"] =
      static_cast<double>(pomiary[1].wierszeZnakowania) / static_cast<double>(rozmiary[1]);
  state.counters["otwarcie: wiersze / wiersze listy"] =
      static_cast<double>(pomiary[1].wierszeOtwarcia) / static_cast<double>(rozmiary[1]);
  // A walk of the rows (the marking of the unsent, at the opening too) reads them in batches: its queries
  // grow by a batch's, never by a row's.
  const long long wiecejWierszy = rozmiary[1] - rozmiary[0];
  const auto naPartie = [&](long long Lista::*pole) { return (pomiary[1].*pole - pomiary[0].*pole) * 500; };
  if (naPartie(&Lista::otwarcie) > wiecejWierszy) state.SkipWithError("opening the list reads per row");
  if (pomiary[1].stronicowanie != pomiary[0].stronicowanie) state.SkipWithError("paging reads per row");
  if (naPartie(&Lista::znakowanie) > wiecejWierszy) state.SkipWithError("marking the unsent asks per row");
  if (pomiary[1].wierszeOtwarcia > rozmiary[1] + 1000)
    state.SkipWithError("opening the list reads the rows more than once");
  if (pomiary[1].wierszeZnakowania > rozmiary[1] + 100)
    state.SkipWithError("marking the unsent is not one pass");
}

struct Partia {
  long long sesje = 0, otwarcia = 0, zamkniecia = 0, statusy = 0, listy = 0, aktualizacje = 0;
};

Partia partia(int ile) {
  platform::KsefStandIn serwer(kNip, kToken);
  serwer.zapiszUstawienia(platform::host().KatalogProgramu, Srodowisko::produkcyjne().host);
  platform::host().oFirma->NIP = kNip;
  for (int n = 1; n <= ile; ++n) {
    testy::Dokument d;
    d.numer = n;
    d.linie = {{.nazwa = "Usługa", .ilosc = "1", .cena = "100", .kod = testy::kodStawki(23)}};
    testy::dopiszDokument(d);
  }
  auto api = std::make_shared<Dorv2Api>();
  if (!api->ensureInitialized() || !api->DorvTokenAuth(api->cIdentifier, kToken))
    throw std::runtime_error("the stand-in did not take the token");
  Dorv::oDorv2Api() = api;
  platform::KontekstZbioru tabela;
  tabela.otworz("OBROTYD", 0, 2024);
  const auto przed = CountedStatements();
  const size_t zapytaniaPrzed = serwer.zapytania().size();
  {
    platform::ScriptedDialogs okna(
        {{.kind = platform::DialogKind::Pytanie, .textPart = "Czy chcesz wysłać", .answer = true}});
    const auto tabelaWysylki = WysylkaZaznaczonych::wyslij(
        tabela.obszar(), [] { return true; }, true);
    if (!tabelaWysylki || tabelaWysylki->back().numerDorv.empty())
      throw std::runtime_error("the batch did not register its invoices");
  }
  const auto po = CountedStatements().since(przed);
  Partia p;
  const auto zapytania = serwer.zapytania();
  for (size_t i = zapytaniaPrzed; i < zapytania.size(); ++i) {
    const std::string& cel = zapytania[i].target;
    const bool sesja = cel.find("/sessions/") != std::string::npos;
    p.otwarcia += cel.ends_with("/sessions/batch") ? 1 : 0;
    p.zamkniecia += cel.ends_with("/close") ? 1 : 0;
    p.listy += sesja && cel.find("/invoices") != std::string::npos && cel.find("/upo") == std::string::npos &&
                       zapytania[i].method == "GET" && cel.find("/invoices/") == std::string::npos
                   ? 1
                   : 0;
    p.statusy += sesja && zapytania[i].method == "GET" && cel.find("/invoices") == std::string::npos ? 1 : 0;
  }
  p.sesje = p.otwarcia;
  p.aktualizacje = po.sent("OBROTYD", StatementKind::Update);
  Dorv::oDorv2Api()->reset();
  Dorv::oDorv2Api().reset();
  return p;
}

void BM_Partia(benchmark::State& state, bool sql) {
  if (sql && !platform::testing::TestCompany::pgConninfo()) return state.SkipWithError("KSIEGI_PG not set");
  platform::Clock::setWait([](std::chrono::milliseconds) {});
  KsefLibrary::czekanie() = [](std::chrono::milliseconds) { return true; };
  const int rozmiary[2] = {100, 1000};
  Partia pomiary[2];
  for (auto _ : state) {
    for (int r = 0; r < 2; ++r) {
      Firma firma(sql);
      pomiary[r] = partia(rozmiary[r]);
    }
  }
  platform::Clock::setWait(nullptr);
  const Partia& duza = pomiary[1];
  const Partia& mala = pomiary[0];
  state.counters["sesje"] = static_cast<double>(duza.sesje);
  state.counters["zapytania o stan"] = static_cast<double>(duza.statusy);
  state.counters["strony listy sesji"] = static_cast<double>(duza.listy);
  state.counters["aktualizacje na fakture"] = static_cast<double>(duza.aktualizacje) / rozmiary[1];
  if (duza.sesje != 1 || duza.otwarcia != 1 || duza.zamkniecia != 1)
    state.SkipWithError("more than one session");
  if (duza.statusy != mala.statusy) state.SkipWithError("the session's status is asked per invoice");
  if (duza.aktualizacje * rozmiary[0] != mala.aktualizacje * rozmiary[1])
    state.SkipWithError("a header is written more often in a larger batch");
}

BENCHMARK_CAPTURE(BM_ListaWysylki, foldery, false)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ListaWysylki, sql, true)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Partia, foldery, false)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Partia, sql, true)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return platform::testing::GlownaPomiarow(argc, argv); }
