// The base of the input fields: a value of the field's kind, the change block that runs when the user
// leaves the field with a changed value, and the typing of a user. A value set by the program
// (UstawDana) runs no block.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/ui/Control.h"

namespace platform {

class Field : public Control {
 public:
  Field(Control* parent, Point position, std::optional<Size> size);

  Value PobierzDana() const override { return value_; }
  // Converts to the field's kind (a number for a number field, a date for a date field ...).
  void UstawDana(const Value& value) override;
  // The text the field shows for its value.
  virtual std::string text() const;

  ChangeBlock bZmiana;  // the user left the field with a changed value: (previous, current)

  // Driving. type() focuses the field and replaces its text, as a user typing; text the field would
  // not take (letters in a number field, a day that does not exist, too long a text) throws UiError
  // and changes nothing. leave() moves the focus away, which runs the change blocks.
  // Check boxes, lists and catalogue fields take the text as a user's click or choice.
  virtual void type(std::string_view text);
  void leave();
  void enter(std::string_view text) {
    type(text);
    leave();
  }

  // A key the user pressed in the field, by its code (13 Enter); klawisz drives it as a user does.
  std::function<void(int)> keyBoard;
  void klawisz(int code);
  Block naFokus;  // runs when the field gets the input focus (a compound field scrolls it into view)

  // How the field stands out: the colour of its text (NIL the default, a palette number or an RGB
  // number) and the help it gives (a reason, a topic's link); the front end draws them.
  void ustawWyroznienie(const Value& kolor, std::string helpLink);
  const Value& kolorTekstu() const { return kolor_; }
  const std::string& helpLink() const { return helpLink_; }

  // Since the last markUnchanged (the edit window marks its fields after loading the row).
  bool changed() const { return !(value_ == savedValue_); }
  void markUnchanged() { savedValue_ = value_; }

 protected:
  // The value of a typed text; UiError for text the field does not take.
  virtual Value parse(std::string_view text) const;
  // The value of a program's UstawDana in the field's kind.
  virtual Value convert(const Value& value) const { return value; }
  // The user changed the value and left: runs bZmiana; fields with more blocks add theirs.
  virtual void changedByUser(const Value& previous, const Value& current);
  void focusGained() override;
  void focusLost() override;
  void describeOwn(std::ostream& out) const override;
  // Sets the value as the user does (focus, value), without the blocks of leaving.
  void setByUser(const Value& value);

  Value value_;

 private:
  Value focusValue_;
  Value savedValue_;
  Value kolor_;
  std::string helpLink_;
};

}  // namespace platform
