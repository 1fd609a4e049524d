// The cell texts of every printout, in one place so that all of them write amounts and dates alike.
#include "platform/print/FormatKomorki.h"

#include <algorithm>

#include "platform/core/Date.h"
#include "platform/core/Text.h"
#include "platform/ui/ShownValue.h"

namespace platform {

std::string FormatujKwote(const Decimal& kwota, int places) {
  return GroupedThousands(kwota.toString(places, ','));
}

std::string TekstKomorki(const Value& wartosc, FormatKomorki format) {
  if (wartosc.isNil()) return {};
  if (wartosc.isDate()) return FormatujDate(wartosc.asDate(), "DD.MM.RRRR");
  if (wartosc.isLogical()) return wartosc.asLogical() ? "tak" : "nie";
  if (wartosc.isNumber()) {
    if (format == FormatKomorki::Kwota) return FormatujKwote(wartosc.asNumber());
    return wartosc.asNumber().toString(-1, ',');
  }
  return RTrim(wartosc.toText());
}

}  // namespace platform
