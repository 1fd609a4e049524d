// The CPU time a benchmark's work took: this process's and, when the company's PostgreSQL server runs on
// this machine, its server processes' (the kernel's account of them, /proc/<pid>/schedstat) and the
// parallel workers their server reaped meanwhile (its children's time, to 10 ms). A loaded machine makes
// the work wait for a CPU; that wait counts in wall time but not here, so a bound comparing times holds
// whatever else the machine runs.
#pragma once

#include <map>
#include <vector>

namespace platform::testing {

class CzasProcesora {
 public:
  CzasProcesora();         // starts measuring
  double sekundy() const;  // CPU seconds since the start

  // Counts from now on (instead of those counted before) the server process of the open company's
  // connection, when it runs on this machine (one statement, sent now: call it before counting
  // statements); answers whether it is counted.
  static bool liczSerwerFirmy();
  // As liczSerwerFirmy, without the children its server reaps (parallel workers, but also other
  // connections' processes and the autovacuum's): for work measured beside other work on one server.
  static bool liczSamSerwerFirmy();
  // Counts these server processes from now on (instead of those counted before), when each is a
  // PostgreSQL process on this machine (a server elsewhere has none here: a process of that number here
  // is another program); answers whether they are.
  static bool liczSerwer(const std::vector<int>& pids);
  // Nanoseconds on the CPU of these processes; -1 when one cannot be read.
  static long long procesow(const std::vector<int>& pids);
  static double procesu();  // CPU seconds of this process, all its threads
  static double watku();    // CPU seconds of the calling thread

 private:
  double start_;
  std::map<int, long long> serwer_;  // by process, its nanoseconds at the start
  int postmaster_ = -1;
  long long pogrobowcy_ = -1;  // the postmaster's reaped children's nanoseconds at the start
};

}  // namespace platform::testing
