// The peak of the resident memory since a moment, beyond what was resident then. The kernel keeps the
// peak (VmHWM) and starts it again from the present on request (Linux), so nothing runs in the work
// measured.
#pragma once

#include <string_view>

namespace platform::testing {

// A field of /proc/self/status in kB ("VmRSS:", "VmHWM:"); 0 when there is none.
long long StatusKb(std::string_view pole);

class PrzyrostPamieci {
 public:
  PrzyrostPamieci();  // the peak starts again from the present
  long long kb() const;
  double megabajty() const { return static_cast<double>(kb()) / 1024.0; }

 private:
  long long przed_;
};

}  // namespace platform::testing
