// The longest text the language builds. A filter or rule that asks for more ("Str(1, 1e9)", a text
// joined to itself over and over) is refused before anything is allocated, so a hostile or mistyped
// text costs neither minutes nor gigabytes; the limit is far above any real document's text.
#pragma once

#include <cstddef>

namespace platform::expr {

inline constexpr size_t kMaxTextBytes = size_t{16} << 20;

// Throws ExpressionError with a Polish message when a text of bytes bytes would pass the limit.
void CheckTextLength(size_t bytes);

}  // namespace platform::expr
