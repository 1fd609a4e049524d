// The application's information windows of the menu "Pomoc": the licences of the open-source parts the
// console is built on, the privacy policy and the program's name and version. Each choice makes a new window,
// owned by the main window.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/OknoModalne.h"

namespace serwer {

// Lines of text under the title, and "Zamknij".
class OknoInformacji : public platform::OknoModalne {
 public:
  OknoInformacji(std::string tytul, const std::vector<std::string>& linie);
  std::string className() const override { return "OknoInformacji"; }
};

// "Licencje open source": each part and its licence.
std::shared_ptr<OknoInformacji> LicencjeOpenSource();
// "Polityka prywatności".
std::shared_ptr<OknoInformacji> PolitykaPrywatnosci();
// "O programie": the program's name and version.
std::shared_ptr<OknoInformacji> OProgramie();

}  // namespace serwer
