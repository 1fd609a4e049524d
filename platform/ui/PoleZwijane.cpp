// The drop-down list.
#include "platform/ui/PoleZwijane.h"

#include <ostream>
#include <stdexcept>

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
  if (carriesValues()) throw std::logic_error("Pozycja bez wartości na liście z wartościami: " + text);
  items_.push_back(std::move(text));
  notifyChanged();
}

void PoleZwijane::addItem(std::string text, Value stored) {
  if (!items_.empty() && !carriesValues())
    throw std::logic_error("Pozycja z wartością na liście bez wartości: " + text);
  if (items_.empty() && value_ == Value(Decimal())) value_ = Value();  // no position was chosen
  items_.push_back(std::move(text));
  values_.push_back(std::move(stored));
  notifyChanged();
}

void PoleZwijane::clear() {
  items_.clear();
  values_.clear();
  value_ = Decimal();
  notifyChanged();
}

int PoleZwijane::position() const {
  if (carriesValues()) {
    for (size_t i = 0; i < values_.size(); ++i) {
      if (values_[i] == value_) return static_cast<int>(i + 1);
    }
    return 0;
  }
  const long long p = value_.toInt();
  return p >= 1 && p <= static_cast<long long>(items_.size()) ? static_cast<int>(p) : 0;
}

std::string PoleZwijane::text() const {
  const int p = position();
  return p ? items_[p - 1] : std::string();
}

Value PoleZwijane::convert(const Value& value) const { return carriesValues() ? value : value.toNumber(); }

Value PoleZwijane::valueAt(int position) const {
  return carriesValues() ? values_[static_cast<size_t>(position - 1)] : Value(Decimal(position));
}

int PoleZwijane::positionOf(std::string_view text) const {
  const std::string wanted = AllTrim(text);
  for (size_t i = 0; i < items_.size(); ++i) {
    if (AllTrim(items_[i]) == wanted) return static_cast<int>(i + 1);
  }
  if (auto n = Decimal::tryParse(wanted);
      n && n->scale() == 0 && *n >= 1 && n->toLongLong() <= static_cast<long long>(items_.size())) {
    return static_cast<int>(n->toLongLong());
  }
  throw UiError("Lista nie ma pozycji „" + Shortened(wanted) + "”");
}

Value PoleZwijane::parse(std::string_view text) const { return valueAt(positionOf(text)); }

void PoleZwijane::pick(int position) {
  if (position < 1 || position > static_cast<int>(items_.size())) {
    throw UiError("Lista nie ma pozycji " + std::to_string(position));
  }
  setByUser(valueAt(position));
  if (itemSelected) itemSelected();
}

void PoleZwijane::pick(std::string_view itemText) { pick(positionOf(itemText)); }

void PoleZwijane::type(std::string_view text) { pick(text); }

void PoleZwijane::describeOwn(std::ostream& out) const {
  Field::describeOwn(out);
  out << " [" << Join(items_, "|") << ']';
}

}  // namespace platform
