// The drop-down list: items added as texts, its value the position of the chosen item counted from 1
// (0: none). `itemSelected` runs when the user picks an item.
#pragma once

#include <vector>

#include "platform/ui/Field.h"

namespace platform {

class PoleZwijane : public Field {
 public:
  PoleZwijane(Control& parent, Point position, std::optional<Size> size = {});
  std::string className() const override { return "PoleZwijane"; }

  void addItem(std::string text);
  void clear();
  const std::vector<std::string>& items() const { return items_; }
  int position() const;               // the chosen position; 0 when it is not a valid one
  std::string text() const override;  // the chosen item's text
  Block itemSelected;

  // Driving: the user opens the list and picks the item at that position / with that text.
  void pick(int position);
  void pick(std::string_view itemText);
  void type(std::string_view text) override;  // an item's text, or its position

 protected:
  PoleZwijane(Control* parent, Point position, std::optional<Size> size);
  Size defaultSize() const override { return {150, 200}; }
  Value parse(std::string_view text) const override;  // an item's text or its position
  Value convert(const Value& value) const override { return value.toNumber(); }
  void describeOwn(std::ostream& out) const override;

 private:
  std::vector<std::string> items_;
};

}  // namespace platform
