// The instructions a piece of work runs, counted by callgrind when the program runs under it
// (valgrind --tool=callgrind, in a folder of its own and without --callgrind-out-file: the counts are read
// from the dumps callgrind writes there). A bound on work that is CPU-bound and whose CPU time a loaded
// machine skews (other programs evict its caches) compares these: load does not move them.
#pragma once

#include <functional>

namespace platform::testing {

class Instrukcje {
 public:
  static bool liczone();  // whether the program runs under callgrind, its counts readable
  // The instructions the work ran (this process's threads, not a server's); -1 when not under callgrind.
  static long long zmierz(const std::function<void()>& praca);
};

}  // namespace platform::testing
