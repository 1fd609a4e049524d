// Text functions of the books over UTF-8: widths, padding and case count characters, not bytes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Decimal;

size_t Utf8Length(std::string_view text);                                                       // characters
std::string Utf8Substr(std::string_view text, size_t start, size_t count = std::string::npos);  // from 0

// Polish-aware case: "łódź" <-> "ŁÓDŹ"; other letters of Latin-1/Latin-2 as Unicode says.
std::string Upper(std::string_view text);
std::string Lower(std::string_view text);

std::string AllTrim(std::string_view text);  // blanks, tabs, CR and LF at both ends
std::string RTrim(std::string_view text);
std::string_view RTrimView(std::string_view text);  // as RTrim, without a copy
std::string LTrim(std::string_view text);
// Pads with blanks on the right to width characters, or cuts to it.
std::string Fill(std::string_view text, size_t width);
// Pads with blanks on the left (numbers in columns) to width characters, or cuts to its first width.
std::string PadLeft(std::string_view text, size_t width);
bool StartsWith(std::string_view text, std::string_view prefix);
bool EndsWith(std::string_view text, std::string_view suffix);
// A number as text without surrounding blanks; decimals < 0 keeps the number's own places, width > 0
// marks the result "*" filled when the number does not fit, as the books' columns do.
std::string StrTrim(const Decimal& value, int width = 0, int decimals = -1);
// Leading zeros to width: StrZero(7, 3) == "007".
std::string StrZero(long long value, int width);
bool IsValidNumber(std::string_view text);

// Every part between separators, empty ones included ("a,,b" gives three); "" gives no parts.
std::vector<std::string> Split(std::string_view text, std::string_view separator);
std::string Join(const std::vector<std::string>& parts, std::string_view separator);
std::string Replace(std::string_view text, std::string_view from, std::string_view to);
// A value as a message may quote it: one line (line breaks and tabs as blanks), bytes that are not
// UTF-8 as '?', and past `characters` cut with "…". A message never carries a whole input.
std::string Shortened(std::string_view text, size_t characters = 60);
// The place (from 1) of the first character an XML document cannot carry: a control character other than
// tab, line feed and carriage return, U+FFFE or U+FFFF, or a byte that is not UTF-8; 0 when there is none.
size_t FirstCharOutsideXml(std::string_view text);

}  // namespace platform
