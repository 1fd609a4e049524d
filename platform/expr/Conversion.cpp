// Messages of the conversions between values and C++ arguments.
#include "platform/expr/Conversion.h"

namespace platform {

// Words a value for error messages, with the kind in the accusative to follow "podano", and throws
// the mismatch built from it.
std::string DescribeValue(const Value& value) {
  switch (value.type()) {
    case Value::Type::Nil:
      return "NIL";
    case Value::Type::Logical:
      return "wartość logiczną " + value.debugString();
    case Value::Type::Number:
      return "liczbę " + value.debugString();
    case Value::Type::Text:
      return "tekst " + value.debugString();
    case Value::Type::Date:
      return "datę " + value.debugString();
    case Value::Type::Array:
      return "tablicę " + value.debugString();
    case Value::Type::Object:
      // An object value can hold a null pointer, so it is tested before className() is called.
      return value.asObject() ? "obiekt " + value.asObject()->className() : "pusty obiekt";
  }
  return value.debugString();
}

void ThrowMismatch(std::string_view expected, const Value& given) {
  // A NIL given for a text reads "oczekiwano: tekst, podano NIL".
  throw ConversionMismatch("oczekiwano: " + std::string(expected) + ", podano " + DescribeValue(given));
}

}  // namespace platform
