// The in-place text cell.
#include "platform/ui/KOMORKATEKSTOWA.h"

namespace platform {

KOMORKATEKSTOWA::KOMORKATEKSTOWA(Control& browser, Point position, int length)
    : POLETEKSTOWE(&browser, position, std::nullopt, length), BrowserCell(browser, *this) {}

void KOMORKATEKSTOWA::changedByUser(const Value& previous, const Value& current) {
  writeBack(current);
  POLETEKSTOWE::changedByUser(previous, current);
}

}  // namespace platform
