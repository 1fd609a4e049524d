// This thread and other processes (a PostgreSQL server's backends) kept on the CPU the thread is on while
// the scope lasts. A virtual machine's CPUs under load run the same memory-bound work at different speeds
// (2.7 times apart at a load of 18 on 8 of them: caches shared with other load the guest does not see),
// and a process keeps to its CPU for seconds: the CPU times of work done in two processes compare their
// places as much as their work, unless the processes share a CPU. With the client and its server on one
// CPU the server is also never running while the client reads its account of the server's time.
#pragma once

#include <sched.h>

#include <utility>
#include <vector>

namespace platform::testing {

class JedenProcesor {
 public:
  // pids: the processes kept with this thread (none: the thread alone).
  explicit JedenProcesor(const std::vector<int>& pids);
  ~JedenProcesor();  // each back on the CPUs it had
  JedenProcesor(const JedenProcesor&) = delete;
  JedenProcesor& operator=(const JedenProcesor&) = delete;

  // Whether all of them are on the one CPU (false: a process not ours to move; then none is moved).
  bool razem() const { return razem_; }

 private:
  void oddaj();  // each moved back

  std::vector<std::pair<int, cpu_set_t>> przedtem_;  // each moved, 0 being this thread, and its CPUs
  bool razem_ = false;
};

}  // namespace platform::testing
