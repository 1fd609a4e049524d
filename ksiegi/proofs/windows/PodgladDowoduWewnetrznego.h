// The read-only preview of a stored internal proof: the editor's form disabled, the stored total shown
// as it is, printing allowed; confirming or closing it writes nothing.
#pragma once

#include <string>

#include "ksiegi/proofs/windows/EdycjaDowoduWewnetrznego.h"

namespace ksiegi {

class PodgladDowoduWewnetrznego : public EdycjaDowoduWewnetrznego {
 public:
  PodgladDowoduWewnetrznego(std::string cTitle, int nWorkArea, long long nRecNo,
                            platform::PROSTAPRZEGLADARKA* oBrowser = nullptr)
      : EdycjaDowoduWewnetrznego(std::move(cTitle), nWorkArea, nRecNo, oBrowser, true) {}
  std::string className() const override { return "PodgladDowoduWewnetrznego"; }
  bool SaZmiany() override { return false; }
  bool PolaWypelnione() override { return true; }
  bool ZapiszZmiany() override { return true; }
};

}  // namespace ksiegi
