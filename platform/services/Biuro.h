// The hosting program's variables of the accounting office and the suite's login: the office folder of a
// company served from an office, whether it is so served, and the user logged in.
#pragma once

#include <string>

namespace platform {

struct Biuro {
  std::string KatalogBiura;  // the folder of the accounting office serving the company; "" none
  std::string gFirmaZrodlo;  // not empty while the open company is served from an accounting office
  std::string cUzytkownik;   // the user logged in to the suite; "" while nobody is (no server login yet)
};

Biuro& biuro();

}  // namespace platform
