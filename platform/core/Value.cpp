// The dynamic value: strict accessors, loose conversions, the language's Empty() and a readable dump.
#include "platform/core/Value.h"

#include <ostream>

#include "platform/core/Text.h"

namespace platform {

void Value::wrongType(const char* wanted) const {
  throw ValueError(std::string("Wartość typu ") + typeLetter() + " zamiast " + wanted + ": " + debugString());
}

char Value::typeLetter() const {
  static constexpr char kLetters[] = {'U', 'L', 'N', 'C', 'D', 'A', 'O'};
  return kLetters[data_.index()];
}

Array& Value::asArray() const { return *arrayPtr(); }

const std::shared_ptr<Array>& Value::arrayPtr() const {
  if (!isArray()) wrongType("A");
  return std::get<std::shared_ptr<Array>>(data_);
}

const std::shared_ptr<Object>& Value::asObject() const {
  if (!isObject()) wrongType("O");
  return std::get<std::shared_ptr<Object>>(data_);
}

bool Value::toLogical() const {
  switch (type()) {
    case Type::Logical:
      return std::get<bool>(data_);
    case Type::Number:
      return !std::get<Decimal>(data_).isZero();
    case Type::Text: {
      const std::string t = Upper(AllTrim(std::get<std::string>(data_)));
      return t == ".T." || t == "T" || t == "Y" || t == "TAK" || t == "1" || t == "TRUE";
    }
    default:
      return false;
  }
}

Decimal Value::toNumber() const {
  switch (type()) {
    case Type::Number:
      return std::get<Decimal>(data_);
    case Type::Logical:
      return std::get<bool>(data_) ? 1 : 0;
    case Type::Text:
      return Decimal::tryParse(std::get<std::string>(data_)).value_or(Decimal());
    default:
      return Decimal();
  }
}

std::string Value::toText() const {
  switch (type()) {
    case Type::Text:
      return std::get<std::string>(data_);
    case Type::Number:
      return std::get<Decimal>(data_).toString();
    case Type::Date:
      return std::get<Date>(data_).toDtos();
    case Type::Logical:
      return std::get<bool>(data_) ? ".T." : ".F.";
    default:
      return "";
  }
}

Date Value::toDate() const {
  switch (type()) {
    case Type::Date:
      return std::get<Date>(data_);
    case Type::Text:
      return ParsujDate(std::get<std::string>(data_));
    default:
      return Date();
  }
}

bool Value::isEmpty() const {
  switch (type()) {
    case Type::Nil:
      return true;
    case Type::Logical:
      return !std::get<bool>(data_);
    case Type::Number:
      return std::get<Decimal>(data_).isZero();
    case Type::Text:
      return AllTrim(std::get<std::string>(data_)).empty();
    case Type::Date:
      return std::get<Date>(data_).isEmpty();
    case Type::Array:
      return std::get<std::shared_ptr<Array>>(data_)->empty();
    case Type::Object:
      return !std::get<std::shared_ptr<Object>>(data_);
  }
  return false;
}

bool Value::operator==(const Value& other) const {
  if (type() != other.type()) return false;
  if (isArray()) {  // element by element, as one expects of C++ values; the same array equals itself
    const auto& a = arrayPtr();
    const auto& b = other.arrayPtr();
    return a == b || *a == *b;
  }
  return data_ == other.data_;
}

std::string Value::debugString() const {
  switch (type()) {
    case Type::Nil:
      return "NIL";
    case Type::Logical:
      return std::get<bool>(data_) ? ".T." : ".F.";
    case Type::Number:
      return std::get<Decimal>(data_).toString();
    case Type::Text:
      return "\"" + std::get<std::string>(data_) + "\"";
    case Type::Date: {
      const Date& d = std::get<Date>(data_);
      return d.isEmpty() ? "(pusta data)" : d.toIso();
    }
    case Type::Array: {
      std::string out = "{";
      const Array& items = *std::get<std::shared_ptr<Array>>(data_);
      for (size_t i = 0; i < items.size(); ++i) {
        if (i) out += ", ";
        out += items[i].debugString();
      }
      return out + "}";
    }
    case Type::Object: {
      const auto& o = std::get<std::shared_ptr<Object>>(data_);
      return o ? "<" + o->className() + ">" : "<null>";
    }
  }
  return "";
}

Value Nvl(const Value& x, const Value& y) { return x.isNil() ? y : x; }

std::ostream& operator<<(std::ostream& out, const Value& value) { return out << value.debugString(); }

}  // namespace platform
