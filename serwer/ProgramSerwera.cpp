// The stand-in server's run.
#include "serwer/ProgramSerwera.h"

#include <signal.h>

#include <chrono>
#include <thread>

#include "platform/core/Clock.h"
#include "platform/core/LocalTime.h"
#include "platform/data/DataLayer.h"
#include "platform/data/DataSession.h"
#include "platform/services/HostContext.h"
#include "platform/services/PlikLogu.h"
#include "platform/services/ZnacznikPrzywracania.h"
#include "serwer/PlikiSerwera.h"
#include "serwer/Sciezki.h"
#include "serwer/USTAWIENIASERWERAS.h"
#include "serwer/UstawieniaSystemu.h"
#include "serwer/ZadaniaSerwera.h"

namespace serwer {

namespace {

using platform::host;

void Zapisz(const std::string& rodzaj, const std::string& tekst) {
  // The log's lines end as the console's list splits them, with a carriage return before the line feed.
  platform::PlikLogu::dopisz(
      host().KatalogProgramu + "Raporty/Serwer.log",
      platform::LocalTimeText(platform::Clock::now()) + " - " + rodzaj + " - " + tekst + "\r");
}

int Blad(const std::string& tekst) {
  Zapisz("Błąd", tekst);
  return 1;
}

bool OtworzDane() {
  const UstawieniaSystemu system = UstawieniaSystemu::wczytaj();
  platform::DataBackend dane;
  if (system.sqlSkonfigurowany())
    dane = {platform::DataBackend::Kind::Sql, system.polaczenieSQL, system.schematSQL};
  platform::OpenCompanyData(host().KatalogKorzenia, dane);
  return !platform::PrzywracanieNiedokonczone(host().KatalogKorzenia);
}

int Napraw() {
  Zapisz("Informacja", "Naprawa plików serwera");
  const std::string uszkodzenie = SprawdzPlikiSerwera();
  if (!uszkodzenie.empty()) return Blad(uszkodzenie);
  Zapisz("Informacja", "Naprawa plików serwera zakończona");
  return 0;
}

// Runs until SIGTERM or SIGINT. As a service it keeps the "STAN" row locked, so that the console tells
// a state it left behind from a running server's; in NAS mode the row stays free for the console's Stop,
// whose "WYŁĄCZONY" ends it.
int Pracuj(bool nas) {
  sigset_t sygnaly;
  sigemptyset(&sygnaly);
  sigaddset(&sygnaly, SIGTERM);
  sigaddset(&sygnaly, SIGINT);
  pthread_sigmask(SIG_BLOCK, &sygnaly, nullptr);
  if (!platform::ZablokujTabele("KONTROLA", false))
    return Blad("Baza danych jest w użyciu przez inny program (serwer w trybie administracyjnym)");
  platform::KontekstZbioru zbior;
  if (!zbior.otworz("SERWER", 1, 0)) return Blad("Nie można otworzyć tabeli SERWER");
  if (!USTAWIENIASERWERAS::ustaw("STAN", "PRACA")) return Blad("Serwer jest już uruchomiony");
  zbior.wybierz();
  if (!nas && (!USTAWIENIASERWERAS::szukaj("STAN") || !platform::RecLock()))
    return Blad("Serwer jest już uruchomiony");
  Zapisz("Informacja", nas ? "Serwer uruchomiony w trybie NAS" : "Serwer uruchomiony");
  // The signals stay blocked and are looked for twice a second.
  const auto zatrzymany = [] {
    sigset_t czekajace;
    sigpending(&czekajace);
    return sigismember(&czekajace, SIGTERM) == 1 || sigismember(&czekajace, SIGINT) == 1;
  };
  // The scheduled tasks: at the start (a time missed while the server was off), then once a minute.
  ZadaniaSerwera::DodajBrakujace();
  auto zadania = std::chrono::steady_clock::now();
  while (!zatrzymany()) {
    if (std::chrono::steady_clock::now() >= zadania) {
      // A scheduled backup that failed is in the log, never silent.
      for (const auto& w : ZadaniaSerwera::Uruchom(platform::Clock::now()))
        if (!w.blad.empty()) Zapisz("Błąd", "Zadanie „" + w.zadanie + "” nie zostało wykonane: " + w.blad);
      zadania = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    if (nas && USTAWIENIASERWERAS::pobierz("STAN") == "WYŁĄCZONY") {
      Zapisz("Informacja", "Serwer zatrzymany z konsoli");
      platform::CloseCompanyData();
      return 0;
    }
  }
  if (!nas) platform::RecUnlock();
  USTAWIENIASERWERAS::ustaw("STAN", "");
  Zapisz("Informacja", "Serwer zatrzymany");
  platform::CloseCompanyData();
  return 0;
}

}  // namespace

int ProgramSerwera(const std::vector<std::string>& argumenty) {
  if (!DEFINICJE()) return 1;
  const std::string tryb = argumenty.empty() ? std::string() : argumenty[0];
  if (!OtworzDane())
    return Blad("Przywracanie kopii bezpieczeństwa nie zostało dokończone: uruchom konsolę serwera");
  if (tryb == "-nr") return Napraw();
  if (tryb == "-c") {
    const std::string stan = USTAWIENIASERWERAS::pobierz("STAN");
    Zapisz("Informacja", "Konsola serwera: " + (stan.empty() ? std::string("WYŁĄCZONY") : stan));
    return 0;
  }
  if (!tryb.empty() && tryb != "-a") return Blad("Nieznany przełącznik " + tryb);
  return Pracuj(tryb == "-a");
}

}  // namespace serwer
