// The carried schemas written out to a folder of the process, removed when it ends.
#include "dorv/schemas/SchematyFaktur.h"

#include <unistd.h>

#include <filesystem>
#include <mutex>

#include "platform/core/PlikiRdzenia.h"
#include "platform/services/HostContext.h"
#include "platform/services/ZapisPliku.h"

namespace dorv {

namespace fs = std::filesystem;

namespace {
// The base types every invoice schema imports.
const char* const kBazowe[] = {"bazowe/StrukturyDanych_v10-0E.xsd", "bazowe/ElementarneTypyDanych_v10-0E.xsd",
                               "bazowe/KodyKrajow_v10-0E.xsd"};

struct FolderProcesu {
  fs::path sciezka = fs::temp_directory_path() / ("ksiegi-dorv-" + std::to_string(getpid()));
  ~FolderProcesu() {
    std::error_code blad;
    fs::remove_all(sciezka, blad);
  }
};

bool wypisz(const fs::path& folder, const std::string& nazwa) {
  const auto tekst = platform::WbudowanyPlikRdzenia("Dorv/" + nazwa);
  if (!tekst) return false;
  const fs::path plik = folder / nazwa;
  std::error_code blad;
  if (fs::is_regular_file(plik, blad)) return true;
  fs::create_directories(plik.parent_path());
  // Whole or not at all: a file found here is taken as the schema.
  std::string bladZapisu;
  return platform::ZapiszPlikWCalosci(plik.string(), *tekst, bladZapisu);
}
}  // namespace

std::string SchematyFaktur::sciezka(const std::string& schemat) {
  const fs::path wRdzeniu = fs::path(platform::host().KatalogRdzenia) / "Dorv" / schemat;
  std::error_code blad;
  if (fs::is_regular_file(wRdzeniu, blad)) return wRdzeniu.string();
  static FolderProcesu folder;
  static std::mutex zamek;
  const std::lock_guard<std::mutex> blokada(zamek);
  if (!wypisz(folder.sciezka, schemat)) return {};
  for (const char* bazowy : kBazowe)
    if (!wypisz(folder.sciezka, bazowy)) return {};
  return (folder.sciezka / schemat).string();
}

}  // namespace dorv
