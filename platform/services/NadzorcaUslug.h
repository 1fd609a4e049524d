// The console's own service supervisor, where no service manager knows the services: each service is a
// program started detached, its process id and start time kept in a pid file of the supervisor's
// folder ("NAME.pid"). A pid file whose process is gone, or whose id another process now bears (the start
// time differs), counts as stopped, and such a process is never signalled. Stopping sends SIGTERM, and
// SIGKILL to a program that has not ended within the wait. A service registered with its settings
// (zainstaluj) is kept in "NAME.usluga" of the same folder and known again to the next supervisor made
// on it; a service registered "Wyłączony" does not start.
#pragma once

#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "platform/services/KontrolerUslug.h"

namespace platform {

class NadzorcaUslug : public KontrolerUslug {
 public:
  struct Usluga {
    std::string program;  // full path
    std::vector<std::string> argumenty;
  };

  explicit NadzorcaUslug(std::string katalogPidow,
                         std::chrono::milliseconds czasNaZakonczenie = std::chrono::seconds(10));

  void dodaj(const std::string& nazwa, Usluga usluga);
  bool zna(const std::string& nazwa) const { return uslugi_.contains(nazwa); }

  std::optional<std::string> stan(const std::string& nazwa) override;
  std::string typUruchomienia(const std::string& nazwa) override;
  bool start(const std::string& nazwa) override;
  bool stop(const std::string& nazwa) override;
  // Needs the service's program: one added first, or one registered before.
  bool zainstaluj(const std::string& nazwa, const UstawieniaUslugi& ustawienia) override;
  bool usun(const std::string& nazwa) override;

  std::string plikPid(const std::string& nazwa) const { return katalog_ + nazwa + ".pid"; }
  std::string plikRejestracji(const std::string& nazwa) const { return katalog_ + nazwa + ".usluga"; }
  // The running service's process id; 0 when it does not run.
  int pid(const std::string& nazwa) const;

 private:
  std::string katalog_;  // ends with '/'
  std::chrono::milliseconds czasNaZakonczenie_;
  std::map<std::string, Usluga> uslugi_;
  std::map<std::string, UstawieniaUslugi> zarejestrowane_;
};

}  // namespace platform
