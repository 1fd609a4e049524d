// The input field base: value, typing, and the change block on leaving.
#include "platform/ui/Field.h"

#include <ostream>

#include "platform/ui/Window.h"

namespace platform {

Field::Field(Control* parent, Point position, std::optional<Size> size) : Control(parent, position, size) {}

void Field::UstawDana(const Value& value) {
  value_ = convert(value);
  if (hasFocus()) focusValue_ = value_;  // the program's value is no change of the user's
  notifyChanged();
}

std::string Field::text() const { return value_.toText(); }

Value Field::parse(std::string_view text) const { return Value(text); }

void Field::type(std::string_view text) {
  requireOperable();
  // Parsing comes first, so a text refused by an exception changes nothing. The focus moves before
  // value_ is set, because focusGained records the old value that focusLost compares with.
  Value typed = parse(text);
  setInputFocus();
  value_ = std::move(typed);
  notifyChanged();
}

void Field::klawisz(int code) {
  requireOperable();
  setInputFocus();
  if (keyBoard) keyBoard(code);
}

void Field::ustawWyroznienie(const Value& kolor, std::string helpLink) {
  kolor_ = kolor;
  helpLink_ = std::move(helpLink);
  notifyChanged();
}

void Field::setByUser(const Value& value) {
  requireOperable();
  setInputFocus();
  value_ = value;
  notifyChanged();
}

void Field::leave() {
  // hasFocus() is true only inside a window, so window() is not null here.
  if (hasFocus()) window()->focus(nullptr);
}

void Field::focusGained() {
  focusValue_ = value_;
  if (naFokus) naFokus();
}

void Field::focusLost() {
  if (!(value_ == focusValue_)) {
    Value previous = focusValue_;
    // The reference value moves on before the change is reported, so a focus loss caused by the
    // change block does not report it twice. With 5 on entry and 7 typed, changedByUser gets 5 and
    // 7; typing 7 and then 5 again reports nothing.
    focusValue_ = value_;
    changedByUser(previous, value_);
  }
  // killInputFocus runs after the change is committed, and also when nothing changed.
  Control::focusLost();
}

void Field::changedByUser(const Value& previous, const Value& current) { bZmiana(previous, current); }

void Field::describeOwn(std::ostream& out) const { out << " = \"" << text() << '"'; }

}  // namespace platform
