// The pop-up menu.
#include "platform/ui/XBPCUSTOMMENU.h"

#include "platform/ui/DrawingArea.h"
#include "platform/ui/MenuSeparator.h"
#include "platform/ui/PROSTYPRZYCISK.h"
#include "platform/ui/UiError.h"

namespace platform {

namespace {
constexpr int kItemHeight = 22;
constexpr int kSeparatorHeight = 8;
constexpr int kWidth = 220;
}  // namespace

// Starts with no height: append() grows the window by each entry, so an empty menu stays 0 high.
XBPCUSTOMMENU::XBPCUSTOMMENU(Control& parent) : OknoModalne({kWidth, 0}, "Menu", parent.window()) {}

int XBPCUSTOMMENU::addItem(std::string caption, Block action) {
  auto& button =
      drawingArea().add<PROSTYPRZYCISK>(Point{0, 0}, Size{kWidth, kItemHeight}, std::move(caption));
  // Ends the menu before the action runs, so an action that opens a window does so with the menu
  // gone. An empty action just closes.
  button.activate = [this, action = std::move(action)] {
    destroy();
    if (action) action();
  };
  items_.push_back(&button);
  append(button);
  return itemCount();
}

void XBPCUSTOMMENU::addSeparator() {
  append(drawingArea().add<MenuSeparator>(Point{0, 0}, Size{kWidth, kSeparatorHeight}));
}

// Entries run from the top down; positions are from the bottom, so earlier entries move up.
void XBPCUSTOMMENU::append(Control& entry) {
  const int height = entry.currentSize().height;
  for (Control* earlier : entries_) earlier->setPos({0, earlier->position().y + height});
  entries_.push_back(&entry);
  const Size size{kWidth, entries_.front()->position().y + entries_.front()->currentSize().height};
  setSize(size);
  drawingArea().setSize(size);
}

void XBPCUSTOMMENU::disableItem(int item) {
  // Numbers run from 1 and skip the lines, hence items_ and not entries_.
  if (item < 1 || item > itemCount()) throw UiError("Menu nie ma pozycji " + std::to_string(item));
  items_[item - 1]->disable();
}

void XBPCUSTOMMENU::enableItem(int item) {
  if (item < 1 || item > itemCount()) throw UiError("Menu nie ma pozycji " + std::to_string(item));
  items_[item - 1]->enable();
}

void XBPCUSTOMMENU::popUp(Control& at, Point offset) {
  // Set before show(), which returns only when the menu has closed.
  at_ = &at;
  setPos(offset);
  show();
}

}  // namespace platform
