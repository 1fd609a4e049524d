// Another station holding a row while a test acts: `zajmij`, run in a child process, takes the row in the
// work area it is given and answers whether it holds it. The child lets go after two seconds rather than at
// the test's word, so code that waits for the row ends too, and its test fails instead of hanging.
#pragma once

#include <functional>

#include "platform/data/DataLayer.h"
#include "platform/testing/ChildProcess.h"

namespace platform::testing {

class WierszInnejStacji : public ChildProcess {
 public:
  explicit WierszInnejStacji(const std::function<bool(KontekstZbioru&)>& zajmij);
};

}  // namespace platform::testing
