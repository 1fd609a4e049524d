// The texts of other programs' files read as amounts and numbers: what the import readers, the recognised
// documents and the entry editor share.
#pragma once

#include <string_view>

#include "platform/core/Decimal.h"

namespace ksiegi::tekst {

// The amount a text holds: blanks and marks grouping thousands dropped, a decimal comma taken as a point
// (of points and commas both in a number, the last is the decimal mark; one of them standing more than
// once groups thousands); a sign may stand apart from the number by blanks; a text that begins with no
// number (or is empty) gives 0. Digits past the number are ignored.
platform::Decimal Valex(std::string_view tekst);
// The whole number the text begins with (after blanks); 0 when it begins with none.
int Liczba(std::string_view tekst);

}  // namespace ksiegi::tekst
