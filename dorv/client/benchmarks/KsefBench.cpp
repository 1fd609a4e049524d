// The e-invoice client against its stand-in, counted by the stand-in:
// - 1,000 invoices sent in one online session take one authentication and one fetch of the system's
//   keys, and the process grows by no more than what the stand-in keeps of them (the client holds
//   nothing per invoice; the stand-in's own keeping is allowed for);
// - a batch of 10,000 invoices, its part size lowered, sends each part once, to its own address, with
//   one request to open and one to close;
// - the list of a session's 10,000 invoices takes ceil(10,000 / page) requests, and its CPU time per
//   invoice stays within 1.5 times that of a list of 1,000 (the median of nine turns of the two lists).
// A broken bound fails the program.
#include <benchmark/benchmark.h>
#include <zip.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <string>

#include "dorv/client/Dorv2Api.h"
#include "dorv/client/KsefLibrary.h"
#include "dorv/client/Srodowisko.h"
#include "platform/services/Firma.h"
#include "platform/services/HostContext.h"
#include "platform/services/UstawieniaFirmy.h"
#include "platform/testing/CzasProcesora.h"
#include "platform/testing/KsefStandIn.h"
#include "platform/testing/TempFolder.h"
#include "platform/testing/Tury.h"
#include "platform/testing/UruchomPomiary.h"

namespace dorv {
namespace {

const std::string kNip = "5265877635";
const std::string kToken = "token-pomiarow";
// What the stand-in takes as an invoice of FA(3): small, so that ten thousand of them stay light.
const std::string kFaktura =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Faktura><Naglowek><KodFormularza kodSystemowy=\"FA (3)\" "
    "wersjaSchemy=\"1-0E\">FA</KodFormularza></Naglowek></Faktura>\n";

void zlam(benchmark::State& state, const std::string& powod) {
  platform::testing::ZlamanaGranica(state, powod);
}

long rssKb() {
  std::ifstream status("/proc/self/status");
  std::string slowo;
  while (status >> slowo) {
    if (slowo == "VmRSS:") {
      long kb = 0;
      status >> kb;
      return kb;
    }
  }
  return 0;
}

// The workplace: the company, the program settings pointing at the stand-in, and the library
// authenticated by token.
struct Stanowisko {
  platform::TempFolder folder;
  platform::HostScope zakres;
  platform::KsefStandIn serwer{kNip, kToken};
  KsefLibrary biblioteka;
  Stanowisko() {
    auto& h = platform::host();
    h.KatalogProgramu = folder.path();
    h.oFirma = std::make_shared<platform::Firma>();
    h.oFirma->NIP = kNip;
    h.oUstawieniaFirmy = std::make_shared<platform::UstawieniaFirmy>();
    folder.write("Dorv.ini",
                 "[Adresy]\n" + std::string(Srodowisko::produkcyjne().host) + "=" + serwer.adres() + "\n");
    folder.write("faktura.xml", kFaktura);
    biblioteka.SelectEnvironment(std::string(Srodowisko::produkcyjne().host), kNip);
    biblioteka.DorvTokenAuth(kNip, kToken);
  }
  size_t zapytania(std::string_view poczatek) const {
    size_t ile = 0;
    for (const auto& z : serwer.zapytania()) ile += z.target.find(poczatek) != std::string::npos ? 1 : 0;
    return ile;
  }
  // A batch session of n invoices; its reference.
  std::string wsadowa(size_t n) {
    const std::string paczka = folder.file("paczka.zip");
    int blad = 0;
    zip_t* archiwum = zip_open(paczka.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &blad);
    for (size_t i = 0; i < n; ++i) {
      zip_source_t* zrodlo = zip_source_buffer(archiwum, kFaktura.data(), kFaktura.size(), 0);
      std::string nazwa = std::to_string(i);
      nazwa.append(".xml");
      zip_file_add(archiwum, nazwa.c_str(), zrodlo, 0);
    }
    zip_close(archiwum);
    std::string sesja(64, ' ');
    biblioteka.OpenBatchSession("FA (3)", "1-0E", paczka, sesja);
    sesja = Dorv2Api::Trim(sesja);
    biblioteka.UploadBatchSession();
    biblioteka.CloseBatchSession(sesja);
    return sesja;
  }
};

void BM_TysiacFakturWJednejSesji(benchmark::State& state) {
  for (auto _ : state) {
    Stanowisko s;
    std::string sesja(64, ' '), numer(64, ' ');
    s.biblioteka.OpenOnlineSession("FA (3)", "1-0E", sesja);
    sesja = Dorv2Api::Trim(sesja);
    long przed = 0;
    for (int i = 0; i < 1000; ++i) {
      if (i == 100) przed = rssKb();
      if (s.biblioteka.SendOnlineSessionInvoice(sesja, s.folder.file("faktura.xml"), numer) != kSukces) {
        zlam(state, "faktura nie została wysłana");
        return;
      }
    }
    const long przyrost = rssKb() - przed;
    state.counters["uwierzytelnienia"] = s.serwer.uwierzytelnienia();
    state.counters["pobrania_kluczy"] = s.serwer.pobraniaKluczy();
    state.counters["przyrost_kB"] = static_cast<double>(przyrost);
    if (s.serwer.faktury().size() != 1000) zlam(state, "stand-in nie ma 1000 faktur");
    if (s.serwer.uwierzytelnienia() != 1) zlam(state, "więcej niż jedno uwierzytelnienie na sesję");
    if (s.serwer.pobraniaKluczy() != 1) zlam(state, "klucze systemu pobierane więcej niż raz");
    // The stand-in runs in this process and keeps each request with its answer's thread until it
    // stops: a few tens of kB an invoice. A client holding anything per invoice would add its size.
    if (przyrost > 900L * 64) zlam(state, "pamięć rośnie z każdą wysłaną fakturą");
  }
}
BENCHMARK(BM_TysiacFakturWJednejSesji)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_PaczkaDziesieciuTysiecy(benchmark::State& state) {
  for (auto _ : state) {
    Stanowisko s;
    KsefLibrary::rozmiarCzesci() = 200'000;
    const std::string sesja = s.wsadowa(10000);
    KsefLibrary::rozmiarCzesci() = 100'000'000;
    const auto rozmiar = std::filesystem::file_size(s.folder.file("paczka.zip"));
    const size_t czesci = (rozmiar + 199'999) / 200'000;
    state.counters["czesci"] = static_cast<double>(czesci);
    if (s.serwer.faktury().size() != 10000) zlam(state, "stand-in nie przyjął 10000 faktur z paczki");
    if (s.zapytania("/upload/") != czesci) zlam(state, "część paczki wysłana więcej lub mniej niż raz");
    if (s.zapytania("/sessions/batch") != 2)
      zlam(state, "sesja wsadowa otwarta lub zamknięta więcej niż raz");
  }
}
BENCHMARK(BM_PaczkaDziesieciuTysiecy)->Iterations(1)->Unit(benchmark::kMillisecond);

constexpr int kTury = 9;  // turns of the two lists

void BM_ListaFakturSesji(benchmark::State& state) {
  for (auto _ : state) {
    Stanowisko s;
    const std::string mala = s.wsadowa(1000);
    const std::string duza = s.wsadowa(10000);
    constexpr size_t kStrona = 100;  // the stand-in's page, below what the client asks
    s.serwer.ustawStrone(kStrona);
    auto lista = [&](const std::string& sesja, size_t n) {
      const size_t przed = s.zapytania("/invoices?");
      platform::testing::CzasProcesora czas;
      if (s.biblioteka.GetSessionInvoices(sesja) != kSukces) zlam(state, "lista faktur sesji nie odczytana");
      const double naFakture = czas.sekundy() / static_cast<double>(n);
      if (s.zapytania("/invoices?") - przed != (n + kStrona - 1) / kStrona)
        zlam(state, "lista faktur sesji pyta nie stronami");
      return naFakture;
    };
    // in turns, the median of the turns' ratios: single lists of 1,000 broke the bound on a loaded machine
    const platform::testing::Tury tury = platform::testing::Tury::zmierz(
        kTury, [&] { return lista(duza, 10000); }, [&] { return lista(mala, 1000); });
    state.counters["stosunek_na_fakture"] = tury.stosunek();
    if (tury.stosunek() > 1.5)
      zlam(state, "czas na fakturę listy rośnie z jej długością: " + std::to_string(tury.stosunek()) +
                      " (mediana " + std::to_string(kTury) + " tur)");
  }
}
BENCHMARK(BM_ListaFakturSesji)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dorv

int main(int argc, char** argv) {
  dorv::KsefLibrary::czekanie() = [](std::chrono::milliseconds) { return true; };
  return platform::testing::GlownaPomiarow(argc, argv);
}
