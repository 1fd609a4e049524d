// The drop-down list: items added as texts, or as texts with a stored value each. Its value is the
// chosen item's stored value when the items carry one, else the chosen position counted from 1 (0:
// none). `itemSelected` runs when the user picks an item.
#pragma once

#include <vector>

#include "platform/ui/Field.h"

namespace platform {

// A list whose items carry stored values:
// - UstawDana selects the item with that value; a value no item carries selects none, yet the list
//   keeps it and PobierzDana answers it until the user picks an item, so that a value stored by
//   another version or in another situation survives a form saved without touching it;
// - before any value is set or picked its value is NIL.
// One list either carries a value on every item or on none.
class PoleZwijane : public Field {
 public:
  PoleZwijane(Control& parent, Point position, std::optional<Size> size = {});
  std::string className() const override { return "PoleZwijane"; }

  void addItem(std::string text);
  void addItem(std::string text, Value stored);
  void clear();
  const std::vector<std::string>& items() const { return items_; }
  bool carriesValues() const { return !values_.empty(); }
  int position() const;               // the chosen position; 0 when no item is chosen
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
  Value convert(const Value& value) const override;
  void describeOwn(std::ostream& out) const override;

 private:
  int positionOf(std::string_view text) const;  // UiError when no item has that text or position
  Value valueAt(int position) const;

  std::vector<std::string> items_;
  std::vector<Value> values_;  // the stored values, one per item, when the items carry them
};

}  // namespace platform
