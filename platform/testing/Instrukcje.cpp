#include "platform/testing/Instrukcje.h"

#include <unistd.h>
#include <valgrind/callgrind.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace platform::testing {
namespace {

int g_zrzuty = 0;  // callgrind's dumps so far: the next one's file ends with the next number

// The events counted since the last zeroing, dumped now; the dump's file is read and removed. -1 when
// callgrind wrote none (not under callgrind, or another valgrind tool).
long long Zrzut() {
  CALLGRIND_DUMP_STATS;
  const std::string plik = "callgrind.out." + std::to_string(::getpid()) + "." + std::to_string(++g_zrzuty);
  std::ifstream in(plik);
  long long n = -1;
  for (std::string linia; std::getline(in, linia);) {
    if (linia.rfind("summary: ", 0) == 0) {
      n = std::stoll(linia.substr(9));
      break;
    }
  }
  std::remove(plik.c_str());
  return n;
}

}  // namespace

bool Instrukcje::liczone() {
  static const bool pod = RUNNING_ON_VALGRIND != 0 && Zrzut() >= 0;
  return pod;
}

long long Instrukcje::zmierz(const std::function<void()>& praca) {
  if (!liczone()) return -1;
  CALLGRIND_ZERO_STATS;
  praca();
  return Zrzut();
}

}  // namespace platform::testing
