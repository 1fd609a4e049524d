// The services the console controls: a unit the system's service manager knows goes through it; where
// the manager has no unit of that name, the console's own controllers answer: its supervisor for the
// server program Pellam (pid files and registrations in the program folder's Uslugi/) and for the web
// service's program Web/Korvane.TQ.Service, and pg_ctl for the console's own PostgreSQL cluster in the
// program folder's PostgreSQL/. Each is there when its program or cluster lies in the program folder.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/services/KontrolerUslug.h"
#include "platform/services/NadzorcaUslug.h"

namespace serwer {

class UslugiKonsoli : public platform::KontrolerUslug {
 public:
  // programSerwera: the server program a service the console registers runs ("" when there is none).
  UslugiKonsoli(std::shared_ptr<platform::KontrolerUslug> system,
                std::shared_ptr<platform::NadzorcaUslug> nadzorca, std::string programSerwera);

  std::optional<std::string> stan(const std::string& nazwa) override;
  std::string typUruchomienia(const std::string& nazwa) override;
  bool start(const std::string& nazwa) override;
  bool stop(const std::string& nazwa) override;
  // A unit the system knows is the system's to register; any other name becomes the server program's
  // service under the supervisor.
  bool zainstaluj(const std::string& nazwa, const platform::UstawieniaUslugi& ustawienia) override;
  bool usun(const std::string& nazwa) override;

  // A controller of the console's own for that name.
  void dodaj(const std::string& nazwa, std::shared_ptr<platform::KontrolerUslug> kontroler);

  // The console's controller for its program folder, put in use.
  static void zainstaluj(const std::string& katalogProgramu);

 private:
  platform::KontrolerUslug& wlasciwy(const std::string& nazwa);

  std::shared_ptr<platform::KontrolerUslug> system_;
  std::shared_ptr<platform::NadzorcaUslug> nadzorca_;
  std::string programSerwera_;
  std::map<std::string, std::shared_ptr<platform::KontrolerUslug>> wlasne_;
};

}  // namespace serwer
