// The check box: a logical value with its caption; `selected` runs when the user ticks or clears it.
#pragma once

#include "platform/ui/Field.h"

namespace platform {

class POLEZAZNACZENIA : public Field {
 public:
  POLEZAZNACZENIA(Control& parent, Point position, std::string caption);
  POLEZAZNACZENIA(Control& parent, Point position, Size size, std::string caption);
  std::string className() const override { return "POLEZAZNACZENIA"; }

  bool checked() const { return value_.toLogical(); }
  std::string text() const override { return checked() ? "[X]" : "[ ]"; }
  Block selected;

  // Driving: a click that leaves the box ticked (true) or clear; runs `selected` when it changes.
  void check(bool ticked);
  void toggle() { check(!checked()); }
  void type(std::string_view text) override;  // "tak" / "nie"

 protected:
  Value parse(std::string_view text) const override;  // "tak"/"nie", "T"/"N", "1"/"0"
  Value convert(const Value& value) const override { return value.toLogical(); }
};

}  // namespace platform
