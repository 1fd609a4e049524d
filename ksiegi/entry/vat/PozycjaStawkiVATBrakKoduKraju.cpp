// The missing-country line: its zero amounts.
#include "ksiegi/entry/vat/PozycjaStawkiVATBrakKoduKraju.h"

#include <utility>

namespace ksiegi {

// Hands its text and place to the base line and answers PobierzDana with three zeros, the same
// array shape as the without-deduction line gives, so code that reads by index finds an element.
PozycjaStawkiVATBrakKoduKraju::PozycjaStawkiVATBrakKoduKraju(platform::Control& parent,
                                                             platform::Point position, std::string opis,
                                                             std::optional<platform::Size> size)
    : PozycjaBezKwot(parent, position, std::move(opis), size) {}

platform::Value PozycjaStawkiVATBrakKoduKraju::PobierzDana() const {
  return platform::Value(platform::Array{platform::Decimal(0), platform::Decimal(0), platform::Decimal(0)});
}

}  // namespace ksiegi
