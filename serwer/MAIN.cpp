// The console's start-up.
#include "serwer/MAIN.h"

#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>

#include "platform/core/Date.h"
#include "platform/core/Text.h"
#include "platform/data/DataSession.h"
#include "platform/host/PrzebiegOkien.h"
#include "platform/services/Aplikacja.h"
#include "platform/services/Diagnostyka.h"
#include "platform/services/HostContext.h"
#include "platform/services/Proces.h"
#include "platform/services/UstawieniaOkna.h"
#include "platform/ui/MainWindow.h"
#include "serwer/Okno.h"
#include "serwer/Opcje.h"
#include "serwer/PlikiSerwera.h"
#include "serwer/PrzywracanieKopii.h"
#include "serwer/Sciezki.h"
#include "serwer/UslugiKonsoli.h"
#include "serwer/UstawieniaSystemu.h"

namespace fs = std::filesystem;

namespace serwer {

namespace {

std::vector<std::string> gParametry;

constexpr const char* kGlowneOkno = "GlowneOknoProgramu";

// The computer's name as the panel shows it: the server's share for a program folder on a network
// share ("//KOMPUTER/dzial/" gives "KOMPUTER"), else this computer's network name.
std::string NazwaSerwera(const std::string& katalogProgramu) {
  if (katalogProgramu.starts_with("//")) {
    const std::string reszta = katalogProgramu.substr(2);
    return platform::Upper(reszta.substr(0, reszta.find('/')));
  }
  return NazwaKomputera();
}

}  // namespace

const std::vector<std::string>& aParametry() { return gParametry; }

int MAIN(const std::vector<std::string>& argumenty, char* program) {
  gParametry = argumenty;
  platform::PrzebiegOkien przebieg;
  bool naPulpicie = true;
  for (size_t i = 0; i < argumenty.size(); ++i) {
    if (argumenty[i] != "--script") continue;
    if (i + 1 == argumenty.size()) {
      std::cerr << "Po --script brak nazwy pliku scenariusza\n";
      return 2;
    }
    przebieg.script = argumenty[++i];
    naPulpicie = false;
  }
  platform::Diagnostyka::wlaczona = !argumenty.empty() && argumenty[0] == "-d";
  auto& h = platform::host();
  h.RokKsiegowy = platform::Date::today().year();
  if (!DEFINICJE()) {
    std::cerr << "Nie można ustalić katalogu programu: w bieżącym katalogu nie ma programu Serwer, a "
              << UstawieniaSystemu::sciezka()
              << " nie podaje katalogu w kluczu Serwer sekcji [Tirnel Brasko]\n";
    return 1;
  }
  std::error_code ec;
  fs::create_directories(h.KatalogRdzenia + "Ustawienia", ec);
  Opcje::publiczne()->wczytaj(h.KatalogRdzenia);
  h.opcje = Opcje::publiczne();
  if (!JestFolderRoku(h.KatalogKorzenia)) {
    // No company's year yet: the main program makes one first.
    std::string blad;
    if (!platform::UruchomOdlaczony(h.KatalogProgramu + "TQ", {"-u"}, &blad)) {
      std::cerr << "Nie można uruchomić programu " << h.KatalogProgramu << "TQ: " << blad << '\n';
      return 1;
    }
    return 0;
  }
  const UstawieniaSystemu system = UstawieniaSystemu::wczytaj();
  platform::DataBackend dane;
  if (system.sqlSkonfigurowany())
    dane = {platform::DataBackend::Kind::Sql, system.polaczenieSQL, system.schematSQL};
  platform::OpenCompanyData(h.KatalogKorzenia, dane);
  try {
    // A restore killed past its mark is finished before anything reads the data.
    PrzywracanieKopii(h.KatalogKorzenia, dane).dokoncz();
  } catch (const BladKopii& e) {
    std::cerr << "Nie można dokończyć przywracania kopii bezpieczeństwa: " << e.what() << '\n';
    return 1;
  }
  // Checked once a year folder is there: a Dane/ without one is the main program's to make first.
  if (!OfertaNaprawy(SprawdzPlikiSerwera())) return 1;
  UslugiKonsoli::zainstaluj(h.KatalogProgramu);
  if (platform::Diagnostyka::wlaczona) platform::Diagnostyka::trace("Serwer programu");
  const bool zapamietujOkno = Opcje::publiczne()->zapamietujPolozenieIRozmiarGlownegoOkna;
  przebieg.prepare = [&h, naPulpicie, zapamietujOkno] {
    auto& glowne = platform::GOkno();
    if (const auto p = zapamietujOkno ? platform::UstawieniaOkna::odczytaj(kGlowneOkno) : std::nullopt) {
      glowne.setPos({p->x, p->y});
      glowne.setSize({p->szerokosc, p->wysokosc});
    }
    auto okno = std::make_shared<Okno>(NazwaSerwera(h.KatalogProgramu));
    glowne.adopt(okno).show();
    if (!naPulpicie) return;
    // On a script the lines drive the updates, so that what it prints does not hang on a timer.
    okno->WznowWatki();
    // A restart (the repair after the instance's rename) leaves the desktop; the exit hook starts anew.
    platform::Aplikacja::ustawZakonczenie([] { platform::GOkno().pickMenuItem("~Program", "~Zakończ"); });
  };
  przebieg.finish = [zapamietujOkno] {
    const auto& glowne = platform::GOkno();
    if (zapamietujOkno && glowne.size()) {
      platform::UstawieniaOkna::zapamietaj(kGlowneOkno, {glowne.position().x, glowne.position().y,
                                                         glowne.size()->width, glowne.size()->height});
    }
    platform::Aplikacja::ustawZakonczenie({});
    platform::CloseCompanyData();
  };
  return naPulpicie ? platform::UruchomPulpit(przebieg, program) : platform::UruchomScenariusz(przebieg);
}

}  // namespace serwer
