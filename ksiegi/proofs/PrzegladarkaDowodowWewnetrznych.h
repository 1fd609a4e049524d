// The editable item list of the internal-proof editor: a name is typed into the blank row at the end,
// then its quantity, unit and price; the number and the two values are never typed. One cell at a time
// lies over the marked cell and writes back into aArray; the owner's poZmianie follows each change.
#pragma once

#include <string>

#include "ksiegi/proofs/PasywnaPrzegladarkaDowodowWewnetrznych.h"
#include "ksiegi/proofs/PrzegladarkaEdytowalna.h"

namespace ksiegi {

class PrzegladarkaDowodowWewnetrznych
    : public PrzegladarkaEdytowalna<PasywnaPrzegladarkaDowodowWewnetrznych> {
 public:
  static constexpr int kTab = 9;
  static constexpr int kShiftTab = 131081;

  PrzegladarkaDowodowWewnetrznych(platform::Control& parent, platform::Point position,
                                  std::optional<platform::Size> size = {});
  std::string className() const override { return "PrzegladarkaDowodowWewnetrznych"; }

  bool oznacz() override;  // false for a column outside 1 to 7

 protected:
  void keyboard(int code) override;
};

}  // namespace ksiegi
