// The number field.
#include "platform/ui/POLELICZBY.h"

#include "platform/core/Text.h"
#include "platform/ui/ShownValue.h"
#include "platform/ui/UiError.h"

namespace platform {

POLELICZBY::POLELICZBY(Control& parent, Point position, std::optional<Size> size)
    : POLELICZBY(&parent, position, size) {}

POLELICZBY::POLELICZBY(Control* parent, Point position, std::optional<Size> size)
    : Field(parent, position, size) {
  value_ = Decimal();
}

void POLELICZBY::ustaw(int digits, int decimals, bool groupThousands) {
  digits_ = digits;
  decimals_ = decimals;
  groupThousands_ = groupThousands;
}

Value POLELICZBY::convert(const Value& value) const { return value.toNumber(); }

Value POLELICZBY::parse(std::string_view text) const {
  const std::string trimmed = AllTrim(text);
  if (trimmed.empty()) return Decimal();
  auto number = Decimal::tryParse(trimmed);
  if (!number) throw UiError("„" + Shortened(trimmed) + "” nie jest liczbą");
  if (number->scale() > decimals_) {
    throw UiError("Liczba „" + Shortened(trimmed) + "” ma więcej niż " + std::to_string(decimals_) +
                  " miejsc po przecinku");
  }
  const Decimal whole = number->abs().truncated(0);
  if (!whole.isZero() && whole.toString().size() > static_cast<size_t>(digits_)) {
    throw UiError("Liczba „" + Shortened(trimmed) + "” ma więcej niż " + std::to_string(digits_) +
                  " cyfr przed przecinkiem");
  }
  return *number;
}

void POLELICZBY::pokazNapis(std::string napis) {
  Field::UstawDana(Decimal());
  napis_ = std::move(napis);
  notifyChanged();
}

void POLELICZBY::UstawDana(const Value& value) {
  napis_.reset();
  Field::UstawDana(value);
}

std::string POLELICZBY::text() const {
  if (napis_) return *napis_;
  const std::string plain = number().toString(decimals_, ',');
  return groupThousands_ ? GroupedThousands(plain) : plain;
}

}  // namespace platform
