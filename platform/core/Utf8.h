// Reading and writing single UTF-8 characters: the one decoder that text functions and code page
// conversions share.
#pragma once

#include <string>
#include <string_view>

namespace platform {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// The character at pos, moving pos past it; an invalid or cut sequence gives kReplacementCharacter
// and moves past its first byte only, so decoding always advances.
char32_t DecodeUtf8(std::string_view text, size_t& pos, bool* valid = nullptr);
void AppendUtf8(std::string& out, char32_t c);

}  // namespace platform
