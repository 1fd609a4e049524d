// The registered catalogues.
#include "platform/ui/Katalogi.h"

#include <map>

namespace platform {

namespace {

std::map<std::string, Katalog>& Katalogi() {
  static std::map<std::string, Katalog> katalogi;
  return katalogi;
}

}  // namespace

void ZarejestrujKatalog(const std::string& catalogue, Katalog katalog) {
  Katalogi()[catalogue] = std::move(katalog);
}

const Katalog* ZnajdzKatalog(const std::string& catalogue) {
  const auto it = Katalogi().find(catalogue);
  return it == Katalogi().end() ? nullptr : &it->second;
}

}  // namespace platform
