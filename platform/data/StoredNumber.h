// The decimal a number stored by SQLite as REAL stands for. Internal to the data layer.
#pragma once

#include <array>
#include <cstddef>

#include "platform/core/Decimal.h"

namespace platform::data {

// The powers of ten a double holds exactly.
inline constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// A stored REAL read back as the decimal it was written as: numbers are stored with at most 15
// significant digits, which a double keeps exactly; so do the results of SQL arithmetic, whose binary
// noise (0.1*3 = 0.30000000000000004) lies beyond them. The value is those 15 digits (of "%.14e"),
// rounded to decimals when given (>= 0). DataError for an infinity or NaN.
Decimal RealToDecimal(double d, int decimals);

// The same 15 digits of a finite, non-zero REAL as digits * 10^-scale, the trailing zeros dropped
// (scale is negative for a number of more than 15 whole digits): RealToDecimal(d, -1) without making a
// Decimal, whose making divides by 10 in 128 bits.
void RealDigits(double d, long long& digits, int& scale);

// The length of n.toString(places), places >= n's scale, without making the text (every number
// written is checked against its column's width).
size_t PlainTextLength(const Decimal& n, int places);

// Whether PlainTextLength(n, places) is at most width.
bool FitsWidth(const Decimal& n, int places, int width);

}  // namespace platform::data
