// The check box.
#include "platform/ui/POLEZAZNACZENIA.h"

#include "platform/core/Text.h"
#include "platform/ui/UiError.h"

namespace platform {

POLEZAZNACZENIA::POLEZAZNACZENIA(Control& parent, Point position, std::string caption)
    : Field(&parent, position, {}) {
  setCaption(std::move(caption));
  value_ = false;
}

POLEZAZNACZENIA::POLEZAZNACZENIA(Control& parent, Point position, Size size, std::string caption)
    : Field(&parent, position, size) {
  setCaption(std::move(caption));
  value_ = false;
}

void POLEZAZNACZENIA::check(bool ticked) {
  setByUser(checked());
  if (checked() == ticked) return;
  value_ = ticked;
  notifyChanged();
  if (selected) selected();
}

void POLEZAZNACZENIA::type(std::string_view text) { check(parse(text).asLogical()); }

Value POLEZAZNACZENIA::parse(std::string_view text) const {
  const std::string word = Lower(AllTrim(text));
  if (word == "tak" || word == "t" || word == "1" || word == "x" || word == ".t.") return true;
  if (word == "nie" || word == "n" || word == "0" || word.empty() || word == ".f.") return false;
  throw UiError("Pole zaznaczenia przyjmuje „tak” albo „nie”, nie „" + Shortened(text) + "”");
}

}  // namespace platform
