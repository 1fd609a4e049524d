#include "platform/testing/CzasProcesora.h"

#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/data/DataLayer.h"

namespace platform::testing {
namespace {

std::vector<int> g_serwer;  // the server processes counted
int g_postmaster = -1;      // their parent, whose reaped children count too

long long Proces(int pid) {
  std::ifstream schedstat("/proc/" + std::to_string(pid) + "/schedstat");
  long long ns = -1;
  if (!(schedstat >> ns)) return -1;
  return ns;
}

// Nanoseconds on the CPU of the children a process has reaped: a PostgreSQL server's parallel workers,
// gone when their query ends, are counted by their postmaster once it reaps them. -1 when unreadable.
long long Pogrobowcy(int pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return -1;
  std::istringstream fields(line.substr(line.rfind(')') + 2));  // the name may hold spaces
  std::string field;
  long long cutime = 0, cstime = 0;
  for (int i = 3; i <= 15; ++i) fields >> field;  // the state (field 3) to stime (15)
  if (!(fields >> cutime >> cstime)) return -1;
  return (cutime + cstime) * (1000000000LL / sysconf(_SC_CLK_TCK));
}

int Rodzic(int pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("PPid:", 0) == 0) return std::atoi(line.c_str() + 5);
  return -1;
}

bool Postgres(int pid) {
  std::string name;
  std::ifstream("/proc/" + std::to_string(pid) + "/comm") >> name;
  return name.rfind("postgres", 0) == 0;
}

}  // namespace

namespace {
double Sekundy(clockid_t zegar) {
  timespec t{};
  clock_gettime(zegar, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}
}  // namespace

double CzasProcesora::procesu() { return Sekundy(CLOCK_PROCESS_CPUTIME_ID); }
double CzasProcesora::watku() { return Sekundy(CLOCK_THREAD_CPUTIME_ID); }

long long CzasProcesora::procesow(const std::vector<int>& pids) {
  long long total = 0;
  for (int pid : pids) {
    const long long ns = Proces(pid);
    if (ns < 0) return -1;
    total += ns;
  }
  return total;
}

bool CzasProcesora::liczSerwer(const std::vector<int>& pids) {
  if (pids.empty() || procesow(pids) < 0) return false;
  for (int pid : pids)
    if (!Postgres(pid)) return false;
  g_serwer = pids;
  g_postmaster = Rodzic(pids.front());
  if (g_postmaster > 0 && !Postgres(g_postmaster)) g_postmaster = -1;
  return true;
}

bool CzasProcesora::liczSerwerFirmy() {
  return liczSerwer({static_cast<int>(XqlValue("@SELECT pg_backend_pid()").toInt())});
}

bool CzasProcesora::liczSamSerwerFirmy() {
  const bool liczony = liczSerwerFirmy();
  g_postmaster = -1;
  return liczony;
}

CzasProcesora::CzasProcesora() : start_(procesu()) {
  for (int pid : g_serwer)
    if (const long long ns = Proces(pid); ns >= 0) serwer_[pid] = ns;
  if (g_postmaster > 0) {
    postmaster_ = g_postmaster;
    pogrobowcy_ = Pogrobowcy(postmaster_);
  }
}

double CzasProcesora::sekundy() const {
  double spent = procesu() - start_;
  // a process gone since (its company closed) is left out: its time before cannot be read any more
  for (const auto& [pid, start] : serwer_)
    if (const long long ns = Proces(pid); ns >= start) spent += static_cast<double>(ns - start) * 1e-9;
  if (pogrobowcy_ >= 0)
    if (const long long ns = Pogrobowcy(postmaster_); ns >= pogrobowcy_)
      spent += static_cast<double>(ns - pogrobowcy_) * 1e-9;
  return spent;
}

}  // namespace platform::testing
