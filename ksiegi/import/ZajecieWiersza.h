// A staged row claimed in a work area of its own. Unlocking an area lets go of every row it holds, so
// a claim kept beside others in the window's area would go with any of them; this one goes alone.
#pragma once

#include "platform/data/DataLayer.h"

namespace ksiegi {

class ZajecieWiersza {
 public:
  ZajecieWiersza() = default;
  ~ZajecieWiersza();
  ZajecieWiersza(const ZajecieWiersza&) = delete;
  ZajecieWiersza& operator=(const ZajecieWiersza&) = delete;

  // Claims the IMPORT row of that record number, the caller's area left selected; false when another
  // user holds it or it is gone (odmowa() says which).
  bool zajmij(long long rekord);
  bool zajety() const { return obszar_ > 0; }
  platform::Odmowa odmowa() const { return odmowa_; }
  // Selects the claim's area, to write the row before zwolnij (which selects the claimant's again).
  void wybierz() const { platform::Wybierz(obszar_); }
  // Deletes the claimed row; false when it could not. The claim is let go either way.
  bool usun();
  // Writes what was put and lets go.
  void zwolnij();

 private:
  void zamknij();
  int obszar_ = 0;
  int poprzedni_ = 0;  // the area selected when the row was claimed
  platform::Odmowa odmowa_ = platform::Odmowa::Zablokowany;
};

}  // namespace ksiegi
