// The number field: a Decimal with at most `digits` digits before the point and `decimals` after.
// Typed text with more places than the field has is refused, never rounded.
#pragma once

#include <optional>
#include <string>

#include "platform/ui/Field.h"

namespace platform {

class POLELICZBY : public Field {
 public:
  POLELICZBY(Control& parent, Point position, std::optional<Size> size = {});
  std::string className() const override { return "POLELICZBY"; }

  // digits before the point, decimals after it; the flag groups thousands when shown.
  void ustaw(int digits, int decimals, bool groupThousands);
  void Ustaw(int digits, int decimals, bool groupThousands) { ustaw(digits, decimals, groupThousands); }
  int digits() const { return digits_; }
  int decimals() const { return decimals_; }
  Decimal number() const { return value_.toNumber(); }
  std::string text() const override;
  // A word shown in place of the number ("Brak"), the value then 0, until a value is set again.
  void pokazNapis(std::string napis);
  void UstawDana(const Value& value) override;

 protected:
  POLELICZBY(Control* parent, Point position, std::optional<Size> size);
  Value parse(std::string_view text) const override;
  Value convert(const Value& value) const override;

 private:
  int digits_ = 10;
  int decimals_ = 2;
  bool groupThousands_ = false;
  std::optional<std::string> napis_;
};

}  // namespace platform
