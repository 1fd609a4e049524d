// The in-place number cell.
#include "platform/ui/KOMORKALICZBY.h"

namespace platform {

KOMORKALICZBY::KOMORKALICZBY(Control& browser, Point position, int length)
    : POLELICZBY(&browser, position, length > 0 ? std::optional<Size>(Size{length * 8, 20}) : std::nullopt),
      BrowserCell(browser, *this) {}

void KOMORKALICZBY::changedByUser(const Value& previous, const Value& current) {
  writeBack(current);
  POLELICZBY::changedByUser(previous, current);
}

}  // namespace platform
