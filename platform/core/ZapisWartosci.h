// The runtime's value serialisation (VAR2BIN, BIN2VAR): a value as one stored text and back, for the
// memo columns that keep a whole array. The text is versioned UTF-8 (the data layer stores no other
// text) and gives back exactly the texts, numbers, dates, logicals, empties and nested arrays it got.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/core/Value.h"

namespace platform {

// A text that is not a serialised value, or a value that cannot be serialised (an object).
class ZapisWartosciError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

std::string VAR2BIN(const Value& wartosc);
Value BIN2VAR(std::string_view zapis);
// The text begins as VAR2BIN begins it (any version of the format).
bool JestZapisemWartosci(std::string_view zapis);

}  // namespace platform
