// "Uaktualnienia programu": the suite's update packages lying in the program folder's Uaktualnienie/
// (packed files "Uaktualnienie<version>.zip" and installers ".exe"), the online update's start and the
// deletion of a package. Made by its class name.
#pragma once

#include <string>

#include "platform/core/Value.h"
#include "platform/ui/OknoModalne.h"

namespace platform {
class Przegladarka;
}

namespace serwer {

class Uaktualnienia : public platform::OknoModalne {
 public:
  Uaktualnienia();
  std::string className() const override { return "Uaktualnienia"; }

  // A row per package, in the folder's order: {file name, version, size in MB, creation date, kind};
  // one empty row when there is none, so that the list always holds a row.
  static platform::Array pobierz();
  // Asks, deletes the current row's package and reads the folder again; a deletion that fails changes
  // nothing and is not told (the list shows what is left).
  void usun();

  platform::Przegladarka* oUaktualnienia = nullptr;
};

}  // namespace serwer
