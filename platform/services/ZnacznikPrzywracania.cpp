// Where a restore's mark lies.
#include "platform/services/ZnacznikPrzywracania.h"

#include <filesystem>

namespace platform {

std::string KatalogPrzywracania(const std::string& root) {
  std::string katalog = root;
  while (katalog.size() > 1 && katalog.back() == '/') katalog.pop_back();
  return katalog + ".przywracanie/";
}

std::string ZnacznikPrzywracania(const std::string& root) { return KatalogPrzywracania(root) + "MANIFEST"; }

bool PrzywracanieNiedokonczone(const std::string& root) {
  std::error_code ec;
  return std::filesystem::exists(ZnacznikPrzywracania(root), ec);
}

}  // namespace platform
