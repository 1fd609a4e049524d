// The console's main window: the state panel (server name, program folder, the server's state and the
// states of its, the SQL and the web services), kept current every second by AktualizujStanSerwera,
// and the class operations that start and stop the server. It opens in the main window's drawing area.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/data/DataLayer.h"
#include "platform/ui/FokusWyswietlania.h"
#include "platform/ui/Window.h"

namespace platform {
class GRUPAZAKLADEK;
class POLETEKSTOWE;
class Przegladarka;
class Watek;
}  // namespace platform

namespace serwer {

class Okno : public platform::Window, public platform::FokusWyswietlania {
 public:
  // Publics the window reads: the title and the computer's name ("" for a program on a network share).
  explicit Okno(std::string nazwaKomputera);
  ~Okno() override;
  std::string className() const override { return "OknoSerwera"; }

  // Once a second: the state panel from SERWER and the services. Does nothing in administrative mode.
  void AktualizujStanSerwera();
  // Closes the window's SERWER table; the next update opens it again.
  void ZamknijPliki();
  // The two timers: the state every second, the lists every 10 s, posted to the GUI thread.
  bool WznowWatki();
  // Stops the timers and closes the window's tables; false (told) when a timer did not end within 10 s:
  // fresh ones run then, the old ones' intervals cleared, so never two of one kind.
  bool WstrzymajWatki();
  int liczbaWatkow() const { return static_cast<int>(aThread_.size()); }

  bool lTrybAdministracyjny = false;
  static inline bool lNAS = false;
  static inline bool lWebZainstalowany = false;

  // The active tab's list read afresh (its cursor kept, or on the last row when the list got shorter).
  void Odswiez();
  // The window became the active one (shown, or a modal editor it opened closed): the active tab's list
  // read afresh, the input focus on the users' list whichever tab is open.
  void setDisplayFocus() override;
  // The buttons: the user and group editors (reached by name), the task editor; refusals elsewhere.
  void Nowy();
  void Edycja();
  void Usun();
  int aktywnaLista() const;

  // Suspends the timers, repairs the server's files with the server program of the folder and restarts
  // the console. A repair that fails is told and the timers run again; nothing more then.
  static void Napraw(const std::string& katalogProgramu);

  // Started from the menu "Serwer", the console's side menu.
  static bool EdycjaDanychFirmy();
  static void Start();
  static void Stop();
  static void Konsola();
  static void StartWeb();
  static void StopWeb();
  static void uruchomWeb();

  // The console's main window, when one is open.
  static Okno* GOkno();

 private:
  platform::POLETEKSTOWE& wiersz(int y, const char* napis);
  // The main window's menus, built anew: "Program" (its end), "Serwer" with the class operations and the
  // settings, "Pomoc"; dark in the dark scheme.
  static void StworzMenu();
  static bool jestUzytkownik();

  std::string cNazwa_;
  platform::POLETEKSTOWE* oNazwa_ = nullptr;
  platform::POLETEKSTOWE* oKatalog_ = nullptr;
  platform::POLETEKSTOWE* oStan_ = nullptr;
  platform::POLETEKSTOWE* oStanUslugi_ = nullptr;
  platform::POLETEKSTOWE* oStanUslugiSQL_ = nullptr;
  platform::POLETEKSTOWE* oStanUslugiWeb_ = nullptr;
  platform::GRUPAZAKLADEK* oGrupy_ = nullptr;
  platform::Przegladarka* aBrowse_[5] = {};
  std::optional<platform::KontekstZbioru> nSerwer_;  // SERWER, kept open between updates
  std::vector<std::unique_ptr<platform::Watek>> aThread_;
};

}  // namespace serwer
