// Reading a whole file.
#include "platform/services/OdczytPliku.h"

#include <fstream>
#include <sstream>

namespace platform {

std::optional<std::string> CzytajPlikWCalosci(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return std::move(bytes).str();
}

}  // namespace platform
