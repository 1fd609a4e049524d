// The console's backup run.
#include "serwer/BackUp.h"

#include <filesystem>
#include <optional>

#include "platform/expr/ClassRegistry.h"
#include "platform/services/HostContext.h"
#include "serwer/TrybAdministracyjny.h"
#include "serwer/Wersja.h"

namespace fs = std::filesystem;

namespace serwer {

namespace {

// Creating the object by its class name also starts the run: `uruchom` receives the archive's file
// before the pointer is handed back.
const platform::ClassRegistrar kRejestracja{platform::ClassDef("BackUp").creates([](const std::string& plik) {
  auto kopia = std::make_shared<BackUp>();
  kopia->uruchom(plik);
  return kopia;
})};

}  // namespace

void BackUp::init() {
  // The condition asks for the mode afresh at each call instead of keeping the answer of this
  // moment.
  bWarunek = [] { return TrybAdministracyjny::wlaczony(); };
  const std::string odmowa = TrybAdministracyjny::wejdz();
  // `wejdz` answers with the text of a refusal, so an empty text means the mode was entered and
  // `cBlad` stays empty.
  cBlad = odmowa.empty() ? std::string() : "Nie można wykonać kopii bezpieczeństwa: \r\n" + odmowa;
  cKatalogArchiwizacji = platform::host().KatalogKorzenia + "*.*";
  cOpis = kNazwaProgramu;
}

void BackUp::przedRozpoczeciem() {
  // The program folder's Dane/Temp: the root data folder's.
  const fs::path temp = fs::path(platform::host().KatalogKorzenia) / "Temp";
  std::error_code ec;
  // The error-code forms keep a missing or unreadable folder from throwing: `ec` is set and the
  // loop ends with nothing more deleted.
  for (fs::directory_iterator it(temp, ec), koniec; !ec && it != koniec; it.increment(ec)) {
    std::error_code usun;
    if (it->is_regular_file(usun)) fs::remove(it->path(), usun);  // one that stays does not stop the copy
  }
}

void BackUp::destroy() { TrybAdministracyjny::opusc(); }

}  // namespace serwer
