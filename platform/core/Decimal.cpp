// Decimal arithmetic: native 128-bit work on the common path, a small wide integer for the rare
// intermediates that do not fit, and one rounding step shared by every operation.
#include "platform/core/Decimal.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <ostream>

#include "platform/core/Text.h"

namespace platform {

namespace {

using u128 = unsigned __int128;
using i128 = __int128;

constexpr int kMaxDigits = 39;  // 10^38 < 2^127 < 10^39

constexpr std::array<u128, 39> MakePowers() {
  std::array<u128, 39> p{};
  p[0] = 1;
  for (size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 10;
  return p;
}
constexpr std::array<u128, 39> kPow10 = MakePowers();  // 10^0 .. 10^38

u128 Magnitude(i128 v) { return v < 0 ? u128(0) - u128(v) : u128(v); }

// An unsigned integer of 384 bits: wide enough for a 128-bit mantissa times 10^76 and for the
// numerator of a division; used only when the native path would overflow.
class Wide {
 public:
  static constexpr int kLimbs = 6;
  Wide() = default;
  explicit Wide(u128 v) {
    limb_[0] = uint64_t(v);
    limb_[1] = uint64_t(v >> 64);
  }

  bool isZero() const {
    for (uint64_t l : limb_)
      if (l) return false;
    return true;
  }
  bool fitsMagnitude() const {  // <= 2^127 - 1
    for (int i = 2; i < kLimbs; ++i)
      if (limb_[i]) return false;
    return (limb_[1] >> 63) == 0;
  }
  u128 low() const { return (u128(limb_[1]) << 64) | limb_[0]; }

  // Returns false when the product does not fit the 384 bits.
  bool mulSmall(uint64_t m) {
    u128 carry = 0;
    for (auto& l : limb_) {
      u128 t = u128(l) * m + carry;
      l = uint64_t(t);
      carry = t >> 64;
    }
    return carry == 0;
  }
  bool mulPow10(int n) {
    while (n > 0) {
      int step = n > 19 ? 19 : n;
      if (!mulSmall(uint64_t(kPow10[step]))) return false;
      n -= step;
    }
    return true;
  }
  uint64_t divSmall(uint64_t d) {  // returns the remainder
    u128 rem = 0;
    for (int i = kLimbs - 1; i >= 0; --i) {
      u128 cur = (rem << 64) | limb_[i];
      limb_[i] = uint64_t(cur / d);
      rem = cur % d;
    }
    return uint64_t(rem);
  }
  bool addSmall(uint64_t a) {
    for (auto& l : limb_) {
      uint64_t before = l;
      l += a;
      if (l >= before) return true;
      a = 1;
    }
    return false;
  }
  // Quotient and remainder by a 128-bit divisor, bit by bit: slow, but only for the rare wide case.
  u128 divLarge(u128 d) {
    Wide q;
    u128 rem = 0;
    for (int bit = kLimbs * 64 - 1; bit >= 0; --bit) {
      bool top = (rem >> 127) != 0;
      rem = (rem << 1) | ((limb_[bit / 64] >> (bit % 64)) & 1);
      if (top || rem >= d) {
        rem -= d;
        q.limb_[bit / 64] |= uint64_t(1) << (bit % 64);
      }
    }
    *this = q;
    return rem;
  }
  u128 divMod(u128 d) {
    if ((d >> 64) == 0) return divSmall(uint64_t(d));
    return divLarge(d);
  }
  static Wide product(u128 a, u128 b) {
    Wide r;
    uint64_t x[2] = {uint64_t(a), uint64_t(a >> 64)};
    uint64_t y[2] = {uint64_t(b), uint64_t(b >> 64)};
    for (int i = 0; i < 2; ++i) {
      u128 carry = 0;
      for (int j = 0; j < 2; ++j) {
        u128 t = u128(x[i]) * y[j] + r.limb_[i + j] + carry;
        r.limb_[i + j] = uint64_t(t);
        carry = t >> 64;
      }
      r.limb_[i + 2] = uint64_t(carry);
    }
    return r;
  }
  int compare(const Wide& o) const {
    for (int i = kLimbs - 1; i >= 0; --i) {
      if (limb_[i] != o.limb_[i]) return limb_[i] < o.limb_[i] ? -1 : 1;
    }
    return 0;
  }
  void subtract(const Wide& o) {  // *this >= o
    uint64_t borrow = 0;
    for (int i = 0; i < kLimbs; ++i) {
      u128 t = u128(limb_[i]) - o.limb_[i] - borrow;
      limb_[i] = uint64_t(t);
      borrow = (t >> 64) ? 1 : 0;
    }
  }
  void add(const Wide& o) {
    uint64_t carry = 0;
    for (int i = 0; i < kLimbs; ++i) {
      u128 t = u128(limb_[i]) + o.limb_[i] + carry;
      limb_[i] = uint64_t(t);
      carry = uint64_t(t >> 64);
    }
  }

 private:
  std::array<uint64_t, kLimbs> limb_{};
};

// Drops `drop` digits of the magnitude, rounding half away from zero. Only the first dropped digit
// decides, so a magnitude already truncated below it still rounds exactly.
Wide DropDigits(Wide mag, int drop) {
  if (drop <= 0) return mag;
  while (drop > 1) {
    int step = drop - 1 > 19 ? 19 : drop - 1;
    mag.divSmall(uint64_t(kPow10[step]));
    drop -= step;
  }
  uint64_t digit = mag.divSmall(10);
  if (digit >= 5) mag.addSmall(1);
  return mag;
}

[[noreturn]] void Overflow(const char* what) {
  throw DecimalError(std::string("Przekroczenie zakresu liczby: ") + what);
}

}  // namespace

// The one place a result is formed: at most maxScale places, a mantissa within 127 bits (fraction
// digits beyond 38 significant ones are rounded; a whole part that does not fit throws).
static Decimal Finish(bool negative, const Wide& magnitude, int scale, int maxScale, const char* what) {
  int drop = scale > maxScale ? scale - maxScale : 0;
  Wide mag = DropDigits(magnitude, drop);
  while (!mag.fitsMagnitude()) {
    ++drop;
    if (drop > scale) Overflow(what);
    mag = DropDigits(magnitude, drop);
  }
  scale -= drop;
  i128 m = i128(mag.low());
  if (scale < 0) {  // a negative scale only comes from rounding to tens or hundreds
    for (int i = 0; i < -scale; ++i) {
      if (__builtin_mul_overflow(m, 10, &m)) Overflow(what);
    }
    scale = 0;
  }
  return Decimal::fromUnits(negative ? -m : m, scale);
}

Decimal Decimal::fromUnits(__int128 mantissa, int scale) {
  if (scale < 0 || scale > kMaxScale || mantissa == std::numeric_limits<i128>::min()) {
    Wide w(Magnitude(mantissa));
    if (scale < 0) {
      if (!w.mulPow10(-scale)) Overflow("zapis liczby");
      scale = 0;
    }
    return Finish(mantissa < 0, w, scale, kMaxScale, "zapis liczby");
  }
  Decimal d;
  d.mantissa_ = mantissa;
  d.scale_ = scale;
  d.normalise();
  return d;
}

void Decimal::normalise() {
  if (mantissa_ == 0) {
    scale_ = 0;
    return;
  }
  while (scale_ > 0 && mantissa_ % 10 == 0) {
    mantissa_ /= 10;
    --scale_;
  }
}

bool Decimal::valid() const {
  if (scale_ < 0 || scale_ > kMaxScale) return false;
  if (mantissa_ == std::numeric_limits<i128>::min()) return false;
  if (mantissa_ == 0) return scale_ == 0;
  return scale_ == 0 || mantissa_ % 10 != 0;
}

// --- parsing and printing -------------------------------------------------------------------------

std::optional<Decimal> Decimal::tryParse(std::string_view text) {
  size_t i = 0, n = text.size();
  auto isBlank = [&](size_t at, size_t& len) {
    if (at >= n) return false;
    unsigned char c = text[at];
    if (c == ' ' || c == '\t') {
      len = 1;
      return true;
    }
    if (c == 0xC2 && at + 1 < n && (unsigned char)text[at + 1] == 0xA0) {  // no-break space
      len = 2;
      return true;
    }
    if (c == 0xE2 && at + 2 < n && (unsigned char)text[at + 1] == 0x80 &&
        (unsigned char)text[at + 2] == 0xAF) {  // narrow no-break space
      len = 3;
      return true;
    }
    return false;
  };
  auto skipBlanks = [&](size_t at) {
    size_t len = 0;
    while (isBlank(at, len)) at += len;
    return at;
  };
  i = skipBlanks(0);
  bool negative = false;
  if (i < n && (text[i] == '-' || text[i] == '+')) {
    negative = text[i] == '-';
    ++i;
  }
  Wide mag;
  int scale = 0, digits = 0, significant = 0;
  int pendingZeros = 0;  // fraction zeros not yet taken in: trailing ones never are
  bool separator = false, lastWasDigit = false;
  while (i < n) {
    char c = text[i];
    size_t len = 0;
    if (c >= '0' && c <= '9') {
      ++digits;
      if (separator && c == '0') {
        ++pendingZeros;
      } else {
        int taken = pendingZeros + 1;
        if (significant > 0)
          significant += taken;
        else if (c != '0')
          significant = 1;
        if (significant > 80) return std::nullopt;  // far beyond any range; also keeps Wide safe
        mag.mulPow10(taken);
        mag.addSmall(uint64_t(c - '0'));
        if (separator) scale += taken;
        pendingZeros = 0;
      }
      lastWasDigit = true;
      ++i;
    } else if ((c == '.' || c == ',') && !separator) {
      separator = true;
      lastWasDigit = false;
      ++i;
    } else if (isBlank(i, len)) {
      size_t after = skipBlanks(i);
      if (after == n) {
        i = n;
        break;
      }
      // a blank inside the number only between digit groups
      if (!lastWasDigit || text[after] < '0' || text[after] > '9') return std::nullopt;
      i = after;
    } else {
      return std::nullopt;
    }
  }
  if (digits == 0) return std::nullopt;
  try {
    return Finish(negative, mag, scale, kMaxScale, "odczyt liczby");
  } catch (const DecimalError&) {
    return std::nullopt;
  }
}

Decimal Decimal::parse(std::string_view text) {
  auto value = tryParse(text);
  if (!value) throw DecimalError("Niepoprawna liczba: \"" + Shortened(text) + "\"");
  return *value;
}

std::string Decimal::toString(int places, char separator) const {
  Decimal v = places >= 0 ? rounded(places) : *this;
  u128 mag = Magnitude(v.mantissa_);
  std::string digits;
  do {
    digits.insert(digits.begin(), char('0' + int(mag % 10)));
    mag /= 10;
  } while (mag != 0);
  int shown = places >= 0 ? places : v.scale_;
  if (v.scale_ < shown) digits.append(size_t(shown - v.scale_), '0');
  if (digits.size() <= size_t(shown)) digits.insert(0, size_t(shown) + 1 - digits.size(), '0');
  if (shown > 0) digits.insert(digits.end() - shown, separator);
  if (v.mantissa_ < 0) digits.insert(digits.begin(), '-');
  return digits;
}

// --- rounding ---------------------------------------------------------------------------------

Decimal Decimal::rounded(int places) const {
  if (places >= scale_) return *this;
  int drop = scale_ - places;
  if (drop > kMaxDigits) return Decimal();
  if (places >= 0) {  // only an optimisation: the native form of DropDigits
    u128 q = Magnitude(mantissa_) / kPow10[drop - 1];
    const bool up = q % 10 >= 5;
    q = q / 10 + (up ? 1 : 0);
    return fromUnits(mantissa_ < 0 ? -i128(q) : i128(q), places);
  }
  return Finish(mantissa_ < 0, DropDigits(Wide(Magnitude(mantissa_)), drop), places, kMaxScale,
                "zaokrąglenie");
}

Decimal Decimal::truncated(int places) const {
  if (places >= scale_) return *this;
  int drop = scale_ - places;
  if (drop >= kMaxDigits) return Decimal();  // the magnitude is below 10^39
  u128 mag = Magnitude(mantissa_) / kPow10[drop];
  Wide w(mag);
  return Finish(mantissa_ < 0, w, places, kMaxScale, "obcięcie miejsc");
}

Decimal Zaokraglij(const Decimal& value, int places) { return value.rounded(places); }

Decimal Decimal::abs() const { return mantissa_ < 0 ? -*this : *this; }

int Decimal::sign() const { return mantissa_ < 0 ? -1 : (mantissa_ > 0 ? 1 : 0); }

long long Decimal::fractionToLongLong() const {
  const i128 whole = scale_ == 0 ? mantissa_ : mantissa_ / i128(kPow10[scale_]);
  if (whole > std::numeric_limits<long long>::max() || whole < std::numeric_limits<long long>::min())
    throw DecimalError("Liczba " + toString() + " nie mieści się w zakresie liczb całkowitych");
  return static_cast<long long>(whole);
}

double Decimal::toDouble() const { return std::strtod(toString().c_str(), nullptr); }

// --- arithmetic -------------------------------------------------------------------------------

Decimal Decimal::operator-() const {
  Decimal d = *this;
  d.mantissa_ = -mantissa_;  // the mantissa is symmetric, so this never overflows
  return d;
}

namespace {

// The magnitude of v at `scale` places (scale >= v's own), in the wide integer.
Wide Aligned(const Decimal& v, int scale) {
  Wide w(Magnitude(v.mantissa()));
  w.mulPow10(scale - v.scale());  // at most 30 places: always fits
  return w;
}

}  // namespace

Decimal Decimal::operator+(const Decimal& other) const {
  if (scale_ == other.scale_) {
    i128 sum;
    if (!__builtin_add_overflow(mantissa_, other.mantissa_, &sum) && sum != std::numeric_limits<i128>::min())
      return fromUnits(sum, scale_);
  } else {
    const Decimal& lo = scale_ < other.scale_ ? *this : other;
    const Decimal& hi = scale_ < other.scale_ ? other : *this;
    i128 widened, sum;
    if (!__builtin_mul_overflow(lo.mantissa_, i128(kPow10[hi.scale_ - lo.scale_]), &widened) &&
        !__builtin_add_overflow(widened, hi.mantissa_, &sum) && sum != std::numeric_limits<i128>::min())
      return fromUnits(sum, hi.scale_);
  }
  int scale = std::max(scale_, other.scale_);
  Wide a = Aligned(*this, scale), b = Aligned(other, scale);
  bool negA = mantissa_ < 0, negB = other.mantissa_ < 0;
  if (negA == negB) {
    a.add(b);
    return Finish(negA, a, scale, kMaxScale, "dodawanie");
  }
  if (a.compare(b) >= 0) {
    a.subtract(b);
    return Finish(negA, a, scale, kMaxScale, "dodawanie");
  }
  b.subtract(a);
  return Finish(negB, b, scale, kMaxScale, "dodawanie");
}

Decimal Decimal::operator-(const Decimal& other) const { return *this + (-other); }

Decimal Decimal::operator*(const Decimal& other) const {
  int scale = scale_ + other.scale_;
  i128 product;
  if (scale <= kMaxScale && !__builtin_mul_overflow(mantissa_, other.mantissa_, &product) &&
      product != std::numeric_limits<i128>::min())
    return fromUnits(product, scale);
  bool negative = (mantissa_ < 0) != (other.mantissa_ < 0);
  return Finish(negative, Wide::product(Magnitude(mantissa_), Magnitude(other.mantissa_)), scale, kMaxScale,
                "mnożenie");
}

Decimal Decimal::operator/(const Decimal& other) const {
  if (other.mantissa_ == 0) throw DecimalError("Dzielenie przez zero");
  if (mantissa_ == 0) return Decimal();
  bool negative = (mantissa_ < 0) != (other.mantissa_ < 0);
  // quotient = a.m * 10^shift / b.m at kDivisionPlaces + 1 places, truncated; Finish rounds the last one
  int shift = kDivisionPlaces + 1 + other.scale_ - scale_;
  int k = shift > 0 ? shift : 0;                // a dividend with many places needs no widening
  int resultScale = k + scale_ - other.scale_;  // at least kDivisionPlaces + 1
  u128 num = Magnitude(mantissa_), den = Magnitude(other.mantissa_);
  u128 scaled;
  if (k <= 38 && !__builtin_mul_overflow(num, kPow10[k], &scaled))
    return Finish(negative, Wide(scaled / den), resultScale, kDivisionPlaces, "dzielenie");
  Wide n(num);
  n.mulPow10(k);  // at most 10^47 on 127 bits: fits
  n.divMod(den);
  return Finish(negative, n, resultScale, kDivisionPlaces, "dzielenie");
}

Decimal Decimal::operator%(const Decimal& other) const {
  if (other.mantissa_ == 0) throw DecimalError("Dzielenie przez zero");
  int scale = std::max(scale_, other.scale_);
  Wide a = Aligned(*this, scale), b = Aligned(other, scale);
  // Only the operand with fewer places is widened; a divisor beyond 127 bits therefore exceeds the
  // unwidened dividend, which is then its own remainder.
  if (!b.fitsMagnitude()) return *this;
  u128 rem = a.divMod(b.low());
  return Finish(mantissa_ < 0, Wide(rem), scale, kMaxScale, "reszta z dzielenia");
}

std::strong_ordering Decimal::operator<=>(const Decimal& other) const {
  int sa = sign(), sb = other.sign();
  if (sa != sb) return sa <=> sb;
  if (scale_ == other.scale_) return mantissa_ <=> other.mantissa_;
  int scale = std::max(scale_, other.scale_);
  int c = Aligned(*this, scale).compare(Aligned(other, scale));
  if (sa < 0) c = -c;
  return c <=> 0;
}

std::ostream& operator<<(std::ostream& out, const Decimal& value) { return out << value.toString(); }

}  // namespace platform
