// Where the user's own settings files are kept.
#include "platform/services/PlikUzytkownika.h"

#include <cstdlib>
#include <filesystem>

namespace platform {

std::string PlikUzytkownika(std::string_view nazwa) {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  std::filesystem::path folder;
  if (config && *config) {
    folder = config;
  } else {
    const char* home = std::getenv("HOME");
    folder = std::filesystem::path(home && *home ? home : ".") / ".config";
  }
  return (folder / "ksiegi" / nazwa).string();
}

}  // namespace platform
