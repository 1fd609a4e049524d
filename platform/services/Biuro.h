// The hosting program's variables of the accounting office and the suite's login: the office folder of a
// company served from an office, whether it is so served, the user logged in, and the remembered choice
// of reading all the person's businesses (the office's companies) into the lump-sum sums.
#pragma once

#include <optional>
#include <string>

namespace platform {

struct Biuro {
  std::string KatalogBiura;  // the folder of the accounting office serving the company; "" none
  std::string gFirmaZrodlo;  // not empty while the open company is served from an accounting office
  std::string cUzytkownik;   // the user logged in to the suite; "" while nobody is (no server login yet)
  // Read and written only where the host keeps the choice (the public FormAktualizujWszystkieDzialalnosci).
  std::optional<bool> FormAktualizujWszystkieDzialalnosci;
};

Biuro& biuro();

}  // namespace platform
