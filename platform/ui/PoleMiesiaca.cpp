// The month field: the first day of a month.
#include "platform/ui/PoleMiesiaca.h"

#include <charconv>

#include "platform/core/Text.h"
#include "platform/ui/UiError.h"

namespace platform {

namespace {

Date pierwszy(const Date& d) { return d.isEmpty() ? Date() : Date::fromYmd(d.year(), d.month(), 1); }

}  // namespace

PoleMiesiaca::PoleMiesiaca(Control& parent, Point position, std::optional<Size> size)
    : POLEDATY(parent, position, size) {}

std::string PoleMiesiaca::text() const {
  const Date d = date();
  if (d.isEmpty()) return "";
  const std::string m = std::to_string(d.month());
  return (m.size() == 1 ? "0" + m : m) + "." + std::to_string(d.year());
}

Value PoleMiesiaca::convert(const Value& value) const { return pierwszy(POLEDATY::convert(value).toDate()); }

Value PoleMiesiaca::parse(std::string_view text) const {
  const std::string t = AllTrim(text);
  if (t.empty()) return Date();
  const size_t kropka = t.find_first_of("./-");
  if (kropka != std::string::npos && t.find_first_of("./-", kropka + 1) == std::string::npos) {
    int miesiac = 0;
    int rok = 0;
    const char* s = t.data();
    const auto [p1, e1] = std::from_chars(s, s + kropka, miesiac);
    const auto [p2, e2] = std::from_chars(s + kropka + 1, s + t.size(), rok);
    if (e1 == std::errc() && e2 == std::errc() && p1 == s + kropka && p2 == s + t.size() && miesiac >= 1 &&
        miesiac <= 12 && rok >= 1900 && rok <= 2100) {
      return Date::fromYmd(rok, miesiac, 1);
    }
    throw UiError("„" + Shortened(t) + "” nie jest miesiącem");
  }
  const Date d = ParsujDate(t);
  if (d.isEmpty()) throw UiError("„" + Shortened(t) + "” nie jest miesiącem");
  return pierwszy(d);
}

}  // namespace platform
