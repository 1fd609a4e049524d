// The services the console controls: a unit the system's service manager knows goes through it; the
// server program, where the manager has no unit of that name, is the console's own supervisor's (pid
// files in the program folder's Uslugi/). The server's service is there when the program Pellam lies in
// the program folder.
#pragma once

#include <memory>
#include <string>

#include "platform/services/KontrolerUslug.h"
#include "platform/services/NadzorcaUslug.h"

namespace serwer {

class UslugiKonsoli : public platform::KontrolerUslug {
 public:
  UslugiKonsoli(std::shared_ptr<platform::KontrolerUslug> system,
                std::shared_ptr<platform::NadzorcaUslug> nadzorca);

  std::optional<std::string> stan(const std::string& nazwa) override;
  std::string typUruchomienia(const std::string& nazwa) override;
  bool start(const std::string& nazwa) override;
  bool stop(const std::string& nazwa) override;

  // The console's controller for its program folder, put in use.
  static void zainstaluj(const std::string& katalogProgramu);

 private:
  platform::KontrolerUslug& wlasciwy(const std::string& nazwa);

  std::shared_ptr<platform::KontrolerUslug> system_;
  std::shared_ptr<platform::NadzorcaUslug> nadzorca_;
};

}  // namespace serwer
