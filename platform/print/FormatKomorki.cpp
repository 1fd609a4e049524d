// The cell texts of every printout, in one place so that all of them write amounts and dates alike.
#include "platform/print/FormatKomorki.h"

#include <algorithm>

#include "platform/core/Date.h"
#include "platform/core/Text.h"

namespace platform {

std::string FormatujKwote(const Decimal& kwota, int places) {
  const std::string plain = kwota.toString(places, ',');
  const size_t sign = plain[0] == '-' ? 1 : 0;
  const size_t end = std::min(plain.find(','), plain.size());
  std::string text = plain.substr(0, sign);
  for (size_t i = sign; i < end; ++i) {
    if (i > sign && (end - i) % 3 == 0) text += ' ';
    text += plain[i];
  }
  return text + plain.substr(end);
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
