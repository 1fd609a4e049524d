// The write-back of the array browser's in-place cells.
#include "platform/ui/BrowserCell.h"

#include "platform/ui/Control.h"
#include "platform/ui/Przegladarka.h"
#include "platform/ui/UiError.h"

namespace platform {

BrowserCell::BrowserCell(Control& parent, Control& cell)
    : browser_([&]() -> Przegladarka& {
        // A reference member has to be bound in the initializer list, so the cast and its check
        // run in a lambda there.
        auto* b = dynamic_cast<Przegladarka*>(&parent);
        if (!b) throw UiError("Komórkę tworzy się na przeglądarce tablicy");
        return *b;
      }()),
      cell_(cell) {}

void BrowserCell::destroy() {
  status = 0;
  cell_.hide();
}

void BrowserCell::ustawZwrot(int row, int element) {
  row_ = row;
  element_ = element;
}

void BrowserCell::writeBack(const Value& value) const {
  // Rows and elements count from 1, so the initial 0 means no target; the sizes are checked at
  // each write because aArray may have shrunk since ustawZwrot.
  if (row_ < 1 || element_ < 1 || row_ > static_cast<int>(browser_.aArray.size())) return;
  const Value& row = browser_.aArray[row_ - 1];
  if (!row.isArray() || element_ > static_cast<int>(row.asArray().size())) return;
  row.asArray()[element_ - 1] = value;
}

}  // namespace platform
