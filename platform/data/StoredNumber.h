// The decimal a number stored by SQLite as REAL stands for. Internal to the data layer.
#pragma once

#include "platform/core/Decimal.h"

namespace platform::data {

// A stored REAL read back as the decimal it was written as: numbers are stored with at most 15
// significant digits, which a double keeps exactly; so do the results of SQL arithmetic, whose binary
// noise (0.1*3 = 0.30000000000000004) lies beyond them. The value is those 15 digits (of "%.14e"),
// rounded to decimals when given (>= 0). DataError for an infinity or NaN.
Decimal RealToDecimal(double d, int decimals);

// The length of n.toString(places), places >= n's scale, without making the text (every number
// written is checked against its column's width).
size_t PlainTextLength(const Decimal& n, int places);

}  // namespace platform::data
