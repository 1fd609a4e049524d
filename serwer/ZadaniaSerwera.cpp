// The server program's scheduled tasks.
#include "serwer/ZadaniaSerwera.h"

#include <ctime>

#include "platform/core/LocalTime.h"
#include "platform/core/Text.h"
#include "platform/data/DataLayer.h"
#include "platform/services/HostContext.h"
#include "platform/ui/POLEGODZINY.h"
#include "serwer/AppBackUp.h"
#include "serwer/Wersja.h"
#include "serwer/dictionary/ZADANIA.h"

namespace serwer {

namespace z = kolumny::ZADANIA;
using Chwila = std::chrono::system_clock::time_point;

namespace {

// The backup of the root data folder into the program folder, as the console makes one, without a
// window or administrative mode (the server keeps the data open meanwhile).
class Archiwizacja : public AppBackUp {
 public:
  std::string className() const override { return "Archiwizacja"; }
  void init() override {
    cKatalogArchiwizacji = platform::host().KatalogKorzenia + "*.*";
    cOpis = kNazwaProgramu;
  }
};

// The day's moment at that time ("GG:MM[:SS]"), in local time.
Chwila Dzis(Chwila teraz, int godziny, int minuty) {
  const std::time_t t = std::chrono::system_clock::to_time_t(teraz);
  std::tm czas{};
  localtime_r(&t, &czas);
  czas.tm_hour = godziny;
  czas.tm_min = minuty;
  czas.tm_sec = 0;
  czas.tm_isdst = -1;
  return std::chrono::system_clock::from_time_t(std::mktime(&czas));
}

}  // namespace

std::string ZadaniaSerwera::Tekst(Chwila chwila) { return platform::LocalTimeText(chwila); }

void ZadaniaSerwera::DodajBrakujace() {
  platform::Transakcja transakcja;
  platform::KontekstZbioru zadania;
  if (!zadania.otworz("ZADANIA")) return;
  for (const auto& wiersz : platform::XdlData("ZADANIA")) {
    std::string nazwa;
    for (const auto& [kolumna, wartosc] : wiersz) {
      if (kolumna == "ZADANIE") nazwa = wartosc.toText();
    }
    if (platform::XqlExists("FROM ZADANIA WHERE ZADANIE={1}", {nazwa})) continue;
    zadania.wybierz();
    if (!platform::RecAppend()) return;
    for (const auto& [kolumna, wartosc] : wiersz) platform::FieldPut(kolumna, wartosc);
    platform::RecUnlock();
  }
  transakcja.commit();
}

std::string ZadaniaSerwera::Wykonaj(const std::string& zadanie, Chwila teraz) {
  if (platform::AllTrim(zadanie) == "Archiwizacja") {
    std::string nazwa = "Archiwizacja " + Tekst(teraz) + ".zip";
    for (char& c : nazwa) {
      if (c == ':') c = '-';
    }
    Archiwizacja kopia;
    return kopia.uruchom(platform::host().KatalogProgramu + "Archiwum/" + nazwa);
  }
  return "Nieznane zadanie „" + platform::AllTrim(zadanie) + "”";
}

std::vector<ZadaniaSerwera::Wykonane> ZadaniaSerwera::Uruchom(Chwila teraz) {
  struct Termin {
    long long wiersz;
    std::string zadanie;
    std::string termin;  // the moment it was last due, as CZAS_OST keeps it
  };
  std::vector<Termin> terminy;
  {
    platform::KontekstZbioru zadania;
    if (!zadania.otworz("ZADANIA")) return {};
    for (platform::GoTop(); !platform::Eof(); platform::Skip()) {
      if (!platform::FieldL(z::AKTYWNE)) continue;
      const auto czas = platform::POLEGODZINY::czytaj(platform::AllTrim(platform::FieldC(z::CZAS)));
      if (!czas) continue;
      const std::string ostatnio = platform::AllTrim(platform::FieldC(z::CZAS_OST));
      // The last moment the task was due: today's when it has come, else yesterday's (a time missed
      // while the server was off); a task never run waits for its first one.
      Chwila termin = Dzis(teraz, czas->first, czas->second);
      if (termin > teraz) {
        if (ostatnio.empty()) continue;
        termin -= std::chrono::hours(24);
      }
      if (ostatnio.empty() || ostatnio < Tekst(termin))
        terminy.push_back({platform::RecNo(), platform::FieldC(z::ZADANIE), Tekst(termin)});
    }
  }
  std::vector<Wykonane> wykonane;
  for (const Termin& t : terminy) {
    {
      // Another server that took the task first holds its row: it is that one's to run.
      platform::KontekstZbioru zadania;
      zadania.otworz("ZADANIA");
      if (!platform::GoTo(t.wiersz) || !platform::RecLock()) continue;
      // The lock read the row anew: one that took it since this look and let it go has written its run.
      const std::string ostatnio = platform::AllTrim(platform::FieldC(z::CZAS_OST));
      if (!ostatnio.empty() && ostatnio >= t.termin) {
        platform::RecUnlock();
        continue;
      }
      platform::FieldPut(z::CZAS_OST, platform::Value(Tekst(teraz)));
      platform::RecUnlock();
    }
    wykonane.push_back({platform::AllTrim(t.zadanie), Wykonaj(t.zadanie, teraz)});
  }
  return wykonane;
}

}  // namespace serwer
