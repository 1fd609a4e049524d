// The stored value of an invoice-type label.
#include "dorv/schemas/PoleTypuFaktury.h"

#include "platform/core/Text.h"

namespace dorv {

std::string PoleTypuFaktury::pobierzWartosc(std::string_view etykieta) { return platform::AllTrim(etykieta); }

}  // namespace dorv
