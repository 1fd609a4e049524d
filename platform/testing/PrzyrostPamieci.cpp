#include "platform/testing/PrzyrostPamieci.h"

#include <fstream>
#include <string>

namespace platform::testing {

long long StatusKb(std::string_view pole) {
  std::ifstream status("/proc/self/status");
  for (std::string linia; std::getline(status, linia);)
    if (linia.rfind(pole, 0) == 0) return std::stoll(linia.substr(pole.size()));
  return 0;
}

PrzyrostPamieci::PrzyrostPamieci() {
  std::ofstream("/proc/self/clear_refs") << "5";
  przed_ = StatusKb("VmRSS:");
}

long long PrzyrostPamieci::kb() const { return StatusKb("VmHWM:") - przed_; }

}  // namespace platform::testing
