// A running server as the console sees it, played by a child process: the server holds its "STAN" row.
#pragma once

#include "platform/data/DataLayer.h"
#include "platform/testing/ChildProcess.h"
#include "serwer/USTAWIENIASERWERAS.h"

namespace serwer {

// The child's body: locks the "STAN" row and keeps it until the parent lets go (2: it could not).
inline int TrzymajStanSerwera(platform::testing::ChildLink& link) {
  platform::KontekstZbioru zbior;
  if (!zbior.otworz("SERWER", 1, 0) || !USTAWIENIASERWERAS::szukaj("STAN") || !platform::RecLock()) return 2;
  link.ready();
  link.waitForParent();
  return 0;
}

}  // namespace serwer
