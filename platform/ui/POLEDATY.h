// The date field. Its three parts (day, month, year) are its own Pole[1..3], which the window's code
// may disable one by one: a disabled part cannot be changed by typing.
#pragma once

#include "platform/ui/Field.h"
#include "platform/ui/Slots.h"

namespace platform {

class POLEDATY : public Field {
 public:
  POLEDATY(Control& parent, Point position, std::optional<Size> size = {});
  std::string className() const override { return "POLEDATY"; }

  Date date() const { return value_.toDate(); }
  std::string text() const override;  // "DD.MM.RRRR", "" for the empty date
  Block dataZmieniona;                // the user left the field with a changed date
  Slots<Control> Pole;                // the parts, by CzescDaty
  enum CzescDaty : int { kDzien = 1, kMiesiac, kRok };

 protected:
  Size defaultSize() const override { return {90, 20}; }
  Value parse(std::string_view text) const override;
  Value convert(const Value& value) const override;
  void changedByUser(const Value& previous, const Value& current) override;
};

}  // namespace platform
