// The text field; with a length it takes at most that many characters.
#pragma once

#include "platform/ui/Field.h"

namespace platform {

class POLETEKSTOWE : public Field {
 public:
  POLETEKSTOWE(Control& parent, Point position, std::optional<Size> size = {}, int length = 0);
  std::string className() const override { return "POLETEKSTOWE"; }
  int length() const { return length_; }  // 0: unlimited
  int alignment = 0;                      // 0 left, 2 right
  bool unReadable = false;                // masked: what is typed is never shown (passwords, tokens)

 protected:
  void describeOwn(std::ostream& out) const override;
  POLETEKSTOWE(Control* parent, Point position, std::optional<Size> size, int length);
  Value parse(std::string_view text) const override;
  Value convert(const Value& value) const override;

 private:
  int length_;
};

}  // namespace platform
