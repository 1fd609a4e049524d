// A browser column.
#include "platform/ui/Kolumna.h"

#include "platform/core/Text.h"

namespace platform {

std::string Kolumna::tekst(const Value& value) {
  if (value.isDate()) return FormatujDate(value.asDate(), "DD.MM.RRRR");
  if (value.isLogical()) return value.asLogical() ? "tak" : "nie";
  return RTrim(value.toText());
}

}  // namespace platform
