// The system's services by name, as a console controls them: the current state in the service-control
// words ("SERVICE_RUNNING", "SERVICE_STOPPED", "SERVICE_START_PENDING", "SERVICE_STOP_PENDING"), start
// and stop. The system's one answers through systemd's units where systemctl is installed; a test puts
// a stand-in of its own in its place.
#pragma once

#include <memory>
#include <optional>
#include <string>

namespace platform {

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

  // systemd's, over systemctl.
  static std::shared_ptr<KontrolerUslug> systemowy();
  // The controller in use: the system's, or the one a test installed (nullptr puts the system's back).
  static KontrolerUslug& biezacy();
  static void ustaw(std::shared_ptr<KontrolerUslug> kontroler);
};

}  // namespace platform
