// An edit window whose save writes every row and whose commit then fails: a part of the save ends
// without its own commit, so the outer one rolls back and throws. `zawiedz = false` lets it save.
#pragma once

#include "platform/data/DataLayer.h"

namespace platform::testing {

template <class Okno>
class ZatwierdzenieNieudane : public Okno {
 public:
  using Okno::Okno;
  bool ZapiszZmiany() override {
    const bool zapisane = Okno::ZapiszZmiany();
    if (zawiedz) {
      Transakcja niedokonczona;
    }
    return zapisane;
  }
  bool zawiedz = true;
};

}  // namespace platform::testing
