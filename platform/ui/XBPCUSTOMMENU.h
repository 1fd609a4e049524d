// The pop-up menu: items of a caption ("~" before the accelerator letter) and an action, and lines
// between them, popped up at a control. Headless it is a small modal window whose items are buttons:
// picking one (a press) closes the menu and runs the item's action; the close box closes it with
// nothing chosen.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/OknoModalne.h"

namespace platform {

class Button;

class XBPCUSTOMMENU : public OknoModalne {
 public:
  explicit XBPCUSTOMMENU(Control& parent);
  std::string className() const override { return "XBPCUSTOMMENU"; }

  // Adds an item; answers its number, from 1.
  int addItem(std::string caption, Block action);
  // Adds a line below the items so far; it takes no number.
  void addSeparator();
  void disableItem(int item);
  void enableItem(int item);
  int itemCount() const { return static_cast<int>(items_.size()); }
  // The items (buttons) and lines, from the top down.
  const std::vector<Control*>& entries() const { return entries_; }
  // Opens the menu at the control's point and returns when it closes.
  void popUp(Control& at, Point offset);
  Control* poppedUpAt() const { return at_; }

 private:
  void append(Control& entry);

  std::vector<Button*> items_;
  std::vector<Control*> entries_;
  Control* at_ = nullptr;
};

}  // namespace platform
