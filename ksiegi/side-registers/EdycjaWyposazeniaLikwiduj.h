// The disposal of an equipment item still in use: its date and reason written into the item's row.
#pragma once

#include <string>

#include "platform/ui/OknoEdycji.h"

namespace ksiegi {

class EdycjaWyposazeniaLikwiduj : public platform::OknoEdycji {
 public:
  enum PoleLikwidacji : int { kDataLikwidacji = 1, kPrzyczyna };

  EdycjaWyposazeniaLikwiduj(std::string title, int workArea, long long recNo,
                            platform::PROSTAPRZEGLADARKA* browser);
  std::string className() const override { return "EdycjaWyposazeniaLikwiduj"; }

  void TworzPola() override;
  void WypelnijPola() override {}  // both fields start empty
  bool SaZmiany() override { return true; }
  bool PolaWypelnione() override;
  // Writes the date and reason only into an item the locked row still shows in use.
  bool ZapiszZmiany() override;
};

}  // namespace ksiegi
