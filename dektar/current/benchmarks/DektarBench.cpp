// The IFT-1/IFT-1R form over a payroll of 10,000 employees with a year of payouts each (120,000
// payouts), beside the same work over 1,000: opening the form of version 18 on the first employee of the
// year (the last record, so the walk and the frame's employee chooser read the whole table), the update
// dialog's employee list (the payroll's chooser of 16 to 18, the dialog's own list of 13 to 15), and a
// fill of one person's records over all the businesses of the company's NIP (versions 18 and 16). Asserted by
// what the data layer sends: the opening and the list read the employee table in walks (their queries, a
// batch of rows each, grow far slower than the rows; each row is fetched once or twice), and the fill reads
// the same rows of the payroll whether the company has 1,000 employees or 10,000. A broken bound fails the
// program.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "dektar/current/AktualizacjaDektaru.h"
#include "dektar/current/ListaPracownikowDektaru.h"
#include "dektar/current/OknoDektaru.h"
#include "dektar/current/WersjaDektaru.h"
#include "dektar/older/AktualizacjaDektaruStarszego.h"
#include "dektar/older/WersjeDektaruStarsze.h"
#include "platform/core/Clock.h"
#include "platform/data/DataLayer.h"
#include "platform/data/DataSession.h"
#include "platform/data/StatementCounts.h"
#include "platform/data/dictionary/FIRMA.h"
#include "platform/forms/FORMMAPA.h"
#include "platform/forms/FORMULARZ.h"
#include "platform/forms/FormHost.h"
#include "platform/payroll/POLEWYBORUPRACOWNIKAPIT11.h"
#include "platform/payroll/dictionary/PRACOW.h"
#include "platform/payroll/dictionary/WYPLATY.h"
#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"
#include "platform/services/UstawieniaFirmy.h"
#include "platform/testing/CzasProcesora.h"
#include "platform/testing/DanePlac.h"
#include "platform/testing/TestCompany.h"
#include "platform/testing/UruchomPomiary.h"
#include "platform/ui/DrawingArea.h"
#include "platform/ui/MainWindow.h"
#include "platform/ui/OknoModalne.h"

namespace {

using namespace platform;

// A broken bound fails the run, not only its line of the report.
void zlam(benchmark::State& state, const char* powod) { testing::ZlamanaGranica(state, powod); }
using data::CountedStatements;
using data::StatementCounts;
using data::StatementKind;
using dektar::Wersja18;

constexpr int kRok = 2025;

// A company of n employees: the one person whose form is filled is the last record and, with the same
// PESEL, has a record in the business beside it.
struct Firma {
  explicit Firma(int n) : firma(testing::Backend::YearFolders) {
    firma.setYear(kRok);
    host().oUstawieniaFirmy = std::make_shared<UstawieniaFirmy>();
    host().oFirma = std::make_shared<platform::Firma>();
    testing::DopiszWiersz("FIRMA", {{kolumny::FIRMA::NIP, "5260250274"}});
    {
      KontekstZbioru obszar;
      Transakcja transakcja;
      OtworzZbior("PRACOW");
      for (int i = 1; i <= n; ++i) {
        RecAppend();
        FieldPut(kolumny::PRACOW::NAZWISKO, "Pracownik" + std::to_string(n - i));
        FieldPut(kolumny::PRACOW::IMIE_P, std::string("Jan"));
        FieldPut(kolumny::PRACOW::PESEL,
                 i == n ? std::string("80010112345") : std::to_string(10000000000LL + i));
        FieldPut(kolumny::PRACOW::DATA_ZA,
                 i == n ? Date::fromYmd(kRok, 1, 1) : Date::fromYmd(kRok + 1, 1, 1));
        RecUnlock();
      }
      ZamknijZbior();
      OtworzZbior("WYPLATY");
      for (int i = 1; i <= n; ++i) {
        for (int m = 1; m <= 12; ++m) {
          RecAppend();
          FieldPut(kolumny::WYPLATY::PRAC_ID, Decimal(i));
          FieldPut(kolumny::WYPLATY::MIESIAC, Decimal(m));
          FieldPut(kolumny::WYPLATY::DATA_WYP, OstatniDzienMiesiaca(kRok, m));
          FieldPut(kolumny::WYPLATY::RODZ_PRZ, std::string("B"));
          FieldPut(kolumny::WYPLATY::STAWKA, Decimal(20));
          FieldPut(kolumny::WYPLATY::KWOTA_OP, Decimal(1000));
          FieldPut(kolumny::WYPLATY::ZALICZKA, Decimal(200));
          RecUnlock();
        }
      }
      ZamknijZbior();
      transakcja.commit();
    }
    ostatni = n;
    // The business beside it, of the same NIP, with the person's other record.
    const std::string obok = NormalizeFolder(
        (std::filesystem::path(host().KatalogKorzenia).parent_path().parent_path() / "druga").string());
    std::filesystem::create_directories(obok + std::to_string(kRok));
    HostScope scope;
    host().KatalogKorzenia = obok;
    host().KatalogDanych = obok + std::to_string(kRok) + "/";
    testing::DopiszWiersz("FIRMA", {{kolumny::FIRMA::NIP, "526-025-02-74"}});
    const long long inny =
        testing::DopiszPracownika("Pracownik", "Jan", {{kolumny::PRACOW::PESEL, "80010112345"}});
    testing::DopiszWyplate(inny, 3, Date::fromYmd(kRok, 3, 31), "B", Decimal(20), Decimal(5), Decimal(1));
  }
  testing::TestCompany firma;
  long long ostatni = 0;
};

// What the work sent and fetched, and how long it took.
struct Pomiar {
  StatementCounts liczby;
  double sekundy = 0;
};

Pomiar zmierz(const std::function<void()>& praca) {
  const StatementCounts przed = CountedStatements();
  const platform::testing::CzasProcesora od;
  praca();
  return {CountedStatements().since(przed), od.sekundy()};
}

// The employee table's queries of the work over 10,000 employees against those over 1,000.
bool jedenSpacer(const StatementCounts& tysiac, const StatementCounts& dziesiecTysiecy) {
  const long long male = tysiac.sent("PRACOW", StatementKind::Select);
  const long long duze = dziesiecTysiecy.sent("PRACOW", StatementKind::Select);
  return duze < 5 * male && duze < 10000 / 100;
}

void otworz() {
  FormHostScope ramka;
  if (!dektar::OknoDektaru::uruchom(Wersja18(), nullptr, Value(), Value(0), Value(false)))
    throw std::runtime_error("formularz się nie otworzył");
  GOkno().closeAll();
  GOkno().collect();
}

void listaPracownikow() {
  OknoModalne okno({360, 250}, "Aktualizacja");
  auto& pole = okno.drawingArea().add<POLEWYBORUPRACOWNIKAPIT11>(Point{70, 210}, Size{280, 20});
  pole.create();
  if (pole.numItems() != 1) throw std::runtime_error("lista pracowników roku powinna mieć jedną pozycję");
}

// The update dialog's own list of versions 13 to 15: every record that has not left before the year.
std::function<void()> listaWersji15(int pracownicy) {
  return [pracownicy] {
    OknoModalne okno({360, 280}, "Aktualizacja");
    auto& pole = okno.drawingArea().add<dektar::ListaPracownikowDektaru>(Point{70, 60}, Size{280, 200});
    pole.create();
    if (pole.numItems() != pracownicy)
      throw std::runtime_error("lista wersji 15 powinna mieć wszystkich pracowników");
  };
}

// The fill alone, on a form of the version opened beforehand; row 5's taxed income sums both businesses.
Pomiar wypelnij(const dektar::WersjaDektaru& w, long long pracownik) {
  FormHostScope ramka;
  if (!dektar::OknoDektaru::uruchom(w, nullptr, Value(), Value(pracownik), Value(false)))
    throw std::runtime_error("formularz się nie otworzył");
  dektar::UstawieniaAktualizacji u;
  u.rekordPracownika = pracownik;
  u.wszyscy = true;
  u.wszystkieDzialalnosci = true;
  u.wyplataWNastepnymMiesiacu = 2;
  const Pomiar pomiar = zmierz([&] { w.wypelnij(w, u); });
  // Row 5's taxed income: page 2's field in the older layouts, a cell of the form map in version 18.
  constexpr int kDochodWiersza5 = 18;
  const std::string suma =
      w.numer == 18 ? formHost().FMapa->TSub(1141, 3) : formHost().F[2]->Pole[kDochodWiersza5]->tresc();
  if (suma != "12005.00") throw std::runtime_error("wypełnienie nie zsumowało wypłat obu działalności");
  GOkno().closeAll();
  GOkno().collect();
  return pomiar;
}

void BM_FormularzDziesieciuTysiecy(benchmark::State& state) {
  HostScope scope;
  Clock::set([] { return std::chrono::system_clock::now(); });
  Pomiar otwarcieMale, listaMala, lista15Mala, wypelnienieMale, wypelnienie16Male;
  {
    Firma mala(1000);
    otwarcieMale = zmierz(otworz);
    listaMala = zmierz(listaPracownikow);
    lista15Mala = zmierz(listaWersji15(1000));
    wypelnienieMale = wypelnij(Wersja18(), mala.ostatni);
    wypelnienie16Male = wypelnij(dektar::Wersja16(), mala.ostatni);
  }
  Firma duza(10000);
  for (auto _ : state) {
    const Pomiar otwarcie = zmierz(otworz);
    const Pomiar lista = zmierz(listaPracownikow);
    const Pomiar lista15 = zmierz(listaWersji15(10000));
    const Pomiar wypelnienie = wypelnij(Wersja18(), duza.ostatni);
    const Pomiar wypelnienie16 = wypelnij(dektar::Wersja16(), duza.ostatni);
    state.counters["otwarcie_s"] = otwarcie.sekundy;
    state.counters["lista_s"] = lista.sekundy;
    state.counters["wypelnienie_s"] = wypelnienie.sekundy;
    state.counters["lista15_s"] = lista15.sekundy;
    state.counters["wypelnienie16_s"] = wypelnienie16.sekundy;
    state.counters["otwarcie_zapytania"] =
        static_cast<double>(otwarcie.liczby.sent("PRACOW", StatementKind::Select));
    state.counters["wypelnienie_wiersze"] = static_cast<double>(wypelnienie.liczby.fetched());
    // Walks, not a query per employee: the data layer reads a walk in batches, so its statements grow
    // far slower than the rows (ten times the rows, well under five times the statements), and each
    // row is fetched once or twice.
    if (!jedenSpacer(otwarcieMale.liczby, otwarcie.liczby))
      zlam(state, "otwarcie formularza pyta o pracowników tym częściej, im jest ich więcej");
    if (otwarcie.liczby.fetched("PRACOW") > 2 * 10000 + 100)
      zlam(state, "otwarcie formularza czyta pracowników więcej niż dwa razy");
    if (!jedenSpacer(listaMala.liczby, lista.liczby))
      zlam(state, "lista pracowników pyta o każdego z osobna");
    if (!jedenSpacer(lista15Mala.liczby, lista15.liczby))
      zlam(state, "lista pracowników wersji 15 pyta o każdego z osobna");
    // The fill reads the person's records and payouts only.
    if (wypelnienie.liczby.sent() != wypelnienieMale.liczby.sent() ||
        wypelnienie.liczby.fetched("PRACOW") != wypelnienieMale.liczby.fetched("PRACOW") ||
        wypelnienie.liczby.fetched("WYPLATY") != wypelnienieMale.liczby.fetched("WYPLATY"))
      zlam(state, "wypełnienie czyta innych pracowników");
    if (wypelnienie16.liczby.sent() != wypelnienie16Male.liczby.sent() ||
        wypelnienie16.liczby.fetched("PRACOW") != wypelnienie16Male.liczby.fetched("PRACOW") ||
        wypelnienie16.liczby.fetched("WYPLATY") != wypelnienie16Male.liczby.fetched("WYPLATY"))
      zlam(state, "wypełnienie wersji 16 czyta innych pracowników");
  }
  Clock::reset();
}
BENCHMARK(BM_FormularzDziesieciuTysiecy)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return platform::testing::GlownaPomiarow(argc, argv); }
