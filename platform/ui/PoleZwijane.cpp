// The drop-down list.
#include "platform/ui/PoleZwijane.h"

#include <ostream>

#include "platform/core/Text.h"
#include "platform/ui/UiError.h"

namespace platform {

PoleZwijane::PoleZwijane(Control& parent, Point position, std::optional<Size> size)
    : PoleZwijane(&parent, position, size) {}

PoleZwijane::PoleZwijane(Control* parent, Point position, std::optional<Size> size)
    : Field(parent, position, size) {
  value_ = Decimal();
}

void PoleZwijane::addItem(std::string text) {
  items_.push_back(std::move(text));
  notifyChanged();
}

void PoleZwijane::clear() {
  items_.clear();
  value_ = Decimal();
  notifyChanged();
}

int PoleZwijane::position() const {
  const long long p = value_.toInt();
  return p >= 1 && p <= static_cast<long long>(items_.size()) ? static_cast<int>(p) : 0;
}

std::string PoleZwijane::text() const {
  const int p = position();
  return p ? items_[p - 1] : std::string();
}

Value PoleZwijane::parse(std::string_view text) const {
  const std::string wanted = AllTrim(text);
  for (size_t i = 0; i < items_.size(); ++i) {
    if (AllTrim(items_[i]) == wanted) return Decimal(static_cast<long long>(i + 1));
  }
  if (auto n = Decimal::tryParse(wanted);
      n && n->scale() == 0 && *n >= 1 && n->toLongLong() <= static_cast<long long>(items_.size())) {
    return *n;
  }
  throw UiError("Lista nie ma pozycji „" + wanted + "”");
}

void PoleZwijane::pick(int position) {
  if (position < 1 || position > static_cast<int>(items_.size())) {
    throw UiError("Lista nie ma pozycji " + std::to_string(position));
  }
  setByUser(Decimal(position));
  if (itemSelected) itemSelected();
}

void PoleZwijane::pick(std::string_view itemText) { pick(static_cast<int>(parse(itemText).toInt())); }

void PoleZwijane::type(std::string_view text) { pick(text); }

void PoleZwijane::describeOwn(std::ostream& out) const {
  Field::describeOwn(out);
  out << " [" << Join(items_, "|") << ']';
}

}  // namespace platform
