// What the in-place cells of the array browser share: the element of aArray that receives the edited
// value (ustawZwrot), written when the user leaves the cell with a changed value, and the cell's state.
#pragma once

#include "platform/core/Value.h"

namespace platform {

class Control;
class Przegladarka;

class BrowserCell {
 public:
  // parent: the array browser; cell: the cell's own field.
  BrowserCell(Control& parent, Control& cell);
  // The element (from 1) of row (from 1) of aArray that the edited value goes to.
  void ustawZwrot(int row, int element);
  void writeBack(const Value& value) const;  // nothing when no element was set or it is gone
  Przegladarka& browser() const { return browser_; }
  void destroy();  // the cell closes (hidden, status 0)
  bool editable = true;
  int status = 1;  // 0 once destroyed

 private:
  Przegladarka& browser_;
  Control& cell_;
  int row_ = 0;
  int element_ = 0;
};

}  // namespace platform
