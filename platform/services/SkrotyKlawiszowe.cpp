// The program's keyboard shortcuts.
#include "platform/services/SkrotyKlawiszowe.h"

#include <map>
#include <mutex>

namespace platform {

namespace {

std::mutex gMutex;
std::map<int, std::function<void()>> gSkroty;

}  // namespace

void SkrotyKlawiszowe::dodaj(int kod, std::function<void()> akcja) {
  const std::lock_guard lock(gMutex);
  gSkroty[kod] = std::move(akcja);
}

void SkrotyKlawiszowe::usun(int kod) {
  const std::lock_guard lock(gMutex);
  gSkroty.erase(kod);
}

bool SkrotyKlawiszowe::ma(int kod) {
  const std::lock_guard lock(gMutex);
  return gSkroty.count(kod) != 0;
}

bool SkrotyKlawiszowe::obsluz(int kod) {
  std::function<void()> akcja;
  {
    const std::lock_guard lock(gMutex);
    const auto it = gSkroty.find(kod);
    if (it == gSkroty.end()) return false;
    akcja = it->second;  // a copy: the action may rebind its own key
  }
  akcja();
  return true;
}

}  // namespace platform
