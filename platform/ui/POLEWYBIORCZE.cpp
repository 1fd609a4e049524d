// The text field with a set of allowed characters.
#include "platform/ui/POLEWYBIORCZE.h"

#include "platform/core/Text.h"
#include "platform/ui/UiError.h"

namespace platform {

POLEWYBIORCZE::POLEWYBIORCZE(Control& parent, Point position, std::optional<Size> size, int length,
                             std::string allowed)
    : POLETEKSTOWE(&parent, position, size, length), allowed_(std::move(allowed)) {}

Value POLEWYBIORCZE::parse(std::string_view text) const {
  for (char c : text) {
    if (allowed_.find(c) == std::string::npos) {
      throw UiError("Pole przyjmuje tylko znaki „" + allowed_ + "”: „" + Shortened(text) + "”");
    }
  }
  return POLETEKSTOWE::parse(text);
}

}  // namespace platform
