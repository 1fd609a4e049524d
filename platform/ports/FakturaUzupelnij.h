// The stock module's invoice completion (outside the system), which puts the invoice's variables into
// a text: the stock functions ask it for the descriptions of invoice lines.
#pragma once

#include <string>
#include <string_view>

#include "platform/expr/Port.h"

namespace platform::ports::FakturaUzupelnij {

inline constexpr std::string_view klasa = "FakturaUzupelnij";

// The text with the invoice variables replaced by their values.
inline const ClassMethodPort<std::string(std::string)> zmienTekst{klasa, "ZmienTekst"};

}  // namespace platform::ports::FakturaUzupelnij
