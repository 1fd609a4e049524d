// The time field: hours and minutes of a day. Its value is the pair {hours, minutes}; its text, the
// form a table keeps a time in, "GG:MM". A program may give it the pair or a text "GG:MM" (seconds
// after it are dropped); a text that is no time gives 00:00, as a field never set.
#pragma once

#include "platform/ui/Field.h"

namespace platform {

class POLEGODZINY : public Field {
 public:
  POLEGODZINY(Control& parent, Point position, std::optional<Size> size = {});
  std::string className() const override { return "POLEGODZINY"; }

  int godziny() const;
  int minuty() const;
  std::string text() const override;  // "07:05"
  Block godzinaZmieniona;             // the user left the field with a changed time

  // "07:05", "7:05", "0705" or "07:05:33" (the seconds dropped): the time; nullopt when the text is no
  // time of a day.
  static std::optional<std::pair<int, int>> czytaj(std::string_view text);

 protected:
  Size defaultSize() const override { return {50, 20}; }
  Value parse(std::string_view text) const override;
  Value convert(const Value& value) const override;
  void changedByUser(const Value& previous, const Value& current) override;
};

}  // namespace platform
