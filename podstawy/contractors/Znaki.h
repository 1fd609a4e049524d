// Character-level helpers of the identifier checks: numbers are typed and imported as UTF-8 text, and
// a check counts characters, not bytes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace podstawy {

// The text cut into its UTF-8 characters (an invalid byte stands alone).
std::vector<std::string> ZnakiUtf8(std::string_view tekst);
// 0 to 9 for a character that is a decimal digit, -1 for any other.
int WartoscCyfry(std::string_view znak);
bool JestCyfra(std::string_view znak);
// The whole number that a text begins with, as the books' text-to-number conversion reads it: leading
// blanks skipped, an optional sign, digits up to the first other character; 0 when there is none.
long long WartoscTekstu(std::string_view tekst);
// The text without any of the (ASCII) characters listed.
std::string BezZnakow(std::string_view tekst, std::string_view usuwane);

// The text with the Polish letters replaced by their plain Latin letters (ą -> a, Ł -> L).
std::string BezPolskichZnakow(std::string_view tekst);

}  // namespace podstawy
