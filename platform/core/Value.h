// The dynamic value, for the places where data comes loosely typed: rows, INI values, cache items,
// optional arguments and the expression language. Everything else is typed C++.
#pragma once

#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/core/Date.h"
#include "platform/core/Decimal.h"

namespace platform {

class Value;
using Array = std::vector<Value>;

// An object an expression or a cache may hold: a registered class's instance, a class object.
class Object {
 public:
  virtual ~Object() = default;
  virtual std::string className() const = 0;
};

// Type promotion and NIL rules.
// - Tags: Nil, Logical, Number (Decimal), Text (UTF-8), Date, Array (shared, like the original's arrays:
//   copies of a Value share the array), Object (shared).
// - asX() throws std::bad_variant_access-like ValueError on a wrong type; toX() converts loosely and
//   never throws (but toInt, past the range of long long): Nil gives 0, "", the empty date, false; a
//   text to a number is its parse or 0, to a date ParsujDate's answer, to a logical true for "T", ".T.",
//   "Y", "TAK", "TRUE", "1".
// - == compares same types exactly (texts by bytes, trailing blanks count; arrays element by element,
//   objects by identity); Nil equals only Nil; a Number never equals a Text. The expression language has its
//   own '=' rules on top.
// - isEmpty(): the language's Empty(): Nil, false, 0, blank text, empty date, empty array.
class ValueError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Value {
 public:
  enum class Type { Nil, Logical, Number, Text, Date, Array, Object };

  Value() = default;
  Value(std::nullptr_t) {}
  Value(bool v) : data_(v) {}
  Value(int v) : data_(Decimal(v)) {}
  Value(long v) : data_(Decimal(v)) {}
  Value(long long v) : data_(Decimal(v)) {}
  Value(const Decimal& v) : data_(v) {}
  Value(const char* v) : data_(std::string(v)) {}
  Value(std::string v) : data_(std::move(v)) {}
  Value(std::string_view v) : data_(std::string(v)) {}
  Value(const Date& v) : data_(v) {}
  Value(Array v) : data_(std::make_shared<Array>(std::move(v))) {}
  Value(std::shared_ptr<Array> v) : data_(std::move(v)) {}
  Value(std::shared_ptr<Object> v) : data_(std::move(v)) {}

  Type type() const { return static_cast<Type>(data_.index()); }
  char typeLetter() const;  // the language's ValType: U L N C D A O
  bool isNil() const { return type() == Type::Nil; }
  bool isLogical() const { return type() == Type::Logical; }
  bool isNumber() const { return type() == Type::Number; }
  bool isText() const { return type() == Type::Text; }
  bool isDate() const { return type() == Type::Date; }
  bool isArray() const { return type() == Type::Array; }
  bool isObject() const { return type() == Type::Object; }

  // Defined here: a row's fields are read through them from other libraries.
  bool asLogical() const {
    if (!isLogical()) [[unlikely]]
      wrongType("L");
    return *std::get_if<bool>(&data_);
  }
  const Decimal& asNumber() const {
    if (!isNumber()) [[unlikely]]
      wrongType("N");
    return *std::get_if<Decimal>(&data_);
  }
  const std::string& asText() const {
    if (!isText()) [[unlikely]]
      wrongType("C");
    return *std::get_if<std::string>(&data_);
  }
  const Date& asDate() const {
    if (!isDate()) [[unlikely]]
      wrongType("D");
    return *std::get_if<Date>(&data_);
  }
  Array& asArray() const;  // the shared array itself
  const std::shared_ptr<Array>& arrayPtr() const;
  const std::shared_ptr<Object>& asObject() const;

  bool toLogical() const;
  Decimal toNumber() const;
  std::string toText() const;  // numbers plain, dates "YYYYMMDD", logicals ".T."/".F.", Nil ""
  Date toDate() const;
  long long toInt() const { return toNumber().toLongLong(); }  // DecimalError past long long

  bool isEmpty() const;

  bool operator==(const Value& other) const;
  bool operator!=(const Value& other) const { return !(*this == other); }

  // A readable form for messages and test output: 12.5, "abc", 2024-01-31, {1, "a"}, NIL.
  std::string debugString() const;

 private:
  [[noreturn]] void wrongType(const char* wanted) const;
  std::variant<std::monostate, bool, Decimal, std::string, Date, std::shared_ptr<Array>,
               std::shared_ptr<Object>>
      data_;
};

// Nvl(x, y): y when x is Nil.
Value Nvl(const Value& x, const Value& y);

std::ostream& operator<<(std::ostream& out, const Value& value);  // debugString(), for logs and tests

}  // namespace platform
