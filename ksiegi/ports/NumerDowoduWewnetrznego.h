// The numbering of internal proofs as the other deliverables reach it by name: a proof's number read
// back from a document number.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/expr/Port.h"

namespace ksiegi::ports::NumerDowoduWewnetrznego {

inline constexpr std::string_view klasa = "NumerDowoduWewnetrznego";

// Year, month and number of "Dowód wewnętrzny nr ..." or "DW ..."; none for any other text.
inline const platform::ClassMethodPort<std::optional<std::array<int, 3>>(std::string numer)> parsuj{klasa,
                                                                                                    "parsuj"};

}  // namespace ksiegi::ports::NumerDowoduWewnetrznego
