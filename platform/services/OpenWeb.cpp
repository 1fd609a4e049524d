// The web page handed to the desktop's opener.
#include "platform/services/OpenWeb.h"

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "platform/services/Dialogs.h"
#include "platform/services/Proces.h"

namespace platform {

namespace {

// The opener's full path: the first "xdg-open" of PATH that can be run.
std::string Otwieracz() {
  const char* sciezki = std::getenv("PATH");
  std::istringstream folderow(sciezki ? sciezki : "/usr/local/bin:/usr/bin:/bin");
  std::string folder;
  while (std::getline(folderow, folder, ':')) {
    if (folder.empty()) continue;
    const std::filesystem::path program = std::filesystem::path(folder) / "xdg-open";
    std::error_code blad;
    if (std::filesystem::is_regular_file(program, blad)) return program.string();
  }
  return {};
}

}  // namespace

bool OpenWeb(const std::string& adres) {
  const std::string program = Otwieracz();
  std::string blad = "brak programu xdg-open";
  if (!program.empty() && UruchomOdlaczony(program, {adres}, &blad)) return true;
  Niepowodzenie("Nie można otworzyć strony " + adres + ": " + blad);
  return false;
}

}  // namespace platform
