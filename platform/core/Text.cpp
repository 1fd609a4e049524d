// Text functions over UTF-8: everything that measures or cuts counts characters, so Polish letters
// take one column like any other.
#include "platform/core/Text.h"

#include <cstdlib>
#include <cstring>

#include "platform/core/Decimal.h"
#include "platform/core/Utf8.h"

namespace platform {

namespace {

bool IsAscii(std::string_view text) {
  for (char c : text)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

// Latin-1 Supplement and Latin Extended-A: every letter of Latin-1 and Latin-2 lives there.
char32_t UpperChar(char32_t c) {
  if (c >= 'a' && c <= 'z') return c - 32;
  if (c < 0xE0) return c;
  if (c <= 0xFE) return c == 0xF7 ? c : c - 0x20;
  if (c == 0xFF) return 0x178;
  if (c == 0x131) return 'I';
  if (c == 0x17F) return 'S';
  if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) return (c & 1) ? c - 1 : c;
  if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c & 1) ? c : c - 1;
  return c;
}

char32_t LowerChar(char32_t c) {
  if (c >= 'A' && c <= 'Z') return c + 32;
  if (c < 0xC0) return c;
  if (c <= 0xDE) return c == 0xD7 ? c : c + 0x20;
  if (c == 0x178) return 0xFF;
  if (c == 0x130) return 'i';
  if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) return (c & 1) ? c : c + 1;
  if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c & 1) ? c + 1 : c;
  return c;
}

template <typename Map>
std::string MapCase(std::string_view text, Map map) {
  std::string out;
  out.reserve(text.size());
  if (IsAscii(text)) {  // only an optimisation: most texts are plain ASCII
    for (char c : text) out += static_cast<char>(map(static_cast<unsigned char>(c)));
    return out;
  }
  for (size_t pos = 0; pos < text.size();) {
    size_t start = pos;
    bool valid = true;
    char32_t c = DecodeUtf8(text, pos, &valid);
    if (!valid) {  // a stray byte passes through untouched rather than being lost
      out.append(text.substr(start, pos - start));
      continue;
    }
    AppendUtf8(out, map(c));
  }
  return out;
}

bool IsTrimmed(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

size_t ByteOffset(std::string_view text, size_t characters) {
  size_t pos = 0;
  while (pos < text.size() && characters > 0) {
    ++pos;
    while (pos < text.size() && (static_cast<unsigned char>(text[pos]) & 0xC0) == 0x80) ++pos;
    --characters;
  }
  return pos;
}

}  // namespace

size_t Utf8Length(std::string_view text) {
  size_t n = 0;
  for (char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  return n;
}

std::string Utf8Substr(std::string_view text, size_t start, size_t count) {
  size_t from = ByteOffset(text, start);
  std::string_view rest = text.substr(from);
  return std::string(rest.substr(0, count == std::string::npos ? rest.size() : ByteOffset(rest, count)));
}

std::string Upper(std::string_view text) { return MapCase(text, UpperChar); }
std::string Lower(std::string_view text) { return MapCase(text, LowerChar); }

std::string AllTrim(std::string_view text) { return LTrim(RTrim(text)); }

std::string RTrim(std::string_view text) { return std::string(RTrimView(text)); }

std::string_view RTrimView(std::string_view text) {
  size_t end = text.size();
  // Texts of fixed-width columns end in long runs of blanks: eight at a time.
  static constexpr char kBlanks[8] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
  while (end >= 8 && std::memcmp(text.data() + end - 8, kBlanks, 8) == 0) end -= 8;
  while (end > 0 && IsTrimmed(text[end - 1])) --end;
  return text.substr(0, end);
}

std::string LTrim(std::string_view text) {
  size_t start = 0;
  while (start < text.size() && IsTrimmed(text[start])) ++start;
  return std::string(text.substr(start));
}

std::string Fill(std::string_view text, size_t width) {
  size_t length = Utf8Length(text);
  if (length >= width) return Utf8Substr(text, 0, width);
  return std::string(text) + std::string(width - length, ' ');
}

std::string PadLeft(std::string_view text, size_t width) {
  size_t length = Utf8Length(text);
  if (length >= width) return Utf8Substr(text, 0, width);
  return std::string(width - length, ' ') + std::string(text);
}

bool StartsWith(std::string_view text, std::string_view prefix) { return text.starts_with(prefix); }
bool EndsWith(std::string_view text, std::string_view suffix) { return text.ends_with(suffix); }

std::string StrTrim(const Decimal& value, int width, int decimals) {
  std::string s = value.toString(decimals);
  if (width > 0 && s.size() > static_cast<size_t>(width)) return std::string(static_cast<size_t>(width), '*');
  return s;
}

std::string StrZero(long long value, int width) {
  unsigned long long magnitude =
      value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
  std::string digits = std::to_string(magnitude);
  size_t sign = value < 0 ? 1 : 0;
  if (width > 0 && digits.size() + sign > static_cast<size_t>(width))
    return std::string(static_cast<size_t>(width), '*');
  if (width > 0) digits.insert(0, static_cast<size_t>(width) - sign - digits.size(), '0');
  return sign ? "-" + digits : digits;
}

bool IsValidNumber(std::string_view text) { return Decimal::tryParse(text).has_value(); }

std::vector<std::string> Split(std::string_view text, std::string_view separator) {
  std::vector<std::string> parts;
  if (text.empty()) return parts;
  if (separator.empty()) {
    parts.emplace_back(text);
    return parts;
  }
  size_t start = 0;
  while (true) {
    size_t at = text.find(separator, start);
    if (at == std::string_view::npos) {
      parts.emplace_back(text.substr(start));
      return parts;
    }
    parts.emplace_back(text.substr(start, at - start));
    start = at + separator.size();
  }
}

std::string Join(const std::vector<std::string>& parts, std::string_view separator) {
  std::string out;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i) out += separator;
    out += parts[i];
  }
  return out;
}

std::string Replace(std::string_view text, std::string_view from, std::string_view to) {
  if (from.empty()) return std::string(text);
  std::string out;
  size_t start = 0;
  while (true) {
    size_t at = text.find(from, start);
    if (at == std::string_view::npos) break;
    out.append(text.substr(start, at - start));
    out.append(to);
    start = at + from.size();
  }
  out.append(text.substr(start));
  return out;
}

std::string Shortened(std::string_view text, size_t characters) {
  std::string out;
  size_t count = 0;
  for (size_t pos = 0; pos < text.size();) {
    if (count == characters) return out + "…";
    bool valid = true;
    char32_t c = DecodeUtf8(text, pos, &valid);
    if (!valid) c = U'?';
    if (c == U'\n' || c == U'\r' || c == U'\t') c = U' ';
    AppendUtf8(out, c);
    ++count;
  }
  return out;
}

size_t FirstCharOutsideXml(std::string_view text) {
  size_t count = 0;
  for (size_t pos = 0; pos < text.size();) {
    ++count;
    bool valid = true;
    const char32_t c = DecodeUtf8(text, pos, &valid);
    if (!valid || (c < 0x20 && c != U'\t' && c != U'\n' && c != U'\r') || c == 0xFFFE || c == 0xFFFF ||
        (c >= 0xD800 && c <= 0xDFFF))
      return count;
  }
  return 0;
}

}  // namespace platform
