// The text field.
#include "platform/ui/POLETEKSTOWE.h"

#include <ostream>

#include "platform/core/Text.h"
#include "platform/ui/UiError.h"

namespace platform {

POLETEKSTOWE::POLETEKSTOWE(Control& parent, Point position, std::optional<Size> size, int length)
    : POLETEKSTOWE(&parent, position, size, length) {}

POLETEKSTOWE::POLETEKSTOWE(Control* parent, Point position, std::optional<Size> size, int length)
    : Field(parent, position, size), length_(length) {
  value_ = std::string();
}

// Trailing blanks are the padding of the stored column, not the user's text.
Value POLETEKSTOWE::convert(const Value& value) const { return RTrim(value.toText()); }

Value POLETEKSTOWE::parse(std::string_view text) const {
  std::string trimmed = RTrim(text);
  if (length_ > 0 && Utf8Length(trimmed) > static_cast<size_t>(length_)) {
    throw UiError((unReadable ? std::string("Tekst") : "Tekst „" + Shortened(trimmed) + "”") +
                  " jest dłuższy niż " + std::to_string(length_) + " znaków");
  }
  return trimmed;
}

void POLETEKSTOWE::describeOwn(std::ostream& out) const {
  if (!unReadable) {
    Field::describeOwn(out);
    return;
  }
  out << " = \"" << std::string(Utf8Length(text()), '*') << '"';
}

}  // namespace platform
