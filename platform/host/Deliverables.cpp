// Loading the deliverable libraries.
#include "platform/host/Deliverables.h"

#include <dlfcn.h>

#include <filesystem>
#include <stdexcept>

namespace platform {

namespace {

// The library stays loaded for the life of the process: its registered classes live in it.
bool load(const std::string& path, std::string& error) {
  if (dlopen(path.c_str(), RTLD_NOW | RTLD_GLOBAL)) return true;
  const char* reason = dlerror();
  error = reason ? reason : "nieznany błąd";
  return false;
}

}  // namespace

void LoadDeliverables(const std::string& libFolder, const std::vector<std::string>& further,
                      std::ostream& err) {
  for (const char* name : {"Podstawy", "Ksiegi", "Dorv", "Dektar"}) {
    const std::string path =
        (std::filesystem::path(libFolder) / ("lib" + std::string(name) + ".so")).string();
    std::string error;
    if (!load(path, error)) err << "Nie wczytano biblioteki " << name << ": " << error << '\n';
  }
  for (const std::string& path : further) {
    std::string error;
    if (!load(std::filesystem::absolute(path).string(), error)) {
      throw std::runtime_error(
          std::string("Nie można wczytać biblioteki ").append(path).append(": ").append(error));
    }
  }
}

}  // namespace platform
