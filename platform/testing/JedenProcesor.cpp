/*
 * Pins the calling thread, then the given processes, to the CPU the thread is on, keeping each
 * one's former CPU set in przedtem_. The same restoring step undoes a half-done move and ends the
 * scope.
 */
#include "platform/testing/JedenProcesor.h"

namespace platform::testing {

JedenProcesor::JedenProcesor(const std::vector<int>& pids) {
  const int cpu = sched_getcpu();
  if (cpu < 0) return;
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(cpu, &one);
  std::vector<int> all{0};
  all.insert(all.end(), pids.begin(), pids.end());
  for (const int pid : all) {
    cpu_set_t had;
    if (sched_getaffinity(pid, sizeof had, &had) != 0 || sched_setaffinity(pid, sizeof one, &one) != 0) {
      oddaj();
      return;
    }
    przedtem_.emplace_back(pid, had);
  }
  razem_ = true;
}

JedenProcesor::~JedenProcesor() { oddaj(); }

void JedenProcesor::oddaj() {
  // a process gone meanwhile has nothing to put back
  for (const auto& [pid, had] : przedtem_) sched_setaffinity(pid, sizeof had, &had);
  przedtem_.clear();
}

}  // namespace platform::testing
