// The missing-country line: its text alone.
#include "ksiegi/entry/vat/PozycjaStawkiVATBrakKoduKraju.h"

#include "platform/ui/Napis.h"

namespace ksiegi {

PozycjaStawkiVATBrakKoduKraju::PozycjaStawkiVATBrakKoduKraju(platform::Control& parent,
                                                             platform::Point position, std::string opis,
                                                             std::optional<platform::Size> size)
    : PozycjaPolaStawek(parent, position,
                        size ? size : std::optional<platform::Size>(platform::Size{375, 20})),
      cOpis_(std::move(opis)) {
  create();
  add<platform::Napis>(platform::Point{0, 0}, cOpis_);
}

platform::Value PozycjaStawkiVATBrakKoduKraju::PobierzDana() const {
  return platform::Value(platform::Array{platform::Decimal(0), platform::Decimal(0), platform::Decimal(0)});
}

}  // namespace ksiegi
