// The editable item list of the internal-proof editor: a name is typed into the blank row at the end,
// then its quantity, unit and price; the number and the two values are never typed. One cell at a time
// lies over the marked cell and writes back into aArray; the owner's poZmianie follows each change.
#pragma once

#include <string>

#include "ksiegi/proofs/PasywnaPrzegladarkaDowodowWewnetrznych.h"
#include "platform/ui/Block.h"

namespace ksiegi {

class PrzegladarkaDowodowWewnetrznych : public PasywnaPrzegladarkaDowodowWewnetrznych {
 public:
  static constexpr int kUsun = 65582;   // Delete
  static constexpr int kWstaw = 65581;  // Insert
  static constexpr int kTab = 9;
  static constexpr int kShiftTab = 131081;

  PrzegladarkaDowodowWewnetrznych(platform::Control& parent, platform::Point position,
                                  std::optional<platform::Size> size = {});
  std::string className() const override { return "PrzegladarkaDowodowWewnetrznych"; }

  // Opens the cell over the current row's cell of column colPos; false for a column outside 1 to 7.
  bool oznacz();
  void setInputFocus() override;
  platform::Control* komorka() const { return oXbp_; }
  platform::Block poZmianie;  // the owner's: a cell wrote back, or a row was deleted

 protected:
  void keyboard(int code) override;

 private:
  void zamknijKomorke();
  platform::Control* oXbp_ = nullptr;
};

}  // namespace ksiegi
