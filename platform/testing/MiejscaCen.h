// The decimal places of stock prices for a test while the guard lives: the host keeps them for the
// process, and the next test of the program must find the old ones.
#pragma once

#include "platform/services/HostContext.h"

namespace platform::testing {

class MiejscaCen {
 public:
  MiejscaCen() = default;
  ~MiejscaCen() { host().MagazynIMPP = stare_; }
  MiejscaCen(const MiejscaCen&) = delete;
  MiejscaCen& operator=(const MiejscaCen&) = delete;

  void ustaw(int miejsca) { host().MagazynIMPP = miejsca; }

 private:
  int stare_ = host().MagazynIMPP;
};

}  // namespace platform::testing
