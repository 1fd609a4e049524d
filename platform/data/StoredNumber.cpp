// Stored REALs to decimals without going through text where the double itself tells the digits: a
// walk of amounts spent a fifth of its time formatting them.
#include "platform/data/StoredNumber.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/data/DataLayer.h"

namespace platform::data {

Decimal RealToDecimal(double d, int decimals) {
  if (!std::isfinite(d)) throw DataError("Liczba poza zakresem w bazie danych");
  if (d == 0) return Decimal();
  // Scaled to its decimals and within 5e-16 of itself of a whole number, the double's 15 digits
  // (which differ from it by half a unit of the 15th at most) round to that number: together with the
  // scaling's own error they lie within 0.12 of it.
  if (decimals >= 0 && decimals <= 22) {
    const double scaled = d * kPow10[decimals];
    const double whole = std::nearbyint(scaled);
    if (std::fabs(scaled) < 1e14 && std::fabs(scaled - whole) <= std::fabs(scaled) * 5e-16)
      return Decimal::fromUnits(static_cast<long long>(whole), decimals);
  }
  // Else the digits themselves, as "%.14e" writes them.
  long long digits = 0;
  int scale = 0;
  RealDigits(d, digits, scale);
  const Decimal value = Decimal::fromUnits(digits, scale);
  return decimals >= 0 ? value.rounded(decimals) : value;
}

void RealDigits(double d, long long& digits, int& scale) {
  char buf[40];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::scientific, 14);
  if (ec != std::errc()) throw DataError("Liczba poza zakresem w bazie danych");
  // "-1.23450000000000e-05": the digits without the point, and the exponent
  long long value = 0;
  const char* p = buf;
  const bool negative = *p == '-';
  if (negative) ++p;
  for (; *p != 'e'; ++p) {
    if (*p != '.') value = value * 10 + (*p - '0');
  }
  int exponent = 0;
  std::from_chars(p + (p[1] == '+' ? 2 : 1), end, exponent);
  scale = 14 - exponent;
  while (value != 0 && value % 10 == 0) {
    value /= 10;
    --scale;
  }
  digits = negative ? -value : value;
}

size_t PlainTextLength(const Decimal& n, int places) {
  const bool negative = n.mantissa() < 0;
  auto magnitude =
      negative ? -static_cast<unsigned __int128>(n.mantissa()) : static_cast<unsigned __int128>(n.mantissa());
  size_t digits = 1;  // compared with powers of ten: a division of 128 bits costs more
  for (unsigned __int128 power = 10; magnitude >= power && digits < 39; power *= 10) ++digits;
  digits += static_cast<size_t>(places - n.scale());  // the zeros that pad it to places
  if (places == 0) return (negative ? 1 : 0) + digits;
  // at least "0.", and the point
  return (negative ? 1 : 0) + std::max(digits, static_cast<size_t>(places) + 1) + 1;
}

bool FitsWidth(const Decimal& n, int places, int width) {
  return static_cast<int>(PlainTextLength(n, places)) <= width;
}

}  // namespace platform::data
