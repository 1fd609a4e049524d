// Exact decimal numbers for every amount, rate, quantity and percentage of the system.
#pragma once

#include <compare>
#include <functional>
#include <iosfwd>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform {

// An overflowing or undefined operation (x / 0) throws; nothing wraps or turns into a double.
class DecimalError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A decimal number: a 128-bit mantissa with a scale of 0 to 30 places.
// Policies: + - * are exact and never round while the result has at most 38 significant digits and
// kMaxScale places (fraction digits beyond either are rounded half away from zero; a whole part that does
// not fit throws); / keeps kDivisionPlaces places, rounding the last half away from zero; rounding for
// storage or display is explicit (rounded / Zaokraglij), half away from zero.
// Values are kept normalised (no trailing zeros in the fraction), so equal numbers compare equal and
// hash alike whatever scale they were written with. The default value is 0.
class Decimal {
 public:
  static constexpr int kMaxScale = 30;
  static constexpr int kDivisionPlaces = 16;

  constexpr Decimal() = default;
  // Defined here, as toLongLong and == below: a row's numbers are made and read through them from other
  // libraries. Not explicit: 0, 1, -5 read as numbers.
  constexpr Decimal(int value) : mantissa_(value) {}        // NOLINT(google-explicit-constructor)
  constexpr Decimal(long value) : mantissa_(value) {}       // NOLINT(google-explicit-constructor)
  constexpr Decimal(long long value) : mantissa_(value) {}  // NOLINT(google-explicit-constructor)

  // mantissa * 10^-scale, e.g. fromUnits(12345, 2) == 123.45.
  static Decimal fromUnits(__int128 mantissa, int scale);

  // Accepts "-1234.5", "1 234,50", "+0.1", ".5", "12,"; a dot or a comma is the decimal separator,
  // blanks and non-breaking spaces between digit groups are skipped. parse throws DecimalError on
  // anything else (empty text included); tryParse answers whether it could.
  static Decimal parse(std::string_view text);
  static std::optional<Decimal> tryParse(std::string_view text);

  // The plain text: "-12.5"; with places >= 0 rounded (half away from zero) and padded to them:
  // toString(2) of 12.5 is "12.50". separator replaces the dot.
  std::string toString(int places = -1, char separator = '.') const;

  Decimal rounded(int places) const;    // half away from zero; places may be negative (tens, hundreds)
  Decimal truncated(int places) const;  // toward zero
  Decimal abs() const;
  int sign() const;  // -1, 0, 1
  bool isZero() const { return mantissa_ == 0; }
  int scale() const { return scale_; }
  __int128 mantissa() const { return mantissa_; }

  // Whole part toward zero; throws DecimalError when it does not fit.
  long long toLongLong() const {
    if (scale_ == 0 && mantissa_ == static_cast<long long>(mantissa_))
      return static_cast<long long>(mantissa_);
    return fractionToLongLong();
  }
  // For non-money work only (percent bars, statistics); never feed the result back into amounts.
  double toDouble() const;

  Decimal operator-() const;
  Decimal operator+(const Decimal& other) const;
  Decimal operator-(const Decimal& other) const;
  Decimal operator*(const Decimal& other) const;
  Decimal operator/(const Decimal& other) const;
  Decimal operator%(const Decimal& other) const;  // sign of the dividend, as fmod
  Decimal& operator+=(const Decimal& o) { return *this = *this + o; }
  Decimal& operator-=(const Decimal& o) { return *this = *this - o; }
  Decimal& operator*=(const Decimal& o) { return *this = *this * o; }
  Decimal& operator/=(const Decimal& o) { return *this = *this / o; }

  bool operator==(const Decimal& other) const {
    return mantissa_ == other.mantissa_ && scale_ == other.scale_;
  }
  std::strong_ordering operator<=>(const Decimal& other) const;

  bool valid() const;

 private:
  long long fractionToLongLong() const;  // toLongLong of a fraction or of a number past long long
  void normalise();
  __int128 mantissa_ = 0;
  int scale_ = 0;
};

// The rounding of the books: half away from zero (2.345 -> 2.35, -2.345 -> -2.35).
Decimal Zaokraglij(const Decimal& value, int places);

std::ostream& operator<<(std::ostream& out, const Decimal& value);  // the plain text, for logs and tests

}  // namespace platform

// Equal numbers hash alike whatever scale they were written with (the value is normalised).
template <>
struct std::hash<platform::Decimal> {
  size_t operator()(const platform::Decimal& d) const noexcept {
    const auto m = static_cast<unsigned __int128>(d.mantissa());
    return std::hash<unsigned long long>{}(static_cast<unsigned long long>(m ^ (m >> 64))) ^
           (static_cast<size_t>(d.scale()) * 0x9E3779B97F4A7C15ULL);
  }
};
