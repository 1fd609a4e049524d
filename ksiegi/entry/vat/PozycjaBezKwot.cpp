// A line without amounts: its caption.
#include "ksiegi/entry/vat/PozycjaBezKwot.h"

#include <utility>

#include "platform/ui/Napis.h"

namespace ksiegi {

// Without a size the line takes 375 by 20, the same default as a rate line. The caption is built
// from cOpis_, because opis has already been moved from.
PozycjaBezKwot::PozycjaBezKwot(platform::Control& parent, platform::Point position, std::string opis,
                               std::optional<platform::Size> size)
    : PozycjaPolaStawek(parent, position,
                        size ? size : std::optional<platform::Size>(platform::Size{375, 20})),
      cOpis_(std::move(opis)) {
  create();
  add<platform::Napis>(platform::Point{0, 0}, cOpis_);
}

}  // namespace ksiegi
