// The branching list (a tree): items of one line of text each, at the top level or under another item,
// each carrying an entry of the code that built it or none. The cursor stands on one item: moving it
// there runs itemMarked, opening the item (a double click, Enter) runs itemSelected.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Control.h"

namespace platform {

struct POLEROZGALEZIONEITEM {
  std::string text;
  Value data;  // NIL: the item carries no entry (a branch's heading)
  std::vector<std::unique_ptr<POLEROZGALEZIONEITEM>> items;
};

class POLEROZGALEZIONE : public Control {
 public:
  POLEROZGALEZIONE(Control& parent, Point position, std::optional<Size> size);
  std::string className() const override { return "POLEROZGALEZIONE"; }

  bool lAutoRozwin = false;  // every branch shown expanded
  Block itemMarked;
  Block itemSelected;

  void clear();
  // Appended at the top level, or under the item given.
  POLEROZGALEZIONEITEM& addItem(std::string text, Value data = {}, POLEROZGALEZIONEITEM* under = nullptr);
  const std::vector<std::unique_ptr<POLEROZGALEZIONEITEM>>& items() const { return items_; }
  const POLEROZGALEZIONEITEM* current() const { return current_; }
  Value getData() const { return current_ ? current_->data : Value(); }  // the entry under the cursor
  void selectFirst();  // the cursor onto the first item, which is marked; nothing on an empty list

  // Driving: the user moves the cursor onto the first item, in the list's order, with that text (a
  // UiError when there is none) and opens the item under the cursor.
  void mark(std::string_view text);
  void open();

 protected:
  Size defaultSize() const override { return {200, 200}; }
  void describeOwn(std::ostream& out) const override;  // the items, a line each under the list's line

 private:
  void moveTo(POLEROZGALEZIONEITEM* item);

  std::vector<std::unique_ptr<POLEROZGALEZIONEITEM>> items_;
  POLEROZGALEZIONEITEM* current_ = nullptr;
};

}  // namespace platform
