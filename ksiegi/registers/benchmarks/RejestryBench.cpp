// The register builders over a year of documents (a tenth by the VAT cash method, each of those
// paid in three parts), on both backends: the VAT register of the year, the SME record (its euro rate
// from a local stand-in of the European Central Bank's service) and the lump-sum register, each
// timed in turns beside the layer writing the same number of rows straight into its work table and
// beside the engine alone doing the build's reads and writes (SQLite, PodlogaSilnika; PostgreSQL, a raw
// cursor and COPY, PodlogaSerwera). The sums of
// the register equal the journal's; the median of the turns' ratios of the build to each floor is
// bounded, the build sends a bounded number of statements per document and, beside its inserts, a few
// per build (none per document, payment or contractor), and a document's share of its time does not grow
// with the year. --tury=0 builds once (for callgrind).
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
#include "ksiegi/registers/benchmarks/PodlogaSerwera.h"
#include "ksiegi/registers/benchmarks/PodlogaSilnika.h"
#include "ksiegi/registers/benchmarks/Pomiary.h"
#include "ksiegi/registers/lump-sum/EwidencjaPrzychodow.h"
#include "ksiegi/registers/vat/EwidencjaSme.h"
#include "ksiegi/registers/vat/EwidencjaVat.h"
#include "platform/data/DataLayer.h"
#include "platform/data/StatementCounts.h"
#include "platform/data/dictionary/DZIENNIK.h"
#include "platform/data/dictionary/FIRMA.h"
#include "platform/data/dictionary/KONTA.h"
#include "platform/data/dictionary/ZAPLATK.h"
#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"
#include "platform/services/IniFile.h"
#include "platform/services/KluczeUstawienFirmy.h"
#include "platform/services/UstawieniaFirmy.h"
#include "platform/testing/CzasProcesora.h"
#include "platform/testing/Mediana.h"
#include "platform/testing/TestCompany.h"
#include "platform/testing/UruchomPomiary.h"
#include "podstawy/rates/UstawieniaKursow.h"
#include "podstawy/rates/tests/SerwerKursow.h"

namespace {

using platform::Date;
using platform::Decimal;
namespace d = kolumny::DZIENNIK;

// A year of 10,000 documents by default (--dokumenty=N for another size), and a year of a quarter of
// that beside it: a build's time per document must not grow with the year.
int dokumentyRoku() { return ksiegi::pomiary::dokumenty() > 0 ? ksiegi::pomiary::dokumenty() : 10000; }
constexpr int kKontrahenci = 500;
constexpr int kKonta = 40;

// The bounds, each on the median of the ratios of turns in which the build and its floors run one after
// another, so that load slows both sides of a turn alike (a build against floors measured at other moments
// broke a different bound each run). The build as a multiple of writing its rows plainly is shown
// (`krotnosc`), not bounded: those writes take milliseconds and their ratio spreads several times over
// with load; the engine floors do the same writes with the build's reads beside them, so a regression in
// the writes breaks those. The statements: work rows go in batches, so a document's share stays far below
// one; beside the inserts a few a build and one more a page of the walks, none per document, payment or
// contractor.
struct Krotnosc {
  // The server's build against a raw cursor and COPY of the same rows (PodlogaSerwera), the program's and
  // the server's CPU.
  double silnikSerwera;
  // The year folders' build against SQLite alone on the same rows (PodlogaSilnika), in instructions under
  // callgrind: the work is CPU-bound, and its CPU multiple, shown, moves with the machine's load, as the
  // build touches more memory than its floor (the VAT register about 1.6, about 1.1 without the cash
  // method's payments; the SME record 1.24 to 1.54 and the lump sum 1.30 to 1.57 as the load rises).
  double silnikInstrukcji;
};
constexpr Krotnosc kKrotnoscVat{1.5, 1.5};
constexpr double kInstrukcjiVat = 0.05;
constexpr Krotnosc kKrotnoscSme{1.5, 1.5};
constexpr double kInstrukcjiSme = 0.05;
constexpr Krotnosc kKrotnoscPrzychodow{1.5, 1.5};
constexpr double kInstrukcjiPrzychodow = 0.05;
// Statements other than the work rows' inserts: at most this many, and one more every so many documents.
constexpr long long kInnychInstrukcji = 80;
constexpr long long kDokumentowNaInnaInstrukcje = 500;
constexpr int kCzescRoku = 4;
// A year's build as a multiple of its engine floor against a quarter's: a document's share of the build
// may not grow with the year (both ratios are taken in turns, so load cancels out of each). Not of the
// plain writes: the lump sum's few plain rows take 0.06 to 0.2 s on the server, and their ratio spread
// from 7 to 18 between runs of the same build. A quarter's multiple below 1 counts as 1: there the floor's
// fixed costs (its own connection, its statements) outweigh its rows, and on the server the quarter's
// multiple sat about 0.8 while the year's spread from 0.74 to 1.55 between runs of the same build.
constexpr double kWzrostNaDokument = 1.75;

bool kasowy(int i) { return i % 10 == 0; }

// The contractor and the number of the year's document i, as its journal row and its payments name them;
// appended to, not concatenated: g++ 12 warns of a bogus overlap in `"K" + std::to_string(...)` at -O3.
std::string kontrahent(int i) {
  std::string skrot("K");
  return skrot += std::to_string(i % kKontrahenci);
}
std::string numerDokumentu(int i) {
  std::string numer("FV/");
  return numer += std::to_string(i);
}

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
      platform::FieldPut(d::NAZWA_SKR, kontrahent(i));
      platform::FieldPut(d::NIP, std::string("1234563218"));
      platform::FieldPut(d::NUMER_DOK, numerDokumentu(i));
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
        platform::FieldPut(kolumny::ZAPLATK::NAZWA_SKR, kontrahent(i));
        platform::FieldPut(kolumny::ZAPLATK::NUMER_DOK, numerDokumentu(i));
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
    if (sql) {
      platform::testing::CzasProcesora::liczSerwerFirmy();
      serwer = static_cast<int>(platform::XqlValue("@SELECT pg_backend_pid()").toInt());
    }
    platform::host().oFirma = std::make_shared<platform::Firma>();
    platform::host().oUstawieniaFirmy = std::make_shared<platform::UstawieniaFirmy>();
    platform::host().oUstawieniaFirmy->ustaw(platform::ustawienia::M_KASRDOK, true);
    wypelnij(dokumenty);
    if (sql) podloga = std::make_unique<ksiegi::pomiary::PodlogaSerwera>(company.schema());
  }
  platform::testing::TestCompany company;
  int serwer = 0;                                            // the connection's server process
  std::unique_ptr<ksiegi::pomiary::PodlogaSerwera> podloga;  // its floor, closed before the company goes
};

// The floor of a build: the layer writing as many rows into the work table, in one transaction.
double zapisBezBudowy(const char* tabela, long long wiersze) {
  const int obszar = platform::OtworzZbior(tabela);
  const double czas = ksiegi::pomiary::koszt([&] {
    platform::Transakcja transakcja;
    for (long long i = 0; i < wiersze; ++i) {
      platform::RecAppend();
      platform::FieldPut(kolumny::EWIDVAT::NR, i + 1);
      platform::FieldPut(kolumny::EWIDVAT::NUMER_DOK, numerDokumentu(i));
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

std::vector<Decimal> sumyDziennika(const std::vector<std::string>& pola,
                                   const std::function<bool()>& wRejestrze) {
  platform::KontekstZbioru dziennik;
  platform::OtworzZbior("DZIENNIK");
  if (wRejestrze) platform::UstawFiltr(wRejestrze);
  return platform::SumujPola(pola);
}

// The European Central Bank's reference rates served here (the published answers the rates' tests
// replay). Up for the whole program: a rate once fetched is kept for the process, and each company's
// settings name the service anew.
void kursyEbc(platform::testing::TestCompany& firma) {
  static const podstawy::testy::SerwerKursow serwer;
  firma.createProgramFolder();
  platform::IniFile ini(podstawy::UstawieniaKursow::sciezka());
  ini.load();
  ini.set("Aktualizacja", "AdresEBC", serwer.ebc());
  ini.save();
}

// A register: its work table, its build (answering the work area), the columns whose sums equal the
// journal's, what it does with the journal (for its engine floor) and its bounds; where it holds some of
// the journal's rows, which, and where its sums are of other columns, the journal's they equal; what the
// company needs beside its books.
struct Rejestr {
  const char* tabela;
  std::function<int()> buduj;
  std::vector<std::string> pola;
  ksiegi::pomiary::PracaRejestru praca;
  Krotnosc krotnosci;
  double instrukcjiNaDokument;
  std::function<bool()> wRejestrze{};
  std::vector<std::string> polaDziennika{};
  std::function<void(platform::testing::TestCompany&)> przygotujFirme{};
};

struct Pomiar {
  long long wiersze = 0, wyslane = 0;
  long long inne = 0;  // statements beside the work rows' inserts
  bool sumyZgodne = false;
  double pozostaleMB = 0;      // resident memory the first build left behind, its work area closed
  ksiegi::pomiary::Tury tury;  // the build, the plain writes of as many rows, SQLite alone (year folders)
  std::vector<double> serwer;  // each turn's build: its server process's CPU seconds
};

Pomiar zbuduj(bool sql, int dokumenty, const Rejestr& r) {
  Firma firma(sql, dokumenty);
  if (r.przygotujFirme) r.przygotujFirme(firma.company);
  const std::vector<Decimal> oczekiwane =
      sumyDziennika(r.polaDziennika.empty() ? r.pola : r.polaDziennika, r.wRejestrze);
  Pomiar p;
  // The first build is counted and checked; the turns time the next ones.
  {
    const double pamiec = ksiegi::pomiary::rezydentneMB();
    const auto przed = platform::data::CountedStatements();
    const int obszar = r.buduj();
    const auto roznica = platform::data::CountedStatements().since(przed);
    p.wyslane = roznica.sent();
    p.inne = p.wyslane - roznica.sent(r.tabela, platform::data::StatementKind::Insert);
    if (std::getenv("KSIEGI_BENCH_INSTRUKCJE"))
      for (const auto& [klucz, ile] : roznica.statements)
        std::fprintf(stderr, "%s %d %lld\n", klucz.first.c_str(), static_cast<int>(klucz.second), ile);
    platform::Wybierz(obszar);
    p.wiersze = static_cast<long long>(platform::LastRec());
    p.sumyZgodne = platform::SumujPola(r.pola) == oczekiwane;
    platform::ZamknijZbior();
    p.pozostaleMB = ksiegi::pomiary::rezydentneMB() - pamiec;
  }
  std::vector<std::function<double()>> prace{
      [&] {
        int obszar = 0;
        const long long serwer = platform::testing::CzasProcesora::procesow({firma.serwer});
        const double czas = ksiegi::pomiary::koszt([&] { obszar = r.buduj(); });
        if (serwer >= 0)
          p.serwer.push_back(
              static_cast<double>(platform::testing::CzasProcesora::procesow({firma.serwer}) - serwer) *
              1e-9);
        platform::Wybierz(obszar);
        platform::ZamknijZbior();
        return czas;
      },
      [&] { return zapisBezBudowy(r.tabela, p.wiersze); }};
  // The walk's years: the year asked and one either side.
  if (sql)
    prace.emplace_back([&] { return firma.podloga->zmierz(r.praca, 2023, 2025, p.wiersze).razem(); });
  else
    prace.emplace_back(
        [&] { return ksiegi::pomiary::zmierzPodloge(r.praca, 2023, 2025, p.wiersze).razem(); });
  p.tury = ksiegi::pomiary::naprzemian(
      ksiegi::pomiary::tury(), prace,
      sql ? std::vector<int>{firma.serwer, firma.podloga->serwer()} : std::vector<int>{});
  return p;
}

void mierz(benchmark::State& state, bool sql, const Rejestr& r) {
  if (sql && !platform::testing::TestCompany::pgConninfo()) return state.SkipWithError("KSIEGI_PG not set");
  Pomiar rok, czesc;
  const int kDokumenty = dokumentyRoku();
  const int dokumentyCzesci = std::max(kDokumenty / kCzescRoku, 1);
  for (auto _ : state) {
    rok = zbuduj(sql, kDokumenty, r);
    czesc = zbuduj(sql, dokumentyCzesci, r);
  }
  state.counters["s_budowa"] = rok.tury.sekundy[0];
  state.counters["s_zapis"] = rok.tury.sekundy[1];
  state.counters["krotnosc"] = rok.tury.krotnosci[1];
  state.counters["krotnosc_czesci"] = czesc.tury.krotnosci[1];
  if (sql && !rok.serwer.empty()) state.counters["s_budowa_serwer"] = platform::testing::Mediana(rok.serwer);
  state.counters["s_silnik"] = rok.tury.sekundy[2];
  state.counters["krotnosc_silnika"] = rok.tury.krotnosci[2];
  state.counters["krotnosc_silnika_czesci"] = czesc.tury.krotnosci[2];
  state.counters["wiersze"] = static_cast<double>(rok.wiersze);
  state.counters["MB_po_budowie"] = rok.pozostaleMB;
  state.counters["instrukcje_na_dokument"] = static_cast<double>(rok.wyslane) / kDokumenty;
  state.counters["instrukcje_na_dokument_czesci"] = static_cast<double>(czesc.wyslane) / dokumentyCzesci;
  state.counters["inne_instrukcje"] = static_cast<double>(rok.inne);
  state.counters["inne_instrukcje_czesci"] = static_cast<double>(czesc.inne);
  state.counters["us_na_dokument"] = rok.tury.sekundy[0] / kDokumenty * 1e6;
  auto zlamane = [&](const std::string& dlaczego) { platform::testing::ZlamanaGranica(state, dlaczego); };
  auto ponad = [](double ile, double granica) {
    return ": " + std::to_string(ile) + " > " + std::to_string(granica);
  };
  if (!rok.sumyZgodne || !czesc.sumyZgodne) return zlamane("the register's sums differ from the journal's");
  if (sql && rok.tury.krotnosci[2] > r.krotnosci.silnikSerwera)
    return zlamane("the build is slower than its bound to a raw cursor and COPY on the same rows" +
                   ponad(rok.tury.krotnosci[2], r.krotnosci.silnikSerwera));
  if (!sql && ksiegi::pomiary::wInstrukcjach() && rok.tury.krotnosci[2] > r.krotnosci.silnikInstrukcji)
    return zlamane("the build runs more instructions than its bound to SQLite alone on the same rows" +
                   ponad(rok.tury.krotnosci[2], r.krotnosci.silnikInstrukcji));
  if (static_cast<double>(rok.wyslane) > r.instrukcjiNaDokument * kDokumenty ||
      static_cast<double>(czesc.wyslane) > r.instrukcjiNaDokument * dokumentyCzesci)
    return zlamane("the build sends more statements per document than its bound" +
                   ponad(std::max(static_cast<double>(rok.wyslane) / kDokumenty,
                                  static_cast<double>(czesc.wyslane) / dokumentyCzesci),
                         r.instrukcjiNaDokument));
  auto inneDopuszczalne = [](int dokumenty) {
    return kInnychInstrukcji + dokumenty / kDokumentowNaInnaInstrukcje;
  };
  if (rok.inne > inneDopuszczalne(kDokumenty) || czesc.inne > inneDopuszczalne(dokumentyCzesci))
    return zlamane("the build sends statements per document, payment or contractor beside its inserts");
  const double wzrostDopuszczalny = kWzrostNaDokument * std::max(czesc.tury.krotnosci[2], 1.0);
  if (rok.tury.krotnosci[2] > wzrostDopuszczalny)
    return zlamane("a document's share of the build grows with the year" +
                   ponad(rok.tury.krotnosci[2], wzrostDopuszczalny));
}

// The journal columns the lump sum's rules read of the rows it walks (as the layer saw them read on this
// benchmark's year).
const std::vector<std::string> kCzytanePrzychodow{
    "BEZKUP_P", "BEZODL",   "BRUTTO",  "DATA",    "DATA_ZDAR", "DZIEN",    "KONTO",   "KSIEGA",
    "KURSV",    "K_10",     "K_11",    "K_12",    "K_13",      "K_14",     "K_15",    "K_7",
    "K_8",      "K_9",      "MIES_KS", "NETTO0",  "NETTO03",   "NETTO07",  "NETTO12", "NETTO22",
    "NETTO81",  "NETTO82",  "NETTO83", "NETTO84", "NETTOZWOL", "NETTO_NP", "OZN_VAT", "REJESTR",
    "ROK",      "TYP_FAKT", "ZDROW",   "ZLY_DLUG"};

// What the VAT register's build does with the year, for the engine alone beside it. Its walk reads the
// columns its rules read and every column EWIDVAT stores that the journal has (the copy reads each,
// whatever it holds; the walk's pages past the first name only the columns read: these, as the layer saw
// them read on this benchmark's year). Under the cash method it reads, as its queries take them, the
// period's payments, their documents' rows (the columns a register row keeps of them: the stored ones and
// those the payments' rules read) and those documents' earlier payments.
ksiegi::pomiary::PracaRejestru PracaVat() {
  const std::vector<std::string> zapisane = ksiegi::pomiary::zapisaneKolumnyDziennika(
      "EWIDVAT",
      {std::string(kolumny::EWIDVAT::NR.name()), std::string(kolumny::EWIDVAT::ROK_KS.name()),
       std::string(kolumny::EWIDVAT::JPK_SPRZ.name()), std::string(kolumny::EWIDVAT::JPK_ZAK.name())});
  ksiegi::pomiary::PracaRejestru praca{
      {"UID", "NAZWA_SKR", "NUMER_DOK", "KAS_VAT"}, "REJESTR<>0 OR UID=''", zapisane};
  praca.odczyty = ksiegi::pomiary::odczytyZaplat(zapisane);
  praca.od = Date::fromYmd(2024, 1, 1);
  praca.doDnia = Date::fromYmd(2024, 12, 31);
  return praca;
}

void BM_EwidencjaVat(benchmark::State& state, bool sql) {
  mierz(state, sql,
        {"EWIDVAT",
         [] {
           return ksiegi::EwidencjaVat::otworz(Date::fromYmd(2024, 1, 1), Date::fromYmd(2024, 12, 31), false);
         },
         {"NETTO22", "VAT22", "BRUTTO"},
         PracaVat(),
         kKrotnoscVat,
         kInstrukcjiVat});
}

// What the SME record's build does with the year, for the engine alone beside it. Its walk reads every
// journal row (no register condition: the record has rules of its own) with the columns its rules read,
// and every column EWIDSME stores that the journal has of the rows it takes. The amount, the euro rate and
// the euro amount go into each row as it is copied, the floor's rows leaving those three cells out; then
// one pass writes the number and the running total of every row, having read none.
ksiegi::pomiary::PracaRejestru PracaSme() {
  ksiegi::pomiary::PracaRejestru praca{
      {"UID", "NAZWA_SKR", "NUMER_DOK", "TYP_FAKT", "REJESTR", "KSIEGA", "MIES_KS", "DATA", "DATA_ZDAR",
       "DZIEN"},
      "",
      ksiegi::pomiary::zapisaneKolumnyDziennika("EWIDSME", {"NR", "ROK_KS"})};
  praca.robocza = "EWIDSME";
  praca.przebiegi = {{{}, {"NARAST", "NR"}}};
  return praca;
}

void BM_EwidencjaSme(benchmark::State& state, bool sql) {
  mierz(state, sql,
        {"EWIDSME",
         [] { return ksiegi::EwidencjaSme::otworz(Date::fromYmd(2024, 1, 1), Date::fromYmd(2024, 12, 31)); },
         {"NETTO22", "VAT22", "BRUTTO", "KWOTA"},
         PracaSme(),
         kKrotnoscSme,
         kInstrukcjiSme,
         // The year's sales: its purchases are in no book column the record takes.
         [] { return platform::FieldN(d::REJESTR) == 1; },
         {"NETTO22", "VAT22", "BRUTTO", "NETTO22"},
         kursyEbc});
}

void BM_EwidencjaPrzychodow(benchmark::State& state, bool sql) {
  mierz(
      state, sql,
      {"EP",
       [] {
         platform::host().oFirma->ryczalt = true;
         platform::host().Ryczalt = true;
         const int obszar =
             ksiegi::EwidencjaPrzychodow::otworz(Date::fromYmd(2024, 1, 1), Date::fromYmd(2024, 12, 31));
         platform::host().oFirma->ryczalt = false;
         platform::host().Ryczalt = false;
         return obszar;
       },
       {"K_7"},
       // A row keeps every column EP stores that the journal has, read by the copy whatever it holds.
       {kCzytanePrzychodow, "KSIEGA>0 AND KSIEGA<>5",
        ksiegi::pomiary::zapisaneKolumnyDziennika("EP", {"NR", "ROK_KS"}), "\"MIES_KS\", \"DZIEN\", \"ID\""},
       kKrotnoscPrzychodow,
       kInstrukcjiPrzychodow});
}

BENCHMARK_CAPTURE(BM_EwidencjaVat, foldery, false)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_EwidencjaVat, sql, true)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_EwidencjaSme, foldery, false)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_EwidencjaSme, sql, true)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_EwidencjaPrzychodow, foldery, false)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_EwidencjaPrzychodow, sql, true)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
