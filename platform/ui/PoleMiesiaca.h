// The month field: a date field that stands for a month. It holds the first day of the month whatever
// date it is given, shows "MM.RRRR" and takes a month typed as "MM.RRRR" (or "MM/RRRR") or a whole date.
#pragma once

#include "platform/ui/POLEDATY.h"

namespace platform {

class PoleMiesiaca : public POLEDATY {
 public:
  PoleMiesiaca(Control& parent, Point position, std::optional<Size> size = {});
  std::string className() const override { return "PoleMiesiaca"; }
  std::string text() const override;  // "MM.RRRR", "" for the empty month

 protected:
  Size defaultSize() const override { return {40, 20}; }
  Value parse(std::string_view text) const override;
  Value convert(const Value& value) const override;
};

}  // namespace platform
