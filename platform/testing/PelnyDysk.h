// A full disk for the code a test runs, without a file system of its own: while the guard lives, a write
// that would make any file of this process larger than the bytes given fails, as on a full disk (with
// EFBIG; the signal the system sends for it is ignored). What a program does with a failed write is
// tested so.
#pragma once

#include <signal.h>
#include <sys/resource.h>

namespace platform::testing {

class PelnyDysk {
 public:
  explicit PelnyDysk(rlim_t bajty);
  ~PelnyDysk();
  PelnyDysk(const PelnyDysk&) = delete;
  PelnyDysk& operator=(const PelnyDysk&) = delete;

 private:
  rlimit previous_{};
  struct sigaction previousAction_ {};
};

}  // namespace platform::testing
