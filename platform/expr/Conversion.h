// The one rule by which a value of a call by name becomes the C++ argument a registered method takes,
// and its C++ result a value again. A registration, a port and the caller of a port all convert here,
// so a method answers the same whoever calls it.
//
// Arguments are taken strictly: a number where a text is wanted is refused, never read as "12". NIL (a
// left-out argument) is accepted only where the C++ side may go without: std::optional<T> (std::nullopt),
// platform::Value (NIL itself) and object pointers (nullptr). A deliverable converts a type of its own by
// defining its own Conversion<T> next to the type, or next to its registration when only that uses it.
#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/core/Value.h"

namespace platform {

// A value of another type than the C++ side takes. The message says what was wanted and what came
// ("oczekiwano: liczba całkowita, podano: tekst \"12\""); the call adds the class, method and argument.
class ConversionMismatch : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What a value is, for messages: tekst "abc", liczba 2.5, data 2024-01-31, obiekt Kontrahent, NIL.
std::string DescribeValue(const Value& value);
[[noreturn]] void ThrowMismatch(std::string_view expected, const Value& given);

// Every conversion gives:
//   static std::string typeName()          what it takes, in signatures and messages ("liczba całkowita")
//   static constexpr bool mayBeLeftOut     NIL is taken (as std::nullopt, NIL or nullptr)
//   static <T or const T&> from(const Value&)   throws ConversionMismatch
//   static Value to(const T&)
// A type with no conversion fails the build of the registration or port that uses it.
template <class T, class Enable = void>
struct Conversion;

template <class T>
using Converted = Conversion<std::remove_cvref_t<T>>;

struct ConversionBase {
  static constexpr bool mayBeLeftOut = false;
};

template <>
struct Conversion<bool> : ConversionBase {
  static std::string typeName() { return "wartość logiczna"; }
  static bool from(const Value& v) {
    if (!v.isLogical()) ThrowMismatch(typeName(), v);
    return v.asLogical();
  }
  static Value to(bool b) { return b; }
};

template <std::integral T>
requires(!std::same_as<T, bool> && !std::same_as<T, char>) struct Conversion<T> : ConversionBase {
  static std::string typeName() { return "liczba całkowita"; }
  static T from(const Value& v) {
    if (!v.isNumber() || v.asNumber().scale() != 0) ThrowMismatch(typeName(), v);
    const Decimal& n = v.asNumber();
    if (n < Decimal(static_cast<long long>(std::numeric_limits<T>::min())) ||
        n > Decimal(static_cast<long long>(std::numeric_limits<T>::max()))) {
      ThrowMismatch(typeName() + " z zakresu typu", v);
    }
    return static_cast<T>(n.toLongLong());
  }
  static Value to(T n) { return static_cast<long long>(n); }
};

template <>
struct Conversion<Decimal> : ConversionBase {
  static std::string typeName() { return "liczba"; }
  static const Decimal& from(const Value& v) {
    if (!v.isNumber()) ThrowMismatch(typeName(), v);
    return v.asNumber();
  }
  static Value to(const Decimal& d) { return d; }
};

template <>
struct Conversion<std::string> : ConversionBase {
  static std::string typeName() { return "tekst"; }
  static const std::string& from(const Value& v) {
    if (!v.isText()) ThrowMismatch(typeName(), v);
    return v.asText();
  }
  static Value to(std::string s) { return Value(std::move(s)); }
};

// A view into the argument's own text: valid for the call, as the argument is.
template <>
struct Conversion<std::string_view> : ConversionBase {
  static std::string typeName() { return "tekst"; }
  static std::string_view from(const Value& v) { return Conversion<std::string>::from(v); }
  static Value to(std::string_view s) { return Value(s); }
};

// Results only: a constant text of the method.
template <>
struct Conversion<const char*> : ConversionBase {
  static std::string typeName() { return "tekst"; }
  static Value to(const char* s) { return Value(s); }
};

template <>
struct Conversion<Date> : ConversionBase {
  static std::string typeName() { return "data"; }
  static const Date& from(const Value& v) {
    if (!v.isDate()) ThrowMismatch(typeName(), v);
    return v.asDate();
  }
  static Value to(const Date& d) { return d; }
};

// Any value, NIL included: for arguments of several types, handed on as they come.
template <>
struct Conversion<Value> {
  static constexpr bool mayBeLeftOut = true;
  static std::string typeName() { return "wartość"; }
  static const Value& from(const Value& v) { return v; }
  static Value to(Value v) { return v; }
};

template <>
struct Conversion<Array> : ConversionBase {
  static std::string typeName() { return "tablica"; }
  static const Array& from(const Value& v) {
    if (!v.isArray()) ThrowMismatch(typeName(), v);
    return v.asArray();
  }
  static Value to(Array a) { return Value(std::move(a)); }
};

namespace conversion {
// An element of an array argument, its position added to a mismatch ("element 3: oczekiwano ...").
template <class T>
std::remove_cvref_t<T> Element(const Value& v, size_t index) {
  try {
    return Converted<T>::from(v);
  } catch (const ConversionMismatch& e) {
    throw ConversionMismatch("element " + std::to_string(index + 1) + ": " + e.what());
  }
}
}  // namespace conversion

template <class T>
struct Conversion<std::vector<T>> : ConversionBase {
  static std::string typeName() { return "tablica (" + Converted<T>::typeName() + ")"; }
  static std::vector<T> from(const Value& v) {
    if (!v.isArray()) ThrowMismatch(typeName(), v);
    std::vector<T> out;
    const Array& items = v.asArray();
    out.reserve(items.size());
    for (size_t i = 0; i < items.size(); ++i) out.push_back(conversion::Element<T>(items[i], i));
    return out;
  }
  static Value to(const std::vector<T>& items) {
    Array out;
    out.reserve(items.size());
    for (const auto& item : items) out.push_back(Converted<T>::to(item));
    return out;
  }
};

template <class T, size_t N>
struct Conversion<std::array<T, N>> : ConversionBase {
  static std::string typeName() {
    return "tablica " + std::to_string(N) + " (" + Converted<T>::typeName() + ")";
  }
  static std::array<T, N> from(const Value& v) {
    if (!v.isArray() || v.asArray().size() != N) ThrowMismatch(typeName(), v);
    std::array<T, N> out;
    for (size_t i = 0; i < N; ++i) out[i] = conversion::Element<T>(v.asArray()[i], i);
    return out;
  }
  static Value to(const std::array<T, N>& items) {
    Array out;
    for (const auto& item : items) out.push_back(Converted<T>::to(item));
    return out;
  }
};

template <class T>
struct Conversion<std::optional<T>> {
  static constexpr bool mayBeLeftOut = true;
  static std::string typeName() { return "[" + Converted<T>::typeName() + "]"; }
  static std::optional<T> from(const Value& v) {
    if (v.isNil()) return std::nullopt;
    return Converted<T>::from(v);
  }
  static Value to(const std::optional<T>& o) { return o ? Converted<T>::to(*o) : Value(); }
};

// An object of a registered class, shared with the caller.
template <class T>
requires std::derived_from<T, Object>
struct Conversion<std::shared_ptr<T>> {
  static constexpr bool mayBeLeftOut = true;
  static std::string typeName() { return "obiekt"; }
  static std::shared_ptr<T> from(const Value& v) {
    if (v.isNil()) return nullptr;
    if (!v.isObject()) ThrowMismatch(typeName(), v);
    auto typed = std::dynamic_pointer_cast<T>(v.asObject());
    if (!typed && v.asObject()) ThrowMismatch(typeName() + " innej klasy", v);
    return typed;
  }
  static Value to(const std::shared_ptr<T>& o) {
    if (!o) return {};
    return Value(std::static_pointer_cast<Object>(o));
  }
};

// An object of a registered class the call must be given, lent for the call: a T& parameter.
template <class T>
requires std::derived_from<T, Object>
struct Conversion<T> : ConversionBase {
  static std::string typeName() { return "obiekt"; }
  static T& from(const Value& v) {
    if (!v.isObject() || !v.asObject()) ThrowMismatch(typeName(), v);
    auto* typed = dynamic_cast<T*>(v.asObject().get());
    if (!typed) ThrowMismatch(typeName() + " innej klasy", v);
    return *typed;
  }
};

// An object lent for the call, seen through an interface of it (which need not be an Object); NIL gives
// nullptr. Arguments only: a result must say who owns it (std::shared_ptr).
template <class T>
requires std::is_polymorphic_v<T>
struct Conversion<T*> {
  static constexpr bool mayBeLeftOut = true;
  static std::string typeName() { return "obiekt"; }
  static T* from(const Value& v) {
    if (v.isNil()) return nullptr;
    if (!v.isObject() || !v.asObject()) ThrowMismatch(typeName(), v);
    auto* typed = dynamic_cast<T*>(v.asObject().get());
    if (!typed) ThrowMismatch(typeName() + " innej klasy", v);
    return typed;
  }
};

// One of several types, the first that takes the value: an argument that is a year or a date.
template <class... T>
struct Conversion<std::variant<T...>> : ConversionBase {
  static std::string typeName() {
    std::string names;
    ((names += (names.empty() ? "" : " lub ") + Converted<T>::typeName()), ...);
    return names;
  }
  static std::variant<T...> from(const Value& v) {
    std::optional<std::variant<T...>> taken;
    (void)((taken = attempt<T>(v)) || ...);
    if (!taken) ThrowMismatch(typeName(), v);
    return *taken;
  }
  static Value to(const std::variant<T...>& v) {
    return std::visit([](const auto& x) { return Converted<decltype(x)>::to(x); }, v);
  }

 private:
  template <class U>
  static std::optional<std::variant<T...>> attempt(const Value& v) {
    if (v.isNil()) return std::nullopt;
    try {
      return std::variant<T...>(std::in_place_type<U>, Converted<U>::from(v));
    } catch (const ConversionMismatch&) {
      return std::nullopt;
    }
  }
};

}  // namespace platform
