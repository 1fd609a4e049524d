// The language's own functions, as the stored filters, conditions and column formulas use them: texts
// (AllTrim, Upper, SubStr, At, StrTran...), numbers (Round, Int, Str, StrZero, Val...), dates (DToS,
// CToD, Year...) and Empty/Max/Min. IIf and IF are not here: the binder makes them evaluate only the
// chosen branch. Positions count from 1 and lengths in characters, as the language does; an argument
// of the wrong type is an error naming the function.
#include <algorithm>
#include <cctype>
#include <string>

#include "platform/core/DataUrodzenia.h"
#include "platform/core/Date.h"
#include "platform/core/Decimal.h"
#include "platform/core/Text.h"
#include "platform/expr/FunctionRegistry.h"
#include "platform/expr/Operators.h"
#include "platform/expr/TextLimit.h"

namespace platform::expr {

namespace {

// The date text of DToC and CToD: the program's date format.
constexpr std::string_view kDateFormat = "DD.MM.RRRR";

class Checked {
 public:
  Checked(const char* function, const Args& args) : function_(function), args_(args) {}

  const std::string& text(size_t i) const { return expect(i, Value::Type::Text, "tekstem").asText(); }
  const Decimal& number(size_t i) const { return expect(i, Value::Type::Number, "liczbą").asNumber(); }
  const Date& date(size_t i) const { return expect(i, Value::Type::Date, "datą").asDate(); }
  // A whole number argument; NIL (left out) gives fallback.
  long long whole(size_t i, long long fallback) const {
    if (args_[i].isNil()) return fallback;
    const Decimal& n = number(i);
    if (n.abs() > Decimal(1'000'000'000)) fail(i, "jest poza zakresem");
    return n.truncated(0).toLongLong();
  }
  bool given(size_t i) const { return !args_[i].isNil(); }
  const Value& operator[](size_t i) const { return args_[i]; }

  [[noreturn]] void fail(size_t i, const std::string& what) const {
    throw ExpressionError("Funkcja " + std::string(function_) + ": argument " + std::to_string(i + 1) + " " +
                          what);
  }

 private:
  const Value& expect(size_t i, Value::Type type, const char* kind) const {
    const Value& v = args_[i];
    if (v.type() != type) fail(i, std::string("powinien być ") + kind + ", jest " + TypeName(v));
    return v;
  }

  const char* function_;
  const Args& args_;
};

// Str(n, width, decimals): right-aligned in width ("*" filled when it does not fit); without a width
// at least ten characters with the number's own places.
std::string str(const Checked& a) {
  const Decimal& n = a.number(0);
  if (!a.given(1)) {
    const std::string plain = n.toString(a.given(2) ? static_cast<int>(a.whole(2, 0)) : -1);
    return PadLeft(plain, std::max<size_t>(10, plain.size()));
  }
  const long long width = a.whole(1, 10);
  const long long places = a.whole(2, 0);
  if (width < 1 || places < 0 || places > Decimal::kMaxScale) a.fail(1, "ma niepoprawną szerokość");
  CheckTextLength(static_cast<size_t>(width));
  return PadLeft(StrTrim(n, static_cast<int>(width), static_cast<int>(places)), static_cast<size_t>(width));
}

// StrZero: Str with the leading blanks as zeros, a minus sign before them.
std::string strZero(const Checked& a) {
  std::string padded = str(a);
  if (padded.find('*') != std::string::npos) return padded;
  const std::string body = AllTrim(padded);
  const bool negative = body[0] == '-';
  std::string result(padded.size() - body.size(), '0');
  result.append(body, negative ? 1 : 0);
  if (negative) result.insert(result.begin(), '-');
  return result;
}

// Val: the number at the start of the text (blanks skipped, a point as the decimal separator); 0 when
// there is none.
Decimal val(const std::string& text) {
  size_t i = text.find_first_not_of(" \t");
  if (i == std::string::npos) return 0;
  const size_t start = i;
  if (text[i] == '-' || text[i] == '+') ++i;
  const size_t digitsFrom = i;
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
  }
  const std::string number = text.substr(start, i - start);
  if (i == digitsFrom || number == "-." || number == "+." || number == ".") return 0;
  return Decimal::tryParse(number).value_or(0);
}

// StrTran: every from replaced by to; the length is known before the text is built.
std::string strTran(const Checked& a) {
  const std::string& text = a.text(0);
  const std::string& from = a.text(1);
  if (from.empty()) return text;
  const std::string to = a.given(2) ? a.text(2) : std::string();
  if (to.size() > from.size()) {
    size_t count = 0;
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + from.size()))
      ++count;
    CheckTextLength(text.size() + count * (to.size() - from.size()));
  }
  return Replace(text, from, to);
}

std::string subStr(const Checked& a) {
  const std::string& text = a.text(0);
  const auto length = static_cast<long long>(Utf8Length(text));
  long long start = a.whole(1, 1);
  if (start < 0) start = std::max(1LL, length + start + 1);  // counted from the end
  if (start == 0) start = 1;
  if (start > length) return "";
  const long long count = a.whole(2, length);
  if (count <= 0) return "";
  return Utf8Substr(text, static_cast<size_t>(start - 1), static_cast<size_t>(count));
}

Value maxMin(const Checked& a, bool max) {
  const Value& x = a[0];
  const Value& y = a[1];
  if (x.type() != y.type() || !(x.isNumber() || x.isDate())) {
    a.fail(1,
           std::string("powinien być tego samego typu co pierwszy (liczba lub data), jest ") + TypeName(y));
  }
  const bool yGreater = x.isNumber() ? y.asNumber() > x.asNumber() : y.asDate() > x.asDate();
  return yGreater == max ? y : x;
}

Value numberOfDate(const Checked& a, int (Date::*part)() const) {
  const Date& d = a.date(0);
  return d.isEmpty() ? 0 : (d.*part)();
}

// One row of the table: name, least and most arguments, and the body, which sees args and a.
#define FN(name, min, max, ...)                     \
  FunctionDef {                                     \
    name, min, max, [](const Args& args) -> Value { \
      [[maybe_unused]] const Checked a(name, args); \
      __VA_ARGS__                                   \
    }                                               \
  }

const FunctionRegistrar kBuiltins{{
    FN("AllTrim", 1, 1, return AllTrim(a.text(0));),
    FN("Trim", 1, 1, return RTrim(a.text(0));),
    FN("RTrim", 1, 1, return RTrim(a.text(0));),
    FN("LTrim", 1, 1, return LTrim(a.text(0));),
    FN("Upper", 1, 1, return Upper(a.text(0));),
    FN("Lower", 1, 1, return Lower(a.text(0));),
    FN("SubStr", 2, 3, return subStr(a);),
    FN("Left", 2, 2, const long long n = a.whole(1, 0);
       return n <= 0 ? std::string() : Utf8Substr(a.text(0), 0, static_cast<size_t>(n));),
    FN("Right", 2, 2, const std::string& t = a.text(0); const long long n = a.whole(1, 0);
       const size_t length = Utf8Length(t); if (n <= 0) return std::string();
       const size_t take = std::min(length, static_cast<size_t>(n)); return Utf8Substr(t, length - take);),
    FN("Len", 1, 1, if (args[0].isArray()) return static_cast<long long>(args[0].asArray().size());
       return static_cast<long long>(Utf8Length(a.text(0)));),
    FN("Empty", 1, 1, return args[0].isEmpty();),
    FN("At", 2, 2, const std::string& needle = a.text(0); const std::string& haystack = a.text(1);
       const size_t at = needle.empty() ? std::string::npos : haystack.find(needle);
       if (at == std::string::npos) return 0;
       return static_cast<long long>(Utf8Length(std::string_view(haystack).substr(0, at)) + 1);),
    FN("StrTran", 2, 3, return strTran(a);),
    FN("Str", 1, 3, return str(a);),
    FN("StrZero", 1, 3, return strZero(a);),
    FN("Val", 1, 1, return val(a.text(0));),
    FN("Round", 2, 2, const long long places = a.whole(1, 0);
       if (places < -30 || places > Decimal::kMaxScale) a.fail(1, "jest poza zakresem");
       return Zaokraglij(a.number(0), static_cast<int>(places));),
    FN("Abs", 1, 1, return a.number(0).abs();),
    FN("Int", 1, 1, return a.number(0).truncated(0);),
    FN("Max", 2, 2, return maxMin(a, true);),
    FN("Min", 2, 2, return maxMin(a, false);),
    FN("DToS", 1, 1, return a.date(0).toDtos();),
    FN("SToD", 1, 1, return Date::fromDtos(a.text(0));),
    FN("DToC", 1, 1, return FormatujDate(a.date(0), kDateFormat);),
    FN("CToD", 1, 1, return ParsujDate(a.text(0));),
    FN("Year", 1, 1, return numberOfDate(a, &Date::year);),
    FN("Month", 1, 1, return numberOfDate(a, &Date::month);),
    FN("Day", 1, 1, return numberOfDate(a, &Date::day);),
    FN("Date", 0, 0, return Date::today();),
    FN("PobierzDateUrodzenia", 2, 2, return PobierzDateUrodzenia(args[0].toDate(), args[1].toText());),
}};

#undef FN

}  // namespace

}  // namespace platform::expr
