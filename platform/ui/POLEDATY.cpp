// The date field and its three parts.
#include "platform/ui/POLEDATY.h"

#include "platform/core/Date.h"
#include "platform/core/LataKsiag.h"
#include "platform/core/Text.h"
#include "platform/ui/UiError.h"

namespace platform {

namespace {

class DatePart : public Control {
 public:
  DatePart(Control& parent, Point position, Size size) : Control(&parent, position, size) {}
  std::string className() const override { return "CzescDaty"; }
};

}  // namespace

POLEDATY::POLEDATY(Control& parent, Point position, std::optional<Size> size)
    : Field(&parent, position, size) {
  value_ = Date();
  Pole.append(&add<DatePart>(Point{0, 0}, Size{20, 20}));
  Pole.append(&add<DatePart>(Point{22, 0}, Size{20, 20}));
  Pole.append(&add<DatePart>(Point{44, 0}, Size{40, 20}));
}

std::string POLEDATY::text() const { return FormatujDate(date(), "DD.MM.RRRR"); }

Value POLEDATY::convert(const Value& value) const {
  if (value.isDate()) return value;
  if (value.isText()) return ParsujDate(value.asText());
  return Date();
}

Value POLEDATY::parse(std::string_view text) const {
  const std::string trimmed = AllTrim(text);
  Date typed;
  if (trimmed.size() == 8 && trimmed.find_first_not_of("0123456789") == std::string::npos) {
    // Typed without the dots, in the field's own order: "05032025" is 05.03.2025.
    typed = ParsujDate(trimmed.substr(0, 2) + '.' + trimmed.substr(2, 2) + '.' + trimmed.substr(4));
    if (typed.isEmpty()) throw UiError("„" + trimmed + "” nie jest datą");
  } else if (!trimmed.empty()) {
    typed = ParsujDate(trimmed);
    if (typed.isEmpty()) throw UiError("„" + Shortened(trimmed) + "” nie jest datą");
    if (typed.year() < kPierwszyRokKsiag || typed.year() > kOstatniRokKsiag) {
      throw UiError("Data " + FormatujDate(typed, "DD.MM.RRRR") +
                    " jest spoza lat, które obejmują księgi (od " + std::to_string(kPierwszyRokKsiag) +
                    " do " + std::to_string(kOstatniRokKsiag) + ")");
    }
  }
  const Date current = date();
  if (!current.isEmpty()) {
    const int parts[3][2] = {
        {current.day(), typed.day()}, {current.month(), typed.month()}, {current.year(), typed.year()}};
    const char* names[3] = {"dzień", "miesiąc", "rok"};
    for (int i = 0; i < 3; ++i) {
      if (!Pole[i + 1]->isEnabled() && (typed.isEmpty() || parts[i][0] != parts[i][1])) {
        throw UiError(std::string("W tym polu nie można zmienić daty: ") + names[i] + " jest niedostępny");
      }
    }
  }
  return typed;
}

void POLEDATY::changedByUser(const Value& previous, const Value& current) {
  Field::changedByUser(previous, current);
  if (dataZmieniona) dataZmieniona();
}

}  // namespace platform
