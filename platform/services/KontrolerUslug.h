// The system's services by name, as a console controls them: the current state in the service-control
// words ("SERVICE_RUNNING", "SERVICE_STOPPED", "SERVICE_START_PENDING", "SERVICE_STOP_PENDING"), start
// and stop, and the registration of a service with its start settings. The system's one answers through
// systemd's units where systemctl is installed; a test puts a stand-in of its own in its place.
#pragma once

#include <memory>
#include <optional>
#include <string>

namespace platform {

// How a registered service starts: "Automatyczny", "Ręczny" or "Wyłączony"; the account it runs as, in
// the console's words; the delay of an automatic start in seconds.
struct UstawieniaUslugi {
  std::string typUruchomienia;
  std::string uzytkownik;
  int opoznienie = 0;
};

class KontrolerUslug {
 public:
  virtual ~KontrolerUslug() = default;
  // nullopt when there is no such service (or no service manager at all).
  virtual std::optional<std::string> stan(const std::string& nazwa) = 0;
  // The start type in the console's words: "Automatyczny", "Ręczny", "Wyłączony"; "" when unknown.
  virtual std::string typUruchomienia(const std::string& nazwa) = 0;
  // True when the manager took the request; whether the service came up shows in stan().
  virtual bool start(const std::string& nazwa) = 0;
  virtual bool stop(const std::string& nazwa) = 0;
  // Registers the service (again, with these settings); a running service goes on running. False when
  // the manager does not let the console register services (systemd's units are the administrator's).
  virtual bool zainstaluj(const std::string& nazwa, const UstawieniaUslugi& ustawienia);
  // Stops the service and drops its registration; true also when there was none.
  virtual bool usun(const std::string& nazwa);

  // systemd's, over systemctl.
  static std::shared_ptr<KontrolerUslug> systemowy();
  // The controller in use: the system's, or the one a test installed (nullptr puts the system's back).
  static KontrolerUslug& biezacy();
  static void ustaw(std::shared_ptr<KontrolerUslug> kontroler);
};

}  // namespace platform
